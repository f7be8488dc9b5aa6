/*
 * Reads the generators' command lines and keeps their output folders in step with what a run
 * produces. A Folder is constructed first, which claims the directory through its marker; the
 * caller then registers each file with Want and writes it, and calls RemoveStale last. Writing
 * goes through SameBytes, so unchanged files keep their modification time.
 */
#include "GenOutput.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace GenOutput {

int ParseFlags(int argc, char** argv, const std::string& iProgram, const std::vector<Flag>& iFlags,
               const std::string& iUsage) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        bool known = false;
        for (const Flag& f : iFlags) {
            if (flag == f.name) {
                *f.value = argv[i + 1];
                known = true;
                break;
            }
        }
        if (!known) {
            std::cerr << iProgram << ": unknown option " << flag << '\n';
            return 2;
        }
    }
    for (const Flag& f : iFlags) {
        // A required flag given an empty value counts as missing.
        if (f.required && f.value->empty()) {
            std::cerr << iUsage << '\n';
            return 2;
        }
    }
    return 0;
}

bool SameBytes(const fs::path& iFile, const std::string& iBytes) {
    std::error_code ec;
    // Comparing sizes first avoids reading most changed files. A missing file gives false without
    // an exception.
    if (!fs::is_regular_file(iFile, ec) || fs::file_size(iFile, ec) != iBytes.size()) {
        return false;
    }
    std::ifstream in(iFile, std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == iBytes;
}

bool WriteIfChanged(const fs::path& iFile, const std::string& iBytes) {
    if (SameBytes(iFile, iBytes)) {
        return false;
    }
    fs::create_directories(iFile.parent_path());
    std::ofstream stream(iFile, std::ios::binary | std::ios::trunc);
    stream << iBytes;
    if (!stream) {
        throw std::runtime_error("cannot write " + iFile.string());
    }
    return true;
}

Folder::Folder(fs::path iPath, std::string iMarker, const std::string& iNote)
    : path_(std::move(iPath)), marker_(std::move(iMarker)) {
    std::error_code ec;
    // A missing or empty folder is accepted and receives the marker; only a folder with contents
    // and no marker is refused.
    if (fs::exists(path_, ec) && !fs::is_regular_file(path_ / marker_, ec) && !fs::is_empty(path_, ec)) {
        throw std::runtime_error(path_.string() + ": the folder has files and no " + marker_ + " marker");
    }
    fs::create_directories(path_);
    WriteIfChanged(path_ / marker_, iNote);
    wanted_.insert(path_ / marker_);
}

// Wanted paths are compared as written, so they must be built from Path(): the iterator's entries
// start with the same path_. Emptied subfolders stay.
int Folder::RemoveStale() const {
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(path_)) {
        if (entry.is_regular_file() && entry.path().filename() != marker_ && !wanted_.count(entry.path())) {
            stale.push_back(entry.path());
        }
    }
    // Deleted only after the walk, because changing a directory during iteration may or may not
    // show up in the iterator.
    for (const auto& file : stale) {
        fs::remove(file);
    }
    return static_cast<int>(stale.size());
}

}  // namespace GenOutput
