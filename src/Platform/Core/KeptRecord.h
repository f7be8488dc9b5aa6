#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Platform {

// Appends to a record kept for inspection. The game runs for hours, so a record holds only its
// latest iKept entries: the oldest go first.
template <class T>
void KeepLatest(std::vector<T>& ioRecord, T iEntry, size_t iKept) {
    if (ioRecord.size() >= iKept) {
        ioRecord.erase(ioRecord.begin(), ioRecord.begin() + static_cast<std::ptrdiff_t>(ioRecord.size() - iKept + 1));
    }
    ioRecord.push_back(std::move(iEntry));
}

}  // namespace Platform
