#pragma once

#include "Platform/Core/Log.h"
#include "Platform/Core/MainThread.h"
#include "Platform/Services/StoreSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform::Testing {

// Fresh services for each test; a "frame" is one drain of the main-thread queue, which is what
// the frame loop does between frames.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Clear();
        StoreSdk::ResetAllServices();
        Log::SetSink([this](Log::Level, std::string_view iLine) { logLines.emplace_back(iLine); });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        MainThread::Clear();
        StoreSdk::ResetAllServices();
    }
    void Frames(int iCount = 1) {
        for (int i = 0; i < iCount; ++i) {
            MainThread::RunPosted();
        }
    }
    void StartStore() { StoreSdk::Instance().Init({}, {StoreSdk::ComplianceOptions{true, true}}); }

    std::vector<std::string> logLines;
};

}  // namespace Platform::Testing
