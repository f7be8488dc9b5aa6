#pragma once

// Puts every process-wide piece of the data layer into a known state for one test: a fresh
// temporary save folder, a fixed culture, a captured log, no loaded tables, no game state.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace TestSupport {

class ScopedDataEnv {
public:
    explicit ScopedDataEnv(std::string iCulture = "en-US");
    ~ScopedDataEnv();
    ScopedDataEnv(const ScopedDataEnv&) = delete;
    ScopedDataEnv& operator=(const ScopedDataEnv&) = delete;

    const std::filesystem::path& DataDir() const { return dataDir_; }
    std::filesystem::path SaveFile() const { return dataDir_ / "UserData" / "UserData"; }
    const std::vector<std::string>& LogLines() const { return log_; }

    // Tables come from memory: resource path ("Csv/Stage") to file text.
    void UseTables(std::map<std::string, std::string> iTables);
    // Tables come from a folder (tests/fixtures/<name> or the shipped assets).
    void UseResourceRoot(const std::filesystem::path& iRoot);

private:
    std::filesystem::path dataDir_;
    std::vector<std::string> log_;
};

// tests/fixtures/<iName>
std::filesystem::path FixturePath(const std::string& iName);
std::filesystem::path ShippedAssets();

}  // namespace TestSupport
