/*
 * Checks the save file from first start to deletion: new-player record, reading, bytes on disk,
 * damaged files and failing writes. GetUser() reads the file, or falls back to a new record and
 * sets an unusable file aside as UserData.bad. SaveUser() creates, writes, syncs and closes
 * UserData.tmp, renames it over the save and then syncs the folder. File calls go through a table
 * of functions that a test can replace to make one step fail; the replacement has to be in place
 * before the call under test. Results are judged by the record, the files and the log.
 */
#include "PB/UserManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "BackFrame/Common/DataEnv.h"
#include "PB/GameParameter.h"
#include "Support/SaveFiles.h"
#include "Support/TestEnv.h"

namespace fs = std::filesystem;
using google::protobuf::UnknownField;
using google::protobuf::UnknownFieldSet;
using TestSupport::ScopedDataEnv;
using TestSupport::ParseFile;
using TestSupport::ReadAll;
using TestSupport::SameRecord;
using TestSupport::WriteAll;

namespace {

bool LogHas(const ScopedDataEnv& iEnv, const std::string& iText) {
    for (const std::string& line : iEnv.LogLines()) {
        if (line.find(iText) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Holds copies, because the set parsed in WireFieldsNumbered() is gone when that function returns.
// The type tells which value counts; the other stays 0 or empty.
struct WireField {
    UnknownField::Type type;
    uint64_t varint;
    std::string bytes;
};

// Keeps repeated occurrences in wire order, so a test can assert that a field was written once.
// Nested messages are not searched, and fixed-width or group fields get neither value filled in.
std::vector<WireField> Numbered(const UnknownFieldSet& iFields, int iNumber) {
    std::vector<WireField> found;
    for (int i = 0; i < iFields.field_count(); ++i) {
        const UnknownField& f = iFields.field(i);
        if (f.number() != iNumber) {
            continue;
        }
        WireField w{f.type(), 0, {}};
        if (f.type() == UnknownField::TYPE_VARINT) {
            w.varint = f.varint();
        } else if (f.type() == UnknownField::TYPE_LENGTH_DELIMITED) {
            w.bytes = f.length_delimited();
        }
        found.push_back(w);
    }
    return found;
}

// The fields of an encoded message as they are on the wire, whatever the schema says.
std::vector<WireField> WireFieldsNumbered(const std::string& iBytes, int iNumber) {
    // An UnknownFieldSet has no schema, so fields that the schema knows land in it too and can be
    // examined by number.
    UnknownFieldSet fields;
    // EXPECT, because ASSERT returns without a value and does not compile in a function that
    // returns one.
    EXPECT_TRUE(fields.ParseFromString(iBytes));
    return Numbered(fields, iNumber);
}

// The reference points into the message, which has to outlive it. A submessage keeps its own
// unknown fields; the outer message does not list them.
const UnknownFieldSet& UnknownOf(const google::protobuf::Message& iMessage) {
    return iMessage.GetReflection()->GetUnknownFields(iMessage);
}

// Instance() builds the manager if needed, so the save folder is created before a test swaps in a
// failing function.
UserManager::FileOps& Ops() { return UserManager::Instance().FileOpsForTesting(); }

int Fail(int iErrno) {
    errno = iErrno;
    return -1;
}

// Both lie in the save folder: the first keeps the bytes of a damaged save, the second is what a
// save writes before renaming it into place.
fs::path BadFile(const ScopedDataEnv& iEnv) { return iEnv.DataDir() / "UserData" / "UserData.bad"; }
fs::path TmpFile(const ScopedDataEnv& iEnv) { return iEnv.DataDir() / "UserData" / "UserData.tmp"; }

}  // namespace

// ---------------------------------------------------------------------------------------
// The new-player record

TEST(NewPlayerRecordTest, HoldsExactlyTheFirstStartValues) {
    // Spelled out instead of taken from the code under test, so a changed start value shows up as
    // a difference.
    proto::UserData expected;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(R"pb(
        career {}
        user_name: "<Unnamed>"
        user_head: "0"
        user_lv: 1
        rpg_data {
          stage_id: 10000 points: 0 comfort_step: 0 atk: 100 hp: 2000 spd: 500 skl_rate: 10
          p_skl_ct: 1 p_skl_pt: 0 step_ct: 10 che_atk: 100 che_hp: 100 che_spd: 100
        }
        auto_show_range: true
        main_vol: 100 bgm_vol: 100 audio_vol: 100
        display: DM_FullScreen
        language: SL_English
    )pb",
                                                              &expected));
    const proto::UserData actual = UserManager::NewPlayerRecord("en-US");
    EXPECT_TRUE(SameRecord(actual, expected));
    EXPECT_TRUE(actual.has_career());
    EXPECT_TRUE(actual.has_rpg_data());
}

// zh-TW, ja-JP and en-US have to match letter for letter; the other names tried here give
// SL_SChinese. Neither region nor case is bridged: en-GB is not taken as English, nor zh-tw as
// zh-TW.
TEST(NewPlayerRecordTest, LanguageFollowsTheCultureNameExactly) {
    const struct {
        const char* culture;
        proto::Language language;
    } cases[] = {
        {"zh-CN", proto::SL_SChinese}, {"zh-TW", proto::SL_TChinese}, {"ja-JP", proto::SL_Japanese},
        {"en-US", proto::SL_English},  {"en-GB", proto::SL_SChinese}, {"", proto::SL_SChinese},
        {"zh-tw", proto::SL_SChinese}, {"en-us", proto::SL_SChinese}, {"ja", proto::SL_SChinese},
        {"fr-FR", proto::SL_SChinese},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.culture);
        EXPECT_EQ(UserManager::NewPlayerRecord(c.culture).language(), c.language);
    }
}

