/*
 * Moves save files between disk and tests as raw bytes. ParseFile builds on ReadAll, and trouble
 * is reported as a gtest failure carrying the path, or both records, instead of an exception.
 */
#include "Support/SaveFiles.h"

#include <google/protobuf/util/message_differencer.h>

#include <fstream>
#include <iterator>

namespace TestSupport {

// A file that cannot be opened gives an empty string, the same result as an empty file.
std::string ReadAll(const std::filesystem::path& iFile) {
    std::ifstream in(iFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& iFile, const std::string& iBytes) {
    std::filesystem::create_directories(iFile.parent_path());
    std::ofstream out(iFile, std::ios::binary | std::ios::trunc);
    out << iBytes;
    // A fatal assertion leaves just this function, so the calling test runs on.
    ASSERT_TRUE(out.good()) << iFile;
}

proto::UserData ParseFile(const std::filesystem::path& iFile) {
    proto::UserData data;
    EXPECT_TRUE(data.ParseFromString(ReadAll(iFile))) << iFile;
    return data;
}

::testing::AssertionResult SameRecord(const proto::UserData& iActual, const proto::UserData& iExpected) {
    if (google::protobuf::util::MessageDifferencer::Equals(iActual, iExpected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "actual:\n"
                                         << iActual.DebugString() << "expected:\n"
                                         << iExpected.DebugString();
}

}  // namespace TestSupport
