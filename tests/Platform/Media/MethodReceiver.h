#pragma once

// A component with an "EndAnimeShow" method, as animation end events call it; each call adds
// iEntry to the journal.

#include <string>
#include <utility>
#include <vector>

#include "Platform/Core/Component.h"

namespace PlatformTest {

class MethodReceiver : public Platform::Component {
public:
    MethodReceiver(std::vector<std::string>& ioJournal, std::string iEntry)
        : journal_(&ioJournal), entry_(std::move(iEntry)) {}

protected:
    void Awake() override {
        RegisterMethod("EndAnimeShow", [this] { journal_->push_back(entry_); });
    }

private:
    std::vector<std::string>* journal_;
    std::string entry_;
};

}  // namespace PlatformTest
