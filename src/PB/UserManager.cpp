/*
 * Keeps the player record on disk and hands back a usable record even when the file is missing or
 * damaged. GetUser reads the bytes, checks that they parse and hold the needed parts, and
 * otherwise falls back to a new-player record that is written and read back. SaveUser builds a
 * complete temporary file beside the save and renames it into place; its order of write, fsync,
 * close, rename and folder fsync is what protects the save in a crash. GameParameter owns the live
 * record and calls in here while it is being built, so the loading path must not ask for its
 * instance.
 */
#include "PB/UserManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "BackFrame/Common/DataEnv.h"
#include "PB/GameParameter.h"

namespace {

std::unique_ptr<UserManager>& Slot() {
    static std::unique_ptr<UserManager> slot;
    return slot;
}

std::string ErrnoText(int iErrno) { return std::generic_category().message(iErrno); }

void Log(const std::string& iLine) { Velmont::DataEnv::Log("save: " + iLine); }

}  // namespace

UserManager::FileOps UserManager::FileOps::Posix() {
    FileOps ops;
    ops.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    ops.read = [](int fd, void* buf, size_t count) { return ::read(fd, buf, count); };
    ops.write = [](int fd, const void* buf, size_t count) { return ::write(fd, buf, count); };
    ops.fsync = [](int fd) { return ::fsync(fd); };
    ops.close = [](int fd) { return ::close(fd); };
    ops.rename = [](const char* from, const char* to) { return ::rename(from, to); };
    ops.unlink = [](const char* path) { return ::unlink(path); };
    return ops;
}

UserManager& UserManager::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot.reset(new UserManager());
    }
    return *slot;
}

// References obtained from Instance() earlier dangle after this; take a new one.
void UserManager::ResetInstanceForTesting() { Slot().reset(); }

UserManager::UserManager() : userDataDir(Velmont::DataEnv::PersistentDataDir() / "UserData") {
    std::error_code ec;
    std::filesystem::create_directories(userDataDir, ec);
    if (ec) {
        // Not fatal: every save tries again, and the game can run on an unsaved record.
        Log("cannot create the save folder " + userDataDir.string() + ": " + ec.message());
    }
}

proto::UserData UserManager::NewPlayerRecord(std::string_view iCultureName) {
    proto::UserData data;
    // Touching the submessage marks career as present even with no field set, and GetUser checks
    // for that presence.
    data.mutable_career();
    data.set_user_name("<Unnamed>");
    data.set_user_head("0");
    data.set_user_lv(1);

    proto::RPGData* rpg = data.mutable_rpg_data();
    rpg->set_stage_id(10000);
    rpg->set_points(0);
    rpg->set_comfort_step(0);
    rpg->set_atk(100);
    rpg->set_hp(2000);
    rpg->set_spd(500);
    rpg->set_skl_rate(10);
    rpg->set_p_skl_ct(1);
    rpg->set_p_skl_pt(0);
    rpg->set_step_ct(10);
    rpg->set_che_atk(100);
    rpg->set_che_hp(100);
    rpg->set_che_spd(100);

    data.set_auto_show_range(true);
    data.set_main_vol(100);
    data.set_bgm_vol(100);
    data.set_audio_vol(100);
    data.set_display(proto::DM_FullScreen);

    // The match is on the whole name: ja-JP selects Japanese, while en-GB matches none of the
    // cases and keeps the initial SL_SChinese.
    proto::Language language = proto::SL_SChinese;
    if (iCultureName == "zh-TW") {
        language = proto::SL_TChinese;
    } else if (iCultureName == "ja-JP") {
        language = proto::SL_Japanese;
    } else if (iCultureName == "en-US") {
        language = proto::SL_English;
    }
    data.set_language(language);
    return data;
}

