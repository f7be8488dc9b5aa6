// Save files from arbitrary bytes: the input is written as the save file, then the game
// state is built the way the game starts (GameParameter reads it through
// UserManager::GetUser) and the rules that read the loaded record run on it.
//
// A record that parses is used as it is, with a missing career or role-playing part
// filled in; anything else is kept aside as "UserData.bad" and the game goes on with a
// new-player record. Either way the game state is usable and every save is stored.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>
#include <string>
#include <string_view>
#include <system_error>

#include "BackFrame/Common/DataErrors.h"
#include "Config/ChatConfigMgr.h"
#include "Config/LanguageConfigMgr.h"
#include "Config/StageBuffConfigMgr.h"
#include "Config/StageConfigMgr.h"
#include "FuzzSupport.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "UIFrame/Common/CmnFuncForUIData.h"
#include "shared.pb.h"

using FuzzSupport::Check;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& iFile) {
    std::ifstream in(iFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& iFile, std::string_view iBytes) {
    std::ofstream out(iFile, std::ios::binary | std::ios::trunc);
    out.write(iBytes.data(), static_cast<std::streamsize>(iBytes.size()));
    Check(static_cast<bool>(out), "the fuzzer can write the save file");
}

bool SameRecord(const proto::UserData& iLeft, const proto::UserData& iRight) {
    return iLeft.SerializeAsString() == iRight.SerializeAsString();
}

// What GetUser must return for these bytes.
proto::UserData Expected(std::string_view iBytes, bool& oDamaged) {
    proto::UserData data;
    oDamaged = iBytes.empty() || !data.ParseFromArray(iBytes.data(), static_cast<int>(iBytes.size()));
    if (oDamaged) {
        return UserManager::NewPlayerRecord("en-US");
    }
    if (!data.has_career()) {
        data.mutable_career();
    }
    if (!data.has_rpg_data()) {
        *data.mutable_rpg_data() = UserManager::NewPlayerRecord("").rpg_data();
    }
    return data;
}

void CheckStored(const proto::UserData& iRecord, std::string_view iAfter) {
    proto::UserData stored;
    const std::string bytes = ReadFile(UserManager::Instance().SaveFilePath());
    Check(stored.ParseFromString(bytes) && SameRecord(stored, iRecord), "the save file holds the record in use",
          iAfter);
}

// The chat lines that put the player's name in (a few are enough).
std::vector<int32_t> gNameChats;

// The rules that read fields of the record.
void UseRecord(GameParameter& ioGame) {
    proto::UserData& data = ioGame.playerData;
    const double maxExp = ioGame.MaxExp();
    Check(maxExp >= 1.0 && maxExp <= 2147483647.0, "MaxExp stays within [1, 2^31 - 1]");
    Check(ioGame.LvUpExp() >= 1, "a wardrobe level needs at least one advert");

    ioGame.GetUserExp(1);
    ioGame.GetUserExp(std::numeric_limits<uint32_t>::max());
    Check(static_cast<double>(data.user_exp()) < ioGame.MaxExp(), "experience ends below the next level");
    ioGame.GetAdPoint();
    ioGame.SettleStage(true);
    ioGame.SettleWildStage(true);
    ioGame.SettleRPGStage(true);
    CheckStored(data, "experience, adverts and settlement");

    // Readers of the record elsewhere in the data layer: upgrade offers by the role-playing
    // values, texts by the language, chat lines with the player's name.
    (void)StageBuffConfigMgr::Instance().GetAll(true);
    for (int32_t id : gNameChats) {
        (void)ChatConfigMgr::Instance().Get(id).Content();
    }

    ioGame.RecreatePlayerData();
    Check(SameRecord(data, UserManager::NewPlayerRecord("en-US")), "a recreated player is a new player");
    CheckStored(data, "recreating the player");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::SetUpDataEnv();
    StageConfigMgr::Instance().Init();
    StageBuffConfigMgr::Instance().Init();
    LanguageConfigMgr::Instance().Init();
    ChatConfigMgr& chats = ChatConfigMgr::Instance();
    chats.Init();
    for (int32_t id : chats.allKeys) {
        if (chats.Get(id).Content().find("<color=#60CDFF>") != std::string::npos && gNameChats.size() < 3) {
            gNameChats.push_back(id);
        }
    }
    // Saves stay atomic, but a synced disk write per save would slow the run a hundredfold.
    UserManager::Instance().FileOpsForTesting().fsync = [](int) { return 0; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    const std::string_view bytes(reinterpret_cast<const char*>(iData), iSize);
    UserManager& users = UserManager::Instance();
    const fs::path file = users.SaveFilePath();
    fs::path bad = file;
    bad += ".bad";
    std::error_code ec;
    fs::remove(bad, ec);
    WriteFile(file, bytes);

    GameParameter::ResetInstanceForTesting();
    const size_t logBefore = FuzzSupport::LogLineCount();
    GameParameter& game = GameParameter::Instance();

    bool damaged = false;
    const proto::UserData expected = Expected(bytes, damaged);
    Check(SameRecord(game.playerData, expected), "GetUser gives the file's record, or a new player for a damaged file");
    Check(game.playerData.has_career() && game.playerData.has_rpg_data(), "a loaded record has both parts");
    if (damaged) {
        Check(ReadFile(bad) == bytes, "a damaged file is kept aside unchanged");
        Check(FuzzSupport::LogLineCount() > logBefore, "a damaged file is reported in the log");
        CheckStored(game.playerData, "starting over from a damaged file");
    } else {
        Check(!fs::exists(bad, ec), "a readable file is not kept aside");
    }

    UseRecord(game);
    return 0;
}
