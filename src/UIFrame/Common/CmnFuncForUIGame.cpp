// The shared functions that read the player record and start stages.

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/SceneManager.h"
#include "PB/GameParameter.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameRPG/UIRPGEngine.h"

namespace Velmont::CmnFuncForUI {

namespace {

// A null list counts as an empty one, so callers of StartGame can leave out what a stage does not
// use. Values are appended in order, duplicates included.
void AppendAll(const std::vector<uint32_t>* iFrom, google::protobuf::RepeatedField<uint32_t>* oTo) {
    if (iFrom == nullptr) return;
    for (uint32_t value : *iFrom) oTo->Add(value);
}

}  // namespace

// Looks up the skin the player record holds for one piece. The range check on iChessID comes first
// because the id directly indexes five-entry arrays; an id outside 0 to 4, or a camp other than 1
// or 2, gives 0.
uint32_t GetSkinID(int iCampID, int iChessID, bool iAlly) {
    if (iChessID < 0 || iChessID > 4) return 0;
    const proto::UserData& data = GameParameter::Instance().playerData;
    if (iCampID == 1) {
        const uint32_t ally[] = {data.ally_bk_0(), data.ally_bk_1(), data.ally_bk_2(), data.ally_bk_3(), data.ally_bk_4()};
        const uint32_t enemy[] = {data.enemy_bk_0(), data.enemy_bk_1(), data.enemy_bk_2(), data.enemy_bk_3(),
                                  data.enemy_bk_4()};
        return iAlly ? ally[iChessID] : enemy[iChessID];
    }
    if (iCampID == 2) {
        const uint32_t ally[] = {data.ally_dg_0(), data.ally_dg_1(), data.ally_dg_2(), data.ally_dg_3(), data.ally_dg_4()};
        const uint32_t enemy[] = {data.enemy_dg_0(), data.enemy_dg_1(), data.enemy_dg_2(), data.enemy_dg_3(),
                                  data.enemy_dg_4()};
        return iAlly ? ally[iChessID] : enemy[iChessID];
    }
    return 0;
}

// A null iClip leaves the player's present clip in place and plays that one. The other overload
// does the rest, including the check for a player with no clip at all.
void PlayUIAudio(const Platform::AudioClipPtr& iClip, Platform::AudioSource* iPlayer) {
    if (iPlayer == nullptr) return;
    if (iClip) iPlayer->SetClip(iClip);
    PlayUIAudio(iPlayer);
}

void PlayUIAudio(Platform::AudioSource* iPlayer) {
    if (iPlayer == nullptr || !iPlayer->GetClip()) return;
    const proto::UserData& data = GameParameter::Instance().playerData;
    // Both settings are multiplied and scaled so that 100 and 100 give full volume 1.0; 80 and 50
    // give 0.4. It is worked out on each play, so a changed setting counts from the next sound on.
    iPlayer->SetVolume(static_cast<float>(data.main_vol()) * static_cast<float>(data.audio_vol()) / 10000.0f);
    iPlayer->Play();
}

// Packs the local time into decimal digits as month, day, hour, minute, second: 5 March, 14:07:09
// gives 305140709. The largest value, 1231235959, fits in 32 bits. Two starts within the same
// second get the same seed.
uint32_t StageSeed() {
    const Platform::Clock::DateTime now = Platform::Clock::LocalNow();
    return static_cast<uint32_t>(now.month) * 100000000u + static_cast<uint32_t>(now.day) * 1000000u +
           static_cast<uint32_t>(now.hour) * 10000u + static_cast<uint32_t>(now.minute) * 100u +
           static_cast<uint32_t>(now.second);
}

void StartGame(uint32_t iSID, proto::StageDegree iDegree, const std::vector<uint32_t>* iStgBuffs,
               const std::vector<uint32_t>* iCharas, const std::vector<uint32_t>* iBuildings) {
    GameParameter::Instance().SaveStageData(iSID, iDegree);
    proto::GameInput input;
    input.set_rand_seed(StageSeed());
    input.set_stage_id(iSID);
    input.set_stage_degree(iDegree);
    AppendAll(iStgBuffs, input.mutable_stage_buffs());
    AppendAll(iCharas, input.mutable_chara_list());
    AppendAll(iBuildings, input.mutable_building_list());
    // The engine's input travels through this static member, so it has to be filled before the
    // scene load is requested.
    UIEngine::EngineInfo = std::move(input);
    Platform::SceneManager::LoadScene(BtlScene);
}

// Starts a role-playing stage from a run's record. Unlike the other overload it saves no stage
// data, and the degree is fixed at SD_Hard whatever the record says.
void StartGame(const proto::RPGData& iData, uint32_t iAID, proto::Camp iCamp) {
    proto::GameInput input;
    input.set_rand_seed(StageSeed());
    // The role-playing engine reads and writes the record's own data; the copy here only tells
    // it where the run stands.
    *input.mutable_rpg_input() = iData;
    input.set_stage_id(iData.stage_id());
    input.set_stage_degree(proto::SD_Hard);
    input.set_avatar_id(iAID);
    input.set_player_camp(iCamp);
    UIRPGEngine::EngineInfo = std::move(input);
    Platform::SceneManager::LoadScene(RPGScene);
}

}  // namespace Velmont::CmnFuncForUI
