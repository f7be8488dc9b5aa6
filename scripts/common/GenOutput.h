#pragma once

// What the build-time generators share: their "--flag value" command lines, and an output folder
// of the build that only they write (a marker file says so), where a file is written only when its
// bytes change and files no run asks for any more are removed.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace GenOutput {

struct Flag {
    const char* name;  // with its dashes: "--out"
    std::string* value;
    bool required = true;  // an optional flag keeps the value it had
};

// Reads "--flag value" pairs into iFlags. 0 when every required flag was given; otherwise 2, with
// "<program>: unknown option <flag>" or iUsage printed on the error stream.
int ParseFlags(int argc, char** argv, const std::string& iProgram, const std::vector<Flag>& iFlags,
               const std::string& iUsage);

// True when iFile is a regular file holding exactly iBytes.
bool SameBytes(const std::filesystem::path& iFile, const std::string& iBytes);

// Writes iBytes to iFile (making its folders) unless it holds them already; true when written.
// Throws std::runtime_error when the file cannot be written. Safe from several threads for
// different files.
bool WriteIfChanged(const std::filesystem::path& iFile, const std::string& iBytes);

class Folder {
public:
    // Makes iPath and its marker file iMarker (saying iNote). Throws when iPath holds files but
    // no marker: it is not the generator's to clean.
    Folder(std::filesystem::path iPath, std::string iMarker, const std::string& iNote);

    const std::filesystem::path& Path() const { return path_; }
    // Keeps iFile through RemoveStale.
    void Want(const std::filesystem::path& iFile) { wanted_.insert(iFile); }
    // Removes every file below the folder that was not wanted, but the markers; how many.
    int RemoveStale() const;

private:
    std::filesystem::path path_;
    std::string marker_;
    std::set<std::filesystem::path> wanted_;
};

}  // namespace GenOutput
