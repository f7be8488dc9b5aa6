#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "shared.pb.h"

// Reads and writes the save file: one plain UserData message in
// <persistent data dir>/UserData/UserData, written atomically.
class UserManager {
public:
    static UserManager& Instance();
    // Tests only: forget the singleton so the next Instance() starts from the current DataEnv.
    static void ResetInstanceForTesting();

    const std::string dataKey = "UserData";

    // The player record. A missing file is a first start: the new-player record is written
    // first. A damaged file (empty or not parsable) is moved aside to "UserData.bad" and the
    // game goes on with a new-player record.
    proto::UserData GetUser();
    // Writes GameParameter's record. False when nothing was stored; the record in memory stays.
    bool SaveUser();
    bool SaveUser(const proto::UserData& iData);
    // Removes the save file; false when a file stays behind.
    bool DeleteUser();

    const std::filesystem::path& UserDataDir() const { return userDataDir; }
    std::filesystem::path SaveFilePath() const { return userDataDir / dataKey; }

    // The record a first start saves. The language follows the culture name.
    static proto::UserData NewPlayerRecord(std::string_view iCultureName);

private:
    UserManager();

    std::filesystem::path userDataDir;
};
