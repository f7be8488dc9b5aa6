#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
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

    // The system calls behind reading and writing the save, POSIX semantics (-1 and errno on
    // failure). Tests swap single calls to make a step fail; the defaults are the real calls.
    struct FileOps {
        std::function<int(const char* path, int flags, mode_t mode)> open;
        std::function<ssize_t(int fd, void* buf, size_t count)> read;
        std::function<ssize_t(int fd, const void* buf, size_t count)> write;
        std::function<int(int fd)> fsync;
        std::function<int(int fd)> close;
        std::function<int(const char* from, const char* to)> rename;
        std::function<int(const char* path)> unlink;

        static FileOps Posix();
    };
    // Tests only: the calls this instance makes; a reset instance has the real ones again.
    FileOps& FileOpsForTesting() { return fileOps; }

private:
    UserManager();

    enum class ReadStatus { Ok, Missing, Failed };
    ReadStatus ReadSaveFile(std::string& oBytes, std::string& oError);
    // Writes and reads back a new-player record; the record itself when it cannot be stored.
    proto::UserData StartNewPlayer();
    void QuarantineDamagedSave(const std::string& iReason);

    std::filesystem::path userDataDir;
    FileOps fileOps = FileOps::Posix();
};