// ---------------------------------------------------------------------------------------
// First start and reading

TEST(UserManagerTest, FirstStartCreatesTheFolderAndWritesTheNewPlayerRecord) {
    ScopedDataEnv env("ja-JP");
    UserManager& users = UserManager::Instance();
    EXPECT_EQ(users.dataKey, "UserData");
    EXPECT_EQ(users.UserDataDir(), env.DataDir() / "UserData");
    EXPECT_TRUE(fs::is_directory(env.DataDir() / "UserData"));
    // Building the manager makes the folder and nothing more; the file appears with the first
    // GetUser().
    EXPECT_FALSE(fs::exists(env.SaveFile()));

    const proto::UserData user = users.GetUser();
    EXPECT_TRUE(SameRecord(user, UserManager::NewPlayerRecord("ja-JP")));
    EXPECT_EQ(user.language(), proto::SL_Japanese);
    ASSERT_TRUE(fs::is_regular_file(env.SaveFile()));
    EXPECT_TRUE(SameRecord(ParseFile(env.SaveFile()), user));
    EXPECT_FALSE(fs::exists(TmpFile(env)));
}

TEST(UserManagerTest, ConstructorCreatesMissingParentFolders) {
    ScopedDataEnv env;
    const fs::path deep = env.DataDir() / "a" / "b";
    // Has to precede the first Instance() call, because the constructor creates the folder; here
    // both a and b are missing above it.
    Velmont::DataEnv::SetPersistentDataDir(deep);
    EXPECT_TRUE(fs::is_directory(UserManager::Instance().UserDataDir()));
    EXPECT_EQ(UserManager::Instance().UserDataDir(), deep / "UserData");
}

TEST(UserManagerTest, GetUserReadsAnExistingSave) {
    ScopedDataEnv env;
    proto::UserData saved = UserManager::NewPlayerRecord("en-US");
    saved.set_user_lv(12);
    saved.set_stage_id(103);
    saved.add_stories(30);
    saved.mutable_career()->set_supply_count(4);
    WriteAll(env.SaveFile(), saved.SerializeAsString());

    EXPECT_TRUE(SameRecord(UserManager::Instance().GetUser(), saved));
    EXPECT_TRUE(env.LogLines().empty());
}

TEST(UserManagerTest, SaveUserWithoutArgumentsStoresTheGameStateRecord) {
    ScopedDataEnv env;
    GameParameter& game = GameParameter::Instance();
    game.playerData.set_user_exp(41);
    SetUserName(game.playerData, "Rowan");
    ASSERT_TRUE(UserManager::Instance().SaveUser());
    EXPECT_TRUE(SameRecord(ParseFile(env.SaveFile()), game.playerData));
}

