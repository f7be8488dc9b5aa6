#pragma once

// Reading and comparing save files in tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shared.pb.h"

namespace TestSupport {

std::string ReadAll(const std::filesystem::path& iFile);
void WriteAll(const std::filesystem::path& iFile, const std::string& iBytes);
// The record in a file; a file that does not parse fails the test.
proto::UserData ParseFile(const std::filesystem::path& iFile);
// Field-by-field equality, printing both records when they differ.
::testing::AssertionResult SameRecord(const proto::UserData& iActual, const proto::UserData& iExpected);

}  // namespace TestSupport
