/*
 * Points the global Resources state at a throwaway folder tree for one test and puts it back
 * afterwards. SetUp saves the current root and overlay before replacing them, then collects log
 * lines; TearDown undoes this and deletes the tree. Tests write files, call Resources, then check
 * the results or LogCount.
 */
#pragma once

#include "Platform/Core/Log.h"
#include "Platform/Resources/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Platform::Testing {

// A private assets folder and overlay under the temp folder, made the loader's roots for the
// test; the loader's log lines are kept.
class ResourceFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs of two builds apart.
        base = std::filesystem::temp_directory_path() /
               ("velmont-res-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(base);
        assets = base / "assets";
        overlay = base / "standins";
        // Only the assets folder is made here; the overlay stays absent until something writes
        // into it.
        std::filesystem::create_directories(assets);
        oldRoot = Resources::Root();
        oldOverlay = Resources::Overlay();
        Resources::SetRoot(assets);
        Resources::SetOverlay(overlay);
        Resources::ClearRequests();
        // The sink captures this, so TearDown must drop it before the fixture is destroyed.
        Log::SetSink([this](Log::Level, std::string_view iLine) { logLines.emplace_back(iLine); });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Resources::SetRoot(oldRoot);
        Resources::SetOverlay(oldOverlay);
        std::error_code ec;
        // With an error code, a failed delete does not throw.
        std::filesystem::remove_all(base, ec);
    }
    static void Write(const std::filesystem::path& iFile, const std::string& iBytes) {
        std::filesystem::create_directories(iFile.parent_path());
        std::ofstream(iFile, std::ios::binary) << iBytes;
    }
    int LogCount(const std::string& iNeedle) const {
        int count = 0;
        for (const std::string& line : logLines) {
            // Counts lines, so a needle twice in one line adds 1.
            count += line.find(iNeedle) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::filesystem::path base;
    std::filesystem::path assets;
    std::filesystem::path overlay;
    std::filesystem::path oldRoot;
    std::filesystem::path oldOverlay;
    // Recording is on for the fixture's lifetime.
    Resources::ScopedRequestLog requestLog;
    std::vector<std::string> logLines;
};

}  // namespace Platform::Testing
