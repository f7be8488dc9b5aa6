#pragma once

#include <cstdint>
#include <string_view>

#include "shared.pb.h"

// The game state: owns the player record and the menu flags of this process.
class GameParameter {
public:
    static GameParameter& Instance();
    // Tests only: forget the singleton; the next Instance() reads the save file again.
    static void ResetInstanceForTesting();

    proto::UserData playerData;
    proto::UserData& PlayerData() { return playerData; }

    bool OpenMenu = false;
    bool OpenCampMenu = false;
    bool BGMStageClear = false;

    // Experience needed for the next player level.
    double MaxExp() const;
    // Rewarded adverts needed for the next wardrobe level.
    uint32_t LvUpExp() const;

    // Adds experience, levels up, saves; true when at least one level was gained.
    bool GetUserExp(uint32_t iExpValue);
    // Counts a rewarded advert, saves; true when a wardrobe level was gained.
    bool GetAdPoint();
    void SaveStageData(uint32_t iSID, proto::StageDegree iDegree);
    void SelectStageBuff(uint32_t iBuffID, uint32_t iStageID);
    void ResetData();
    void ResetWildData();
    void RecreatePlayerData();

    // Stage settlement.
    void SettleStage(bool iVictory);
    void SettleWildStage(bool iVictory);
    void SettleRPGStage(bool iVictory);

private:
    GameParameter();
};

// Setting a name or picture from a C string refuses null instead of building a string from it.
void SetUserName(proto::UserData& ioData, const char* iName);
void SetUserName(proto::UserData& ioData, std::string_view iName);
void SetUserHead(proto::UserData& ioData, const char* iHead);
void SetUserHead(proto::UserData& ioData, std::string_view iHead);