UserManager::ReadStatus UserManager::ReadSaveFile(std::string& oBytes, std::string& oError) {
    oBytes.clear();
    const std::filesystem::path file = SaveFilePath();
    const int fd = fileOps.open(file.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        // Copied at once, since later calls may overwrite errno.
        const int err = errno;
        if (err == ENOENT) {
            return ReadStatus::Missing;
        }
        oError = "open: " + ErrnoText(err);
        return ReadStatus::Failed;
    }
    char buffer[16384];
    for (;;) {
        // A read may return fewer bytes than asked for, so only 0 means the end of the file. With
        // full reads, a 40000-byte file arrives as 16384, 16384 and 7232 bytes, followed by 0.
        const ssize_t n = fileOps.read(fd, buffer, sizeof buffer);
        if (n < 0) {
            const int err = errno;
            if (err == EINTR) {
                continue;
            }
            fileOps.close(fd);
            // Partial bytes are dropped so that a caller cannot take half a record for a whole
            // one.
            oBytes.clear();
            oError = "read: " + ErrnoText(err);
            return ReadStatus::Failed;
        }
        if (n == 0) {
            break;
        }
        oBytes.append(buffer, static_cast<size_t>(n));
    }
    // Everything has been read; a failing close cannot change what we got.
    fileOps.close(fd);
    return ReadStatus::Ok;
}

void UserManager::QuarantineDamagedSave(const std::string& iReason) {
    const std::filesystem::path file = SaveFilePath();
    std::filesystem::path bad = file;
    bad += ".bad";
    // rename replaces an existing .bad file, so only the latest damaged save is kept.
    if (fileOps.rename(file.c_str(), bad.c_str()) == 0) {
        Log("save file " + file.string() + " is damaged (" + iReason + "); kept as " + bad.filename().string() +
            ", starting with a new player record");
    } else {
        const int err = errno;
        Log("save file " + file.string() + " is damaged (" + iReason + ") and could not be kept as " +
            bad.filename().string() + " (" + ErrnoText(err) + "); starting with a new player record");
    }
}

proto::UserData UserManager::StartNewPlayer() {
    proto::UserData fresh = NewPlayerRecord(Velmont::DataEnv::CurrentCultureName());
    // Never SaveUser() here: it asks GameParameter for its record, and GameParameter is
    // what calls us while it is being built.
    if (!SaveUser(fresh)) {
        Log("playing with a new player record that is not stored yet");
        return fresh;
    }
    std::string bytes;
    std::string error;
    proto::UserData stored;
    // Reading back shows that the file on disk can be loaded again. error stays empty when the
    // file is missing or does not parse, hence the two forms of the message.
    if (ReadSaveFile(bytes, error) != ReadStatus::Ok || !stored.ParseFromString(bytes)) {
        Log("the new player record could not be read back" + (error.empty() ? std::string() : " (" + error + ")"));
        return fresh;
    }
    return stored;
}

proto::UserData UserManager::GetUser() {
    std::string bytes;
    std::string error;
    switch (ReadSaveFile(bytes, error)) {
        case ReadStatus::Missing:
            return StartNewPlayer();
        // Unlike a missing file, one that exists but cannot be read is moved aside first, since
        // the save of the new record would otherwise replace it.
        case ReadStatus::Failed:
            QuarantineDamagedSave("cannot be read: " + error);
            return StartNewPlayer();
        case ReadStatus::Ok:
            break;
    }
    // The game never writes an empty record (it always holds career and rpg_data), so an
    // empty file is a write that never finished, not a player with default values.
    if (bytes.empty()) {
        // Caught before the parse, because protobuf accepts zero bytes as a message with nothing
        // set.
        QuarantineDamagedSave("empty file");
        return StartNewPlayer();
    }
    proto::UserData data;
    if (!data.ParseFromString(bytes)) {
        QuarantineDamagedSave("not a player record");
        return StartNewPlayer();
    }
    // Everything that reads the record relies on both parts being there.
    if (!data.has_career() || !data.has_rpg_data()) {
        // Each part is filled in only if absent, so a record that lacks career keeps its stored
        // rpg_data.
        if (!data.has_career()) {
            data.mutable_career();
        }
        if (!data.has_rpg_data()) {
            *data.mutable_rpg_data() = NewPlayerRecord("").rpg_data();
        }
        Log("save file lacked career or role-playing data; filled in with new player values");
        // The overload with an argument is needed here, because GameParameter may still be under
        // construction. A failed save is not passed on: the caller gets the completed record
        // either way.
        SaveUser(data);
    }
    return data;
}