// A missing section is filled in whole, a present one is left as stored. With rpg_data holding
// just a stage and atk 777, hp stays 0 instead of becoming 2000; without rpg_data the new player's
// section is used. The completed record is written back and does not count as damaged.
TEST(UserManagerTest, RecordLackingCareerOrRpgDataIsCompletedAndSaved) {
    const struct {
        const char* name;
        bool withCareer;
        bool withRpg;
    } cases[] = {{"no career", false, true}, {"no rpg_data", true, false}, {"neither", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDataEnv env;
        proto::UserData stored;
        stored.set_user_lv(5);
        stored.add_stories(227);
        if (c.withCareer) {
            stored.mutable_career()->set_most_attack(900);
        }
        if (c.withRpg) {
            stored.mutable_rpg_data()->set_stage_id(10004);
            stored.mutable_rpg_data()->set_atk(777);
        }
        WriteAll(env.SaveFile(), stored.SerializeAsString());

        const proto::UserData user = UserManager::Instance().GetUser();
        ASSERT_TRUE(user.has_career());
        ASSERT_TRUE(user.has_rpg_data());
        EXPECT_EQ(user.user_lv(), 5u);
        ASSERT_EQ(user.stories_size(), 1);
        EXPECT_EQ(user.career().most_attack(), c.withCareer ? 900u : 0u);
        if (c.withRpg) {
            EXPECT_EQ(user.rpg_data().stage_id(), 10004u);
            EXPECT_EQ(user.rpg_data().atk(), 777u);
            EXPECT_EQ(user.rpg_data().hp(), 0u);
        } else {
            proto::UserData withNewRpg;
            *withNewRpg.mutable_rpg_data() = UserManager::NewPlayerRecord("").rpg_data();
            EXPECT_EQ(user.rpg_data().SerializeAsString(), withNewRpg.rpg_data().SerializeAsString());
        }
        EXPECT_TRUE(SameRecord(ParseFile(env.SaveFile()), user));
        EXPECT_FALSE(fs::exists(BadFile(env)));
    }
}

// ---------------------------------------------------------------------------------------
// What the file looks like and what survives a read and a rewrite

TEST(SaveFileFormatTest, UnknownFieldsAndEnumNumbersOutsideTheSchemaSurviveAReadAndARewrite) {
    ScopedDataEnv env;
    // A save written by a newer game: field 19 (unused here) = 7, field 100 = "hi",
    // field 50 inside rpg_data = 9, a language number 42 and a degree number 7.
    std::string bytes = UserManager::NewPlayerRecord("en-US").SerializeAsString();
    // A protobuf tag is the field number times 8 plus the wire type, stored as a varint with the
    // low seven bits first: 19 * 8 + 0 = 152 becomes 98 01, and 100 * 8 + 2 = 802 becomes a2 06.
    bytes += std::string("\x98\x01\x07", 3);
    bytes += std::string("\xa2\x06\x02hi", 5);
    bytes += std::string("\x8a\x01\x03\x90\x03\x09", 6);  // rpg_data again: merged into the first
    // The record already holds a language; for a single-valued field the last occurrence wins, so
    // 2a, which is 42, replaces it.
    bytes += std::string("\xc0\x01\x2a", 3);
    bytes += std::string("\x58\x07", 2);
    WriteAll(env.SaveFile(), bytes);

    {
        GameParameter& game = GameParameter::Instance();
        EXPECT_EQ(static_cast<int>(game.playerData.language()), 42);
        EXPECT_EQ(static_cast<int>(game.playerData.stage_degree()), 7);
        EXPECT_EQ(game.playerData.rpg_data().hp(), 2000u);
        game.GetUserExp(1);  // changes the record and saves it
    }
    // Both singletons are dropped so that the next record comes from the file and not from memory.
    // The block above ends the reference to the old one first.
    GameParameter::ResetInstanceForTesting();
    UserManager::ResetInstanceForTesting();

    const proto::UserData reread = UserManager::Instance().GetUser();
    EXPECT_EQ(reread.user_exp(), 1u);
    EXPECT_EQ(static_cast<int>(reread.language()), 42);
    EXPECT_EQ(static_cast<int>(reread.stage_degree()), 7);

    const UnknownFieldSet& top = UnknownOf(reread);
    // Two, not four: the language and degree numbers have no name in the schema but stay in their
    // own enum fields.
    ASSERT_EQ(top.field_count(), 2);
    const auto f19 = Numbered(top, 19);
    ASSERT_EQ(f19.size(), 1u);
    EXPECT_EQ(f19[0].type, UnknownField::TYPE_VARINT);
    EXPECT_EQ(f19[0].varint, 7u);
    const auto f100 = Numbered(top, 100);
    ASSERT_EQ(f100.size(), 1u);
    EXPECT_EQ(f100[0].type, UnknownField::TYPE_LENGTH_DELIMITED);
    EXPECT_EQ(f100[0].bytes, "hi");

    const UnknownFieldSet& inRpg = UnknownOf(reread.rpg_data());
    ASSERT_EQ(inRpg.field_count(), 1);
    EXPECT_EQ(inRpg.field(0).number(), 50);
    EXPECT_EQ(inRpg.field(0).varint(), 9u);
    EXPECT_TRUE(env.LogLines().empty());
}

TEST(SaveFileFormatTest, PackedAndUnpackedStoriesReadAlikeAndAreWrittenPacked) {
    // Field 4 as a packed block has the tag 4 * 8 + 2 = 34, hex 22; as single varints it has 4 * 8
    // + 0 = 32, hex 20. Mixed pieces are appended in wire order.
    const struct {
        const char* name;
        std::string encoding;
    } cases[] = {
        {"packed", std::string("\x22\x03\x05\x06\x07", 5)},
        {"unpacked", std::string("\x20\x05\x20\x06\x20\x07", 6)},
        {"mixed", std::string("\x20\x05\x22\x02\x06\x07", 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDataEnv env;
        WriteAll(env.SaveFile(), UserManager::NewPlayerRecord("en-US").SerializeAsString() + c.encoding);

        const proto::UserData user = UserManager::Instance().GetUser();
        EXPECT_EQ(std::vector<uint32_t>(user.stories().begin(), user.stories().end()),
                  (std::vector<uint32_t>{5, 6, 7}));

        ASSERT_TRUE(UserManager::Instance().SaveUser(user));
        const auto stories = WireFieldsNumbered(ReadAll(env.SaveFile()), 4);
        ASSERT_EQ(stories.size(), 1u);
        EXPECT_EQ(stories[0].type, UnknownField::TYPE_LENGTH_DELIMITED);
        EXPECT_EQ(stories[0].bytes, std::string("\x05\x06\x07", 3));
    }
}

TEST(SaveFileFormatTest, AllZeroCareerIsWrittenAsAnEmptyFieldAndReadsBackPresent) {
    ScopedDataEnv env;
    ASSERT_TRUE(UserManager::Instance().SaveUser(UserManager::NewPlayerRecord("en-US")));

    // Read from the raw bytes, because GetUser() adds a missing career itself and so cannot tell
    // whether an empty one was written.
    const auto career = WireFieldsNumbered(ReadAll(env.SaveFile()), 3);
    ASSERT_EQ(career.size(), 1u);
    EXPECT_EQ(career[0].type, UnknownField::TYPE_LENGTH_DELIMITED);
    EXPECT_EQ(career[0].bytes, "");
    EXPECT_TRUE(UserManager::Instance().GetUser().has_career());
}

TEST(SaveFileFormatTest, EmptyNameIsStoredAsAnAbsentFieldAndNullIsRefused) {
    ScopedDataEnv env;
    proto::UserData record = UserManager::NewPlayerRecord("en-US");
    SetUserName(record, std::string());
    SetUserHead(record, "");
    ASSERT_TRUE(UserManager::Instance().SaveUser(record));

    const std::string wire = ReadAll(env.SaveFile());
    // An empty string is the default here and is left out of the file, so after a reload an
    // emptied name equals one that was not set.
    EXPECT_TRUE(WireFieldsNumbered(wire, 5).empty());
    EXPECT_TRUE(WireFieldsNumbered(wire, 6).empty());
    const proto::UserData reread = UserManager::Instance().GetUser();
    EXPECT_EQ(reread.user_name(), "");
    EXPECT_EQ(reread.user_head(), "");

    // Gives both fields a value, so that a setter that changed the field before refusing null
    // would be noticed below.
    SetUserName(record, "Ysolde");
    SetUserHead(record, std::string("3"));
    EXPECT_THROW(SetUserName(record, static_cast<const char*>(nullptr)), std::invalid_argument);
    EXPECT_THROW(SetUserHead(record, static_cast<const char*>(nullptr)), std::invalid_argument);
    EXPECT_EQ(record.user_name(), "Ysolde");
    EXPECT_EQ(record.user_head(), "3");
}

TEST(SaveFileFormatTest, ProtocDecodesTheFileAsAPlayerRecord) {
    const fs::path protoc = VELMONT_PROTOC;
    std::error_code ec;
    // The error_code overload reports a bad path as false instead of throwing. Without the access
    // check, a file that cannot be run would look like a decoding failure.
    if (protoc.empty() || !fs::is_regular_file(protoc, ec) || access(protoc.c_str(), X_OK) != 0) {
        GTEST_SKIP() << "protoc not available (" << protoc << ")";
    }
    ScopedDataEnv env("en-US");
    UserManager::Instance().GetUser();
    ASSERT_TRUE(fs::is_regular_file(env.SaveFile()));

    // Single quotes let paths with spaces survive the shell, and 2>&1 puts protoc's complaints
    // into the text that a failed assertion prints.
    const std::string command = "'" + protoc.string() + "' --decode=proto.UserData -I '" +
                                std::string(VELMONT_PROTO_DIR) + "' shared.proto < '" + env.SaveFile().string() +
                                "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        text.append(buffer, n);
    }
    ASSERT_EQ(pclose(pipe), 0) << text;

    for (const char* line : {"career {", "user_name: \"<Unnamed>\"", "user_head: \"0\"", "user_lv: 1", "rpg_data {",
                             "stage_id: 10000", "atk: 100", "hp: 2000", "spd: 500", "skl_rate: 10", "p_skl_ct: 1",
                             "step_ct: 10", "che_atk: 100", "che_hp: 100", "che_spd: 100", "auto_show_range: true",
                             "bgm_vol: 100", "audio_vol: 100", "main_vol: 100", "language: SL_English"}) {
        EXPECT_NE(text.find(line), std::string::npos) << "missing \"" << line << "\" in:\n" << text;
    }
    // Defaults are not written, so they do not show either.
    EXPECT_EQ(text.find("points"), std::string::npos) << text;
    EXPECT_EQ(text.find("display"), std::string::npos) << text;
}

// ---------------------------------------------------------------------------------------
// Damaged saves

TEST(DamagedSaveTest, IsKeptAsBadFileAndTheGameStartsWithANewPlayer) {
    proto::UserData progress = UserManager::NewPlayerRecord("en-US");
    SetUserName(progress, "Ahmad the Patient");
    progress.set_user_lv(33);
    const std::string good = progress.SerializeAsString();
    const size_t nameAt = good.find("Ahmad");
    ASSERT_NE(nameAt, std::string::npos);

    // A file with no bytes would parse as a valid, empty message, so it needs a check of its own.
    // Sixteen zero bytes fail on tag 0, which protobuf does not allow. Cutting at nameAt + 3
    // leaves 3 of the 17 bytes that the name's length promises, and a final ff announces another
    // varint byte that does not come.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"text garbage", "this is not a save file\n"},
        {"zero bytes", std::string(16, '\0')},
        {"truncated inside the name", good.substr(0, nameAt + 3)},
        {"truncated inside a varint", good.substr(0, good.size() - 1) + "\xff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDataEnv env("zh-TW");
        WriteAll(env.SaveFile(), c.bytes);
        // An older UserData.bad must not block the move: it is replaced, so the folder keeps the
        // latest damaged save.
        WriteAll(BadFile(env), "an older damaged save");

        const proto::UserData user = UserManager::Instance().GetUser();
        EXPECT_TRUE(SameRecord(user, UserManager::NewPlayerRecord("zh-TW")));
        EXPECT_EQ(ReadAll(BadFile(env)), c.bytes);
        EXPECT_TRUE(SameRecord(ParseFile(env.SaveFile()), user));
        EXPECT_TRUE(LogHas(env, "UserData.bad")) << "no log line about the damaged save";
    }
}

TEST(DamagedSaveTest, UnreadableFileIsTreatedAsDamaged) {
    ScopedDataEnv env;
    proto::UserData progress = UserManager::NewPlayerRecord("en-US");
    progress.set_user_lv(9);
    const std::string bytes = progress.SerializeAsString();
    WriteAll(env.SaveFile(), bytes);
    // The bytes on disk are intact and just the reading fails. The file still has to be set aside
    // unchanged, so that the level 9 progress is not overwritten by the new record.
    Ops().read = [](int, void*, size_t) -> ssize_t { return Fail(EIO); };

    const proto::UserData user = UserManager::Instance().GetUser();
    EXPECT_EQ(user.user_lv(), 1u);
    EXPECT_EQ(ReadAll(BadFile(env)), bytes);
    EXPECT_TRUE(LogHas(env, "UserData.bad"));
    EXPECT_TRUE(LogHas(env, "Input/output error"));
}

TEST(DamagedSaveTest, InterruptedReadsAreRetried) {
    ScopedDataEnv env;
    proto::UserData progress = UserManager::NewPlayerRecord("en-US");
    progress.set_user_lv(9);
    WriteAll(env.SaveFile(), progress.SerializeAsString());
    int calls = 0;
    // Odd calls are interrupted, even ones return at most 3 bytes. Loading has to repeat after
    // EINTR and go on after a short read; giving up on either would declare a good save damaged.
    Ops().read = [&calls](int fd, void* buf, size_t count) -> ssize_t {
        if (++calls % 2 == 1) {
            return Fail(EINTR);
        }
        return ::read(fd, buf, count < 3 ? count : 3);
    };
    EXPECT_TRUE(SameRecord(UserManager::Instance().GetUser(), progress));
    EXPECT_FALSE(fs::exists(BadFile(env)));
}

TEST(DamagedSaveTest, NewPlayerRecordIsUsedWhenItCannotBeWritten) {
    ScopedDataEnv env;
    // Refuses to create files but lets other opens through, so looking for an existing save still
    // works. It has to be in place before GameParameter::Instance(), which loads and, with no file
    // there, tries to store a new record.
    Ops().open = [real = Ops().open](const char* path, int flags, mode_t mode) {
        return (flags & O_CREAT) != 0 ? Fail(ENOSPC) : real(path, flags, mode);
    };
    EXPECT_TRUE(SameRecord(GameParameter::Instance().playerData, UserManager::NewPlayerRecord("en-US")));
    EXPECT_FALSE(fs::exists(env.SaveFile()));
    EXPECT_TRUE(LogHas(env, "not stored"));
}

// ---------------------------------------------------------------------------------------
// Writing

TEST(SaveWriteTest, FailureAtAnyStepKeepsTheOldSaveAndTheRecordInMemory) {
    using Inject = std::function<void(UserManager::FileOps&)>;
    // A row breaks one step of saving by replacing one function. A write of 0 bytes has to count
    // as a failure, since retrying it could loop for good. EXDEV is what rename() reports across
    // file systems.
    const struct {
        const char* name;
        Inject inject;
    } cases[] = {
        {"create the temp file",
         [](UserManager::FileOps& ops) {
             ops.open = [real = ops.open](const char* path, int flags, mode_t mode) {
                 return (flags & O_CREAT) != 0 ? Fail(EACCES) : real(path, flags, mode);
             };
         }},
        {"write", [](UserManager::FileOps& ops) { ops.write = [](int, const void*, size_t) -> ssize_t { return Fail(ENOSPC); }; }},
        {"write after a short write",
         [](UserManager::FileOps& ops) {
             // The flag lives inside the lambda, hence mutable. Half of the first piece reaches
             // the temp file before the disk is full, so there is a partial file to remove.
             ops.write = [first = true](int fd, const void* buf, size_t count) mutable -> ssize_t {
                 if (first) {
                     first = false;
                     return ::write(fd, buf, count / 2);
                 }
                 return Fail(ENOSPC);
             };
         }},
        {"write makes no progress", [](UserManager::FileOps& ops) { ops.write = [](int, const void*, size_t) -> ssize_t { return 0; }; }},
        {"fsync", [](UserManager::FileOps& ops) { ops.fsync = [](int) { return Fail(EIO); }; }},
        {"close",
         [](UserManager::FileOps& ops) {
             // Closes the descriptor for real before reporting the error, so none is leaked. A
             // late write error can surface at close(), so the temp file must not be renamed after
             // it.
             ops.close = [](int fd) {
                 ::close(fd);
                 return Fail(EIO);
             };
         }},
        {"rename", [](UserManager::FileOps& ops) { ops.rename = [](const char*, const char*) { return Fail(EXDEV); }; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDataEnv env;
        GameParameter& game = GameParameter::Instance();
        game.playerData.set_user_exp(5);
        ASSERT_TRUE(UserManager::Instance().SaveUser());
        const std::string before = ReadAll(env.SaveFile());

        game.playerData.set_user_exp(77);
        c.inject(Ops());
        EXPECT_FALSE(UserManager::Instance().SaveUser());
        EXPECT_EQ(ReadAll(env.SaveFile()), before);
        EXPECT_FALSE(fs::exists(TmpFile(env)));
        EXPECT_EQ(game.playerData.user_exp(), 77u);
        EXPECT_TRUE(LogHas(env, "previous save is kept"));

        // The change goes out with the next save that works.
        Ops() = UserManager::FileOps::Posix();
        EXPECT_TRUE(UserManager::Instance().SaveUser());
        EXPECT_EQ(ParseFile(env.SaveFile()).user_exp(), 77u);
    }
}

TEST(SaveWriteTest, InterruptedAndShortWritesStillStoreTheWholeRecord) {
    ScopedDataEnv env;
    proto::UserData record = UserManager::NewPlayerRecord("en-US");
    // Forces many calls: 300 bytes of name and at least 50 of skins take 50 writes of 7 bytes, and
    // the rest of the record and the interruptions come on top.
    SetUserName(record, std::string(300, 'x'));
    for (uint32_t i = 0; i < 50; ++i) {
        record.add_unlocked_skin(100 + i);
    }
    int calls = 0;
    // After a short write the save has to resume behind the bytes really written, and after EINTR
    // repeat the same piece; otherwise the bytes compared below would differ.
    Ops().write = [&calls](int fd, const void* buf, size_t count) -> ssize_t {
        if (++calls % 3 == 0) {
            return Fail(EINTR);
        }
        return ::write(fd, buf, count < 7 ? count : 7);
    };
    bool fsyncInterrupted = false;
    Ops().fsync = [&fsyncInterrupted](int fd) {
        if (!fsyncInterrupted) {
            fsyncInterrupted = true;
            return Fail(EINTR);
        }
        return ::fsync(fd);
    };
    ASSERT_TRUE(UserManager::Instance().SaveUser(record));
    EXPECT_GT(calls, 50);
    EXPECT_EQ(ReadAll(env.SaveFile()), record.SerializeAsString());
}

TEST(SaveWriteTest, FolderSyncFailureAfterTheRenameStillCountsAsSaved) {
    ScopedDataEnv env;
    proto::UserData record = UserManager::NewPlayerRecord("en-US");
    record.set_user_lv(4);
    int fsyncs = 0;
    // The first fsync() is for the temp file, the second for the folder after the rename. By then
    // the new save is in place, so returning false would be wrong; what stays open is whether the
    // rename survives a power cut, hence the log line.
    Ops().fsync = [&fsyncs](int fd) { return ++fsyncs == 2 ? Fail(EINVAL) : ::fsync(fd); };
    EXPECT_TRUE(UserManager::Instance().SaveUser(record));
    EXPECT_EQ(fsyncs, 2);
    EXPECT_TRUE(SameRecord(ParseFile(env.SaveFile()), record));
    EXPECT_TRUE(LogHas(env, "could not be synced"));
}

TEST(SaveWriteTest, StaleTempFileFromAnInterruptedSaveIsIgnoredAndReplaced) {
    ScopedDataEnv env;
    proto::UserData saved = UserManager::NewPlayerRecord("en-US");
    saved.set_user_lv(21);
    WriteAll(env.SaveFile(), saved.SerializeAsString());
    // Left behind by a save that never finished; as a link to another file it also shows
    // that the next save replaces the temp file instead of writing through it.
    const fs::path elsewhere = env.DataDir() / "elsewhere";
    WriteAll(elsewhere, "not ours");
    fs::create_symlink(elsewhere, TmpFile(env));

    const proto::UserData user = UserManager::Instance().GetUser();
    EXPECT_TRUE(SameRecord(user, saved));
    EXPECT_FALSE(fs::exists(BadFile(env)));

    proto::UserData next = user;
    next.set_user_exp(3);
    ASSERT_TRUE(UserManager::Instance().SaveUser(next));
    EXPECT_TRUE(SameRecord(ParseFile(env.SaveFile()), next));
    // symlink_status() looks at the link itself instead of following it to its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(TmpFile(env))));
    EXPECT_EQ(ReadAll(elsewhere), "not ours");
}

TEST(SaveWriteTest, ReadOnlyFolderRefusesTheSave) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root ignores folder permissions; the injected failures cover this path";
    }
    ScopedDataEnv env;
    GameParameter& game = GameParameter::Instance();
    const std::string before = ReadAll(env.SaveFile());
    const fs::path folder = env.DataDir() / "UserData";
    // Existing files can still be opened, but none can be created or renamed in the folder. The
    // check below is an EXPECT because an ASSERT could return with the folder still read-only.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    game.playerData.set_user_exp(8);
    EXPECT_FALSE(UserManager::Instance().SaveUser());
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(ReadAll(env.SaveFile()), before);
    EXPECT_EQ(game.playerData.user_exp(), 8u);
}

TEST(SaveWriteTest, SaveFolderRemovedWhileRunningIsCreatedAgain) {
    ScopedDataEnv env;
    UserManager& users = UserManager::Instance();
    // The constructor that makes the folder has already run, so SaveUser() has to create it again
    // itself.
    fs::remove_all(users.UserDataDir());
    EXPECT_TRUE(users.SaveUser(UserManager::NewPlayerRecord("en-US")));
    EXPECT_TRUE(fs::is_regular_file(env.SaveFile()));
}

TEST(SaveWriteTest, SaveFolderThatCannotBeCreatedRefusesTheSave) {
    ScopedDataEnv env;
    UserManager& users = UserManager::Instance();
    fs::remove_all(users.UserDataDir());
    // A plain file of the same name blocks the creation; SaveUser() has to report that with false
    // and a log line.
    WriteAll(users.UserDataDir(), "a file where the folder should be");
    EXPECT_FALSE(users.SaveUser(UserManager::NewPlayerRecord("en-US")));
    EXPECT_TRUE(LogHas(env, "create folder"));
}

// ---------------------------------------------------------------------------------------
// Deleting

TEST(DeleteUserTest, ReportsWhetherTheFileIsGone) {
    {
        ScopedDataEnv env;
        // Called just to put a file on disk. The result of DeleteUser() means that no save is
        // left, not that one was removed.
        UserManager::Instance().GetUser();
        EXPECT_TRUE(UserManager::Instance().DeleteUser());
        EXPECT_FALSE(fs::exists(env.SaveFile()));
        EXPECT_TRUE(UserManager::Instance().DeleteUser()) << "nothing to delete is success";
    }
    {
        ScopedDataEnv env;
        UserManager::Instance().GetUser();
        // The file stays when the unlink is refused, and the caller has to learn that from the
        // result.
        Ops().unlink = [](const char*) { return Fail(EACCES); };
        EXPECT_FALSE(UserManager::Instance().DeleteUser());
        EXPECT_TRUE(fs::exists(env.SaveFile()));
        EXPECT_TRUE(LogHas(env, "cannot delete"));
    }
}
