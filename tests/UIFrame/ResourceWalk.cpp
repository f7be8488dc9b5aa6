/*
 * Builds lists of resource paths, each with its kind and the origin a failure message quotes, and
 * tries to load a single such path. One source expands ids from the config tables into path
 * patterns, one matches string literals in the engine's sources, and one asks the parsed layout
 * files. The first two gather into a Collector and move its list out; the third converts its
 * references through FromPairs. The lists may repeat a path: the test's map keeps the first origin
 * it meets, so the order of adding decides what a message names. With empty tables the fixed paths
 * would still be returned, so the tables have to be filled first.
 */
#include "ResourceWalk.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "Config/BuffConfigMgr.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ChatConfigMgr.h"
#include "Config/EnemyConfigMgr.h"
#include "Config/ResourceConfigMgr.h"
#include "Config/StageConfigMgr.h"
#include "Config/SupplyConfigMgr.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Anim/SkeletonData.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Resources/TextAsset.h"
#include "Platform/Text/Font.h"
#include "Platform/UI/Sprite.h"
#include "Platform/Video/VideoClip.h"

namespace UITest {
namespace {

// Appends in call order and drops no duplicates. Sprite takes a whole path, while Clip and
// Skeleton take a key and put the root folder in front, so passing them a full path would double
// the prefix.
class Collector {
public:
    void Add(Kind iKind, std::string iPath, const std::string& iOrigin) {
        out.push_back(NamedResource{iKind, std::move(iPath), iOrigin});
    }
    void Sprite(std::string iPath, const std::string& iOrigin) { Add(Kind::Sprite, std::move(iPath), iOrigin); }
    // The key "Chess/PickChess" becomes "AudioClips/Chess/PickChess".
    void Clip(const std::string& iKey, const std::string& iOrigin) {
        Add(Kind::AudioClip, "AudioClips/" + iKey, iOrigin);
    }
    // The key keeps its "_SkeletonData" ending; only "Spine/" is added.
    void Skeleton(const std::string& iKey, const std::string& iOrigin) {
        Add(Kind::SkeletonData, "Spine/" + iKey, iOrigin);
    }

