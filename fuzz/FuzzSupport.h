#pragma once

// What both fuzz targets share: a private save folder, a quiet log, and a way to stop
// with a readable reason when an input breaks a rule (libFuzzer then keeps the input).

#include <filesystem>
#include <string>
#include <string_view>

namespace FuzzSupport {

// A save folder of this process (in /dev/shm when there, else the temporary directory),
// removed at exit; the shipped assets as resource root; culture "en-US"; log lines
// counted, not printed.
void SetUpDataEnv();
const std::filesystem::path& DataDir();
// Log lines written since SetUpDataEnv().
size_t LogLineCount();

// Prints the rule that failed and aborts.
[[noreturn]] void Fail(std::string_view iRule, std::string_view iDetail = {});
inline void Check(bool iHolds, std::string_view iRule, std::string_view iDetail = {}) {
    if (!iHolds) {
        Fail(iRule, iDetail);
    }
}

}  // namespace FuzzSupport