bool UserManager::SaveUser() { return SaveUser(GameParameter::Instance().playerData); }

bool UserManager::SaveUser(const proto::UserData& iData) {
    const std::filesystem::path file = SaveFilePath();
    const auto fail = [&file](const std::string& iStep, const std::string& iDetail) {
        Log("could not store the player record in " + file.string() + " (" + iStep + ": " + iDetail +
            "); the previous save is kept");
        return false;
    };

    std::string bytes;
    if (!iData.SerializeToString(&bytes)) {
        return fail("serialise", "the record cannot be encoded");
    }
    std::error_code ec;
    std::filesystem::create_directories(userDataDir, ec);
    if (ec) {
        return fail("create folder", ec.message());
    }

    // The real save is never opened for writing: a crash mid-write can then only ever
    // damage the temporary file, and the rename swaps in a complete file at once.
    std::filesystem::path tmp = file;
    // The temporary file sits in the same folder because rename cannot cross file systems.
    tmp += ".tmp";
    if (fileOps.unlink(tmp.c_str()) != 0 && errno != ENOENT) {
        const int err = errno;
        return fail("remove old " + tmp.filename().string(), ErrnoText(err));
    }
    // O_EXCL makes the create fail if the name has reappeared since the unlink, so the bytes
    // cannot land in a file that something else made.
    const int fd = fileOps.open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        return fail("create " + tmp.filename().string(), ErrnoText(err));
    }
    // iErrno is passed by value, so the close and unlink below cannot change the reported error.
    // iClose is false once close has been called, as the descriptor number may already belong to
    // another open file.
    const auto discard = [&](const char* iStep, int iErrno, bool iClose) {
        const std::string detail = iErrno != 0 ? ErrnoText(iErrno) : "no bytes written";
        if (iClose) {
            fileOps.close(fd);
        }
        fileOps.unlink(tmp.c_str());
        return fail(iStep, detail);
    };

    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = fileOps.write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return discard("write", errno, true);
        }
        if (n == 0) {
            return discard("write", 0, true);
        }
        // A short write moves on by what was taken: of 10000 bytes, a write of 4096 leaves 5904
        // for the next round.
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename. In the other order a power cut could leave
    // the save's name on an empty or partial file.
    int rc;
    do {
        rc = fileOps.fsync(fd);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        return discard("fsync", errno, true);
    }
    // On Linux a close interrupted by a signal has still released the descriptor, and the
    // data is already on disk; any other close error means the data may be lost.
    if (fileOps.close(fd) != 0 && errno != EINTR) {
        return discard("close", errno, false);
    }
    // rename replaces the old save in one step, so a reader finds either the old file or the new
    // one.
    if (fileOps.rename(tmp.c_str(), file.c_str()) != 0) {
        return discard("rename", errno, false);
    }

    // The new file is in place now; syncing the folder makes the rename survive a power cut.
    // A failure here cannot bring the old save back, so it is reported but the save stands.
    const int dirFd = fileOps.open(userDataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dirFd < 0) {
        const int err = errno;
        Log("saved, but the save folder could not be synced (open: " + ErrnoText(err) + ")");
        return true;
    }
    if (fileOps.fsync(dirFd) != 0) {
        const int err = errno;
        Log("saved, but the save folder could not be synced (fsync: " + ErrnoText(err) + ")");
    }
    fileOps.close(dirFd);
    return true;
}

bool UserManager::DeleteUser() {
    const std::filesystem::path file = SaveFilePath();
    if (fileOps.unlink(file.c_str()) == 0) {
        return true;
    }
    const int err = errno;
    // Both codes mean that no file exists at this path, which is the result asked for, so deleting
    // twice succeeds. A .bad copy and the record in memory are left alone.
    if (err == ENOENT || err == ENOTDIR) {
        return true;
    }
    Log("cannot delete the save file " + file.string() + ": " + ErrnoText(err));
    return false;
}
