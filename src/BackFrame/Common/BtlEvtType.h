#pragma once

#include <cstdint>
#include <string>

namespace Velmont {

// The kinds of engine event, in the order the screens know them. The values are part of
// the event format: never renumber, only append.
enum class BtlEvtType : int32_t {
    None = 0,  // a pause; from the battle engine it may carry a playback speed factor
    BattleData = 1,
    CloseEftList = 2,
    DramaShow = 3,
    ScreenShake = 4,
    GameAnime = 5,
    GameAnimeOnChess = 6,
    MoveAnime = 7,
    GameAudio = 8,
    GameInit = 9,
    GameResult = 10,
    GameStage = 11,
    UnlockTile = 12,
    UnlockAudio = 13,
    VictoryExp = 14,
    Debug = 15,
    CreateChess = 16,
    CreateEffect = 17,
    CreateValue = 18,
    ConflateAudio = 19,
    ConflateInfo = 20,
    BonusInfo = 21,
    MoveChess = 22,
    RemoveChess = 23,
    RsrcInfo = 24,
    SelectEffect = 25,
    BldingSet = 26,
    BldingRankUp = 27,
    BldObjRfh = 28,  // reserved: nothing appends it
    CharaRankUp = 29,
    CharaAttack = 30,
    CharaCure = 31,
    CharaStealth = 32,
    CharaShake = 33,
    ClearMark = 34,
    EnemyInfo = 35,
    EnemyPosition = 36,
    SkillName = 37,
    Timing = 38,
    Achieve_S_B = 39,
    Achieve_Step = 40,
    Achieve_Chara = 41,
    Achieve_Rsrc = 42,
    Achieve_Move = 43,
    SupplyEffect = 44,
    SupplyCD = 45,
    ArmorRefresh = 46,
    AtkRefresh = 47,
    HPRefresh = 48,
    SpdRefresh = 49,
    SkillRefresh = 50,
    InfoRefresh = 51,
    GoldRefresh = 52,
    IronRefresh = 53,
    StepRefresh = 54,
    WoodRefresh = 55,
    WaveRefresh = 56,
};

inline constexpr int32_t BtlEvtTypeCount = 57;

// The member's name ("CreateChess"); a value outside the named ones reads "BtlEvtType(99)".
// The training screen logs these names.
std::string BtlEvtTypeName(BtlEvtType iType);

}  // namespace Velmont