    std::vector<NamedResource> out;
};

// The card picture of an effect: families of effects share the picture of their first member.
int CardKey(int iEffectID) {
    struct Family {
        int from, to, key;
    };
    static const Family families[] = {{101, 104, 100}, {351, 354, 350}, {356, 359, 355}, {455, 459, 355},
                                      {361, 364, 360}, {460, 464, 360}, {366, 369, 365}, {465, 469, 365},
                                      {451, 454, 450}};
    for (const Family& family : families) {
        if (iEffectID >= family.from && iEffectID <= family.to) {
            return family.key;
        }
    }
    return iEffectID;
}

// A character's piece picture: camps 1 and 2 have a picture per offered skin besides the default.
void PiecePictures(Collector& ioOut, int iCharaID, const std::string& iOrigin) {
    ioOut.Sprite("UI/Chess/Chara/" + std::to_string(iCharaID), iOrigin);
    const int camp = iCharaID / 100;
    if (camp == 1 || camp == 2) {
        for (int skin : kOfferedSkins) {
            ioOut.Sprite("UI/Chess/Skins" + std::to_string(skin) + "/" + std::to_string(iCharaID),
                         iOrigin + " in skin " + std::to_string(skin));
        }
    }
}

// The voice of a rank-4 or rank-5 character and of an avatar; the two great bosses speak with
// their camp's voice.
std::string VoiceKey(int iCharaID) {
    switch (iCharaID) {
        case 550: return "Battle/ShowBK";
        case 551: return "Battle/ShowDG";
        default: return "Battle/Show" + std::to_string(iCharaID);
    }
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, in which the scans match nothing.
std::string ReadFile(const std::filesystem::path& iFile) {
    std::ifstream in(iFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<NamedResource> TableAndRulePaths() {
    Collector c;

    // Fixed pictures.
    for (int n = 1; n <= 10; ++n) {
        c.Sprite("UI/Tiles/" + std::to_string(n), "tile pictures");
    }
    for (const char* path : {"UI/Tiles/Selectable", "UI/Tiles/Unselectable", "UI/ChessBoard/WaveClear"}) {
        c.Sprite(path, "board view");
    }
    for (const char* type : {"Gold", "Wood", "Iron"}) {
        c.Sprite(std::string("UI/ChessBoard/Icon_Old_") + type, "tip cost line");
    }
    for (const char* path :
         {"UI/ChessBoard/Icon_NoBuild", "UI/ChessBoard/CharaTypeBG_1", "UI/ChessBoard/CharaTypeBG_2"}) {
        c.Sprite(path, "card panels");
    }
    for (const char* path : {"UI/ChessBoard/Icon_Skill", "UI/ChessBoard/Icon_BldEft"}) {
        c.Sprite(path, "damage meter");
    }
    for (const char* path : {"UI/Chess/Chara/BG_P", "UI/Chess/Chara/BG_N"}) {
        c.Sprite(path, "piece view and wardrobe");
    }
    c.Sprite("UI/Chess/Chara/BG_Gray", "training screen");
    for (const char* path : {"UI/Common/StgBuff", "UI/Common/StgBuff_E"}) {
        c.Sprite(path, "result panel cards");
    }
    for (const char* path : {"UI/MainMenu/BGMode", "UI/MainMenu/BGMode_Eazy"}) {
        c.Sprite(path, "camp entries");
    }
    for (const char* path : {"UI/MainMenu/BtnOnSel", "UI/MainMenu/BtnUnlock", "UI/MainMenu/BtnChange"}) {
        c.Sprite(path, "wardrobe button");
    }
    // Battle backgrounds: a story stage shows its campaign's (stage id / 100), other stages one of the two.
    for (int k = 1; k <= 2; ++k) {
        c.Sprite("UI/BigPicture/BattleBG_" + std::to_string(k), "battle background");
    }
    // Integer division picks the campaign: stage 205 gives BattleBG_2. Ids from 300 up add nothing
    // here, as the loop above already names both shared backgrounds.
    for (int32_t stage : StageConfigMgr::Instance().allKeys) {
        if (stage < 300) {
            c.Sprite("UI/BigPicture/BattleBG_" + std::to_string(stage / 100), "Stage " + std::to_string(stage));
        }
    }

    // Pieces. Every character can stand on a board, in the enemy list, the handbook or the
    // damage meter; the tables may name ids the character table lacks, so those are walked too.
    const CharaConfigMgr& charas = CharaConfigMgr::Instance();
    // A set, because many characters share one light: 231 and 241 both give 21, and the picture is
    // then named once.
    std::set<int> attackLights;
    for (int32_t id : charas.allKeys) {
        const CharaConfig& row = charas.Get(id);
        const std::string origin = "Chara " + std::to_string(id);
        PiecePictures(c, id, origin);
        // The attack light is keyed by the first and third digit of the id.
        attackLights.insert((id / 100) * 10 + id % 10);
        // Below rank 4 no clip is keyed by the character's id, so a new low-rank row needs
        // pictures but no sounds of its own.
        if (row.Rank() >= 4) {
            c.Clip("Battle/Attack" + std::to_string(id), origin + " attack");
            c.Clip(VoiceKey(id), origin + " entrance");
        }
    }
    for (int light : attackLights) {
        c.Sprite("UI/Chess/Effect/" + std::to_string(light), "attack light");
    }
    // The small head's file name has an underscore before the id and the other two have none; the
    // paths must match the files exactly.
    for (const CharaConfig* boss : charas.GetAllBosses()) {
        const std::string id = std::to_string(boss->ID());
        const std::string origin = "avatar " + id;
        c.Sprite("UI/RPGMode/Avatar" + id, origin);
        c.Sprite("UI/RPGMode/AvatarHead" + id, origin);
        c.Sprite("UI/RPGMode/AvatarSmallHead_" + id, origin);
        c.Clip(VoiceKey(boss->ID()), origin + " voice");
    }
    // Ids that the character table also holds come up again here. Their first origin stays the
    // "Chara" row, because that loop runs earlier.
    for (int32_t id : StageConfigMgr::Instance().allKeys) {
        for (int32_t chara : StageConfigMgr::Instance().Get(id).Charas()) {
            PiecePictures(c, chara, "Stage " + std::to_string(id) + " pool");
        }
        for (int32_t building : StageConfigMgr::Instance().Get(id).Buildings()) {
            c.Sprite("UI/Chess/Build/" + std::to_string(building), "Stage " + std::to_string(id) + " buildings");
        }
    }
    for (int32_t id : EnemyConfigMgr::Instance().allKeys) {
        const EnemyConfig& wave = EnemyConfigMgr::Instance().Get(id);
        // The list holds pointers so that neither pool is copied; taking the addresses relies on
        // both accessors returning references of the same type.
        for (const auto* pool : {&wave.BossPool(), &wave.MinionPool()}) {
            for (int32_t chara : *pool) {
                PiecePictures(c, chara, "Enemy " + std::to_string(id));
            }
        }
    }
    for (int32_t id : ResourceConfigMgr::Instance().allKeys) {
        c.Sprite("UI/Chess/Rsrc/" + std::to_string(id), "Resource " + std::to_string(id));
    }
    // Every building row has a card in the building list, the demolition row (id 1) included.
    for (int32_t id : BuildingConfigMgr::Instance().allKeys) {
        c.Sprite("UI/Chess/Build/" + std::to_string(id), "Building " + std::to_string(id));
    }
    for (int32_t id : SupplyConfigMgr::Instance().allKeys) {
        c.Sprite("UI/Supplies/" + std::to_string(id), "Supply " + std::to_string(id));
    }
    for (int32_t id : BuffConfigMgr::Instance().allKeys) {
        const std::string origin = "Buff " + std::to_string(id);
        c.Sprite("UI/BuildingCard/" + std::to_string(CardKey(id)), origin + " card");
        // The small cards of the related characters show the rank-3 character of the line.
        for (int32_t related : BuffConfigMgr::Instance().Get(id).Related()) {
            // Related id 211 asks for the pictures of 231. The origin keeps the id as the table
            // has it, so a failure message shows 211 beside a path ending in 231.
            PiecePictures(c, related + 20, origin + " related " + std::to_string(related));
        }
    }

    // Dialogue: a portrait per speaker, a video per line that names one, the announcing jingles.
    for (int32_t id : ChatConfigMgr::Instance().allKeys) {
        const ChatConfig& line = ChatConfigMgr::Instance().Get(id);
        const std::string origin = "Chat " + std::to_string(id);
        c.Sprite("UI/Characters/" + line.Name(), origin);
        // An empty name means the line plays no video; without the test the bare folder would be
        // named and reported as a failed load.
        if (!line.videoName().empty()) {
            c.Add(Kind::VideoClip, "UI/Videos/" + line.videoName(), origin);
        }
    }
    for (const char* key : {"Battle/Show440", "Battle/Show441", "Battle/Show442", "Battle/Show443", "Battle/Show444",
                            "Battle/Show445", "Battle/ShowBK", "Battle/ShowDG"}) {
        c.Clip(key, "dialogue jingles");
    }

    // Sounds the screens play by path.
    for (const char* key : {"Chess/PickChess", "Chess/PlaceChess", "Chess/PlaceCancel"}) {
        c.Clip(key, "piece dragging");
    }
    for (const char* key : {"Chess/CreateChess", "Chess/CreateZorbel", "UI/UnlockTiles"}) {
        c.Clip(key, "event player");
    }
    c.Clip("Battle/Attack", "piece view attack");

    for (int n = 1; n <= 5; ++n) {
        c.Skeleton("CountDown/daojishi_" + std::to_string(n) + "_SkeletonData", "step countdown");
    }
    for (const char* font : {"Font/CN", "Font/TCN", "Font/JP", "Font/EN"}) {
        c.Add(Kind::Font, font, "font loader");
    }
    // A member of a local object is not moved implicitly on return, so without std::move the whole
    // list would be copied.
    return std::move(c.out);
}

std::vector<NamedResource> EngineEventPaths(const std::filesystem::path& iEngineSources) {
    // Keys are written out whole in the engine; a sound key names no skeleton, a skeleton key
    // ends in "_SkeletonData".
    static const std::regex key(R"re("((?:Skill|Battle|Chess|SkillEffect|ExtraEffect)/[A-Za-z0-9_]+)")re");
    // The labels of the Timing event are named constants (Label... = "...") or written at the event.
    static const std::regex label(R"re((?:\bLabel\w*\s*=\s*|BtlEvtType::Timing,\s*\{EvStr\()"([A-Za-z0-9_]+)")re");
    Collector c;
    std::vector<std::filesystem::path> files;
    // A root that does not exist throws here instead of giving an empty list.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(iEngineSources)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the first origin of a key shared by several
    // files the same on every run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string text = ReadFile(file);
        const std::string origin = "engine " + std::filesystem::relative(file, iEngineSources).string();
        // The iterator refers to both the text and the regex while it runs, so neither may be a
        // temporary. A default-constructed iterator marks the end.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it) {
            const std::string found = (*it)[1];
            // The suffix is 13 characters long, and the size test keeps the subtraction from
            // wrapping. "Battle/bachang_SkeletonData" has 27 characters, is compared from position
            // 14 and becomes a skeleton; taken for a sound it would be looked up under
            // "AudioClips/".
            const bool skeleton = found.size() > 13 && found.compare(found.size() - 13, 13, "_SkeletonData") == 0;
            if (skeleton) {
                c.Skeleton(found, origin);
            } else {
                c.Clip(found, origin);
            }
        }
        for (auto it = std::sregex_iterator(text.begin(), text.end(), label); it != std::sregex_iterator(); ++it) {
            c.Sprite("UI/EffectTiming/" + std::string((*it)[1]), origin + " timing label");
        }
    }
    return std::move(c.out);
}

std::vector<NamedResource> LayoutFilePaths() {
    std::vector<NamedResource> out;
    for (const std::string& file : Platform::Layout::AllFiles()) {
        std::vector<std::pair<Kind, std::string>> pairs;
        for (const Platform::Layout::ResourceRef& ref : Platform::Layout::Load(file)->Resources()) {
            pairs.emplace_back(ref.kind, ref.path);
        }
        // FromPairs returns a temporary that lives as long as the loop, so its elements can be
        // moved out.
        for (NamedResource& named : FromPairs(file + ".yaml", pairs)) out.push_back(std::move(named));
    }
    return out;
}

// Keeps the order and the duplicates of the pairs; no pairs give an empty list.
std::vector<NamedResource> FromPairs(const std::string& iOrigin,
                                     const std::vector<std::pair<Kind, std::string>>& iPairs) {
    std::vector<NamedResource> out;
    for (const auto& [kind, path] : iPairs) {
        out.push_back(NamedResource{kind, path, iOrigin});
    }
    return out;
}

// Load is a template, so the run-time kind has to be turned into a type by the switch. A null
// result and a std::exception both become text, which lets the walk go on and report all its
// failures together.
std::string LoadFailure(Kind iKind, const std::string& iPath) {
    namespace R = Platform::Resources;
    try {
        bool loaded = false;
        switch (iKind) {
            case Kind::TextAsset: loaded = R::Load<Platform::TextAsset>(iPath) != nullptr; break;
            case Kind::Sprite: loaded = R::Load<Platform::Sprite>(iPath) != nullptr; break;
            case Kind::AudioClip: loaded = R::Load<Platform::AudioClip>(iPath) != nullptr; break;
            case Kind::VideoClip: loaded = R::Load<Platform::VideoClip>(iPath) != nullptr; break;
            case Kind::Font: loaded = R::Load<Platform::Font>(iPath) != nullptr; break;
            case Kind::SkeletonData: loaded = R::Load<Platform::SkeletonData>(iPath) != nullptr; break;
            // A kind without a case counts as a failure even if its file exists, so a new Kind
            // needs a case here.
            default: return "unknown kind";
        }
        return loaded ? "" : "loads nothing";
    } catch (const std::exception& e) {
        return std::string("fails to load: ") + e.what();
    }
}

}  // namespace UITest
