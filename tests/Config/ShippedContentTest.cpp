// The tables the game ships: every one loads through the real managers, and every id a row
// names leads somewhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Config/BuffConfigMgr.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ChatConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/DramaConfigMgr.h"
#include "Config/EnemyConfigMgr.h"
#include "Config/LanguageConfigMgr.h"
#include "Config/RPGEftConfigMgr.h"
#include "Config/ResourceConfigMgr.h"
#include "Config/SkillConfigMgr.h"
#include "Config/StageBuffConfigMgr.h"
#include "Config/StageConfigMgr.h"
#include "Config/SupplyConfigMgr.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Support/TestEnv.h"

namespace {

// Works on the shipped assets, not on test fixtures, and loads the tables together because the
// checks follow ids from one manager into another.
class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before InitAll, which reads the tables from this root.
        env_.UseResourceRoot(TestSupport::ShippedAssets());
        Velmont::ConfigTables::InitAll();
    }

    // Walks the manager's key list and fetches each row through Get, so a key without a row would
    // show up here. An ASSERT inside the callback returns from that callback only: the walk goes
    // on with the next row. An empty table runs no checks at all.
    template <class Mgr, class Fn>
    static void ForEachRow(Fn&& iFn) {
        const auto& mgr = Mgr::Instance();
        for (int32_t key : mgr.allKeys) {
            iFn(mgr.Get(key));
        }
    }

    TestSupport::ScopedDataEnv env_;
};

// The nine texts of a row, in the table's column order.
enum Column { kZh, kTw, kEn, kJa, kRu, kEs, kPt, kDe, kFr, kColumns };
// Indexed by Column, so the two must be kept in the same order, or failure messages would name the
// wrong language.
const char* const kColumnNames[kColumns] = {"zh", "tw", "en", "ja", "ru", "es", "pt", "de", "fr"};

// Returns pointers into the row in Column order, which avoids copying nine strings but ties the
// result to the row's lifetime. The accessors have to return references for their addresses to be
// taken. A swap in this list would test one language against another's terms.
std::array<const std::string*, kColumns> Columns(const LanguageConfig& iRow) {
    return {&iRow.SChinese(), &iRow.TChinese(), &iRow.English(), &iRow.Japanese(), &iRow.EYu(),
            &iRow.XiYu(),     &iRow.PuYu(),     &iRow.DeYu(),    &iRow.FaYu()};
}

// ASCII letters folded; other scripts are spelt in the lists as they occur.
std::string Lower(std::string iText) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, and the bytes of non-ASCII letters are negative where char is signed.
    std::transform(iText.begin(), iText.end(), iText.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return iText;
}

// A needle may match inside a word, so stems work: "schritt" is found in "Schritte". Both sides
// are folded, but only for ASCII, which is why the term lists below give Cyrillic and accented
// words in both cases, such as "шаг" and "Шаг". An empty list of needles gives false.
bool ContainsAny(const std::string& iText, const std::vector<std::string>& iNeedles) {
    const std::string text = Lower(iText);
    return std::any_of(iNeedles.begin(), iNeedles.end(),
                       [&](const std::string& n) { return text.find(Lower(n)) != std::string::npos; });
}

// Mgr is the table the ids should lead to, not the one they come from. An empty list passes, so
// callers that need entries check for them separately. EXPECT lets one run report each missing id.
template <class Mgr>
void ExpectAll(const std::vector<int32_t>& iIds, const std::string& iWhat) {
    for (int32_t id : iIds) {
        EXPECT_TRUE(Mgr::Instance().Contains(id)) << iWhat << " names missing id " << id;
    }
}

TEST_F(ShippedContentTest, EveryTableHasRows) {
    // Needed because the row-by-row tests here would pass on an empty table without having checked
    // anything.
    for (const auto& table : Velmont::ConfigTables::Summary()) {
        EXPECT_GT(table.rows, 0u) << table.resource;
    }
}

TEST_F(ShippedContentTest, EveryTextExistsInAllNineLanguages) {
    ForEachRow<LanguageConfigMgr>([](const LanguageConfig& row) {
        const std::string* texts[] = {&row.SChinese(), &row.TChinese(), &row.English(), &row.Japanese(), &row.EYu(),
                                      &row.XiYu(),     &row.PuYu(),     &row.DeYu(),    &row.FaYu()};
        for (const std::string* text : texts) {
            EXPECT_FALSE(text->empty()) << "text " << row.ID();
        }
        // Translations, not copies: Chinese and English differ from each other.
        EXPECT_NE(row.SChinese(), row.English()) << "text " << row.ID();
    });
}

TEST_F(ShippedContentTest, EveryNameAndDescriptionResolvesInEveryLanguage) {
    // Counts through the enum, which relies on the values from SL_SChinese to SL_Fa_Yu being
    // consecutive and each standing for a language.
    for (int language = proto::SL_SChinese; language <= proto::SL_Fa_Yu; ++language) {
        // Name, Des and Content take no language argument. The choice comes from the player data,
        // so it must be set before the rows are walked.
        GameParameter::Instance().playerData.set_language(static_cast<proto::Language>(language));
        // Adds the language to failures in this round, since the row id alone would not tell which
        // column is at fault.
        SCOPED_TRACE("language " + std::to_string(language));
        // The inner parentheses make the comma an operator. Without them the macro would see two
        // arguments and not compile. One check thus covers both calls.
        ForEachRow<CharaConfigMgr>([](const CharaConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<ResourceConfigMgr>([](const ResourceConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<BuildingConfigMgr>([](const BuildingConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<SupplyConfigMgr>([](const SupplyConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<BuffConfigMgr>([](const BuffConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<StageBuffConfigMgr>([](const StageBuffConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<RPGEftConfigMgr>([](const RPGEftConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<SkillConfigMgr>([](const SkillConfig& r) { EXPECT_NO_THROW((r.Name(), r.Des())) << r.ID(); });
        ForEachRow<ChatConfigMgr>([](const ChatConfig& r) { EXPECT_NO_THROW(r.Content()) << r.ID(); });
    }
}

// A mark the rule cannot fill would show raw braces to the player.
TEST_F(ShippedContentTest, DescriptionsHaveNoUnfilledMarks) {
    // Fixes the language so that the descriptions checked below are the English ones.
    GameParameter::Instance().playerData.set_language(proto::SL_English);
    auto check = [](const std::string& iText, const std::string& iWhat) {
        EXPECT_EQ(iText.find('{'), std::string::npos) << iWhat << ": " << iText;
    };
    // Des returns the text after its marks have been filled, so a brace left here is one for which
    // the row supplied no value.
    ForEachRow<BuildingConfigMgr>([&](const BuildingConfig& r) { check(r.Des(), "building " + std::to_string(r.ID())); });
    ForEachRow<SupplyConfigMgr>([&](const SupplyConfig& r) { check(r.Des(), "supply " + std::to_string(r.ID())); });
    ForEachRow<BuffConfigMgr>([&](const BuffConfig& r) { check(r.Des(), "buff " + std::to_string(r.ID())); });
    ForEachRow<StageBuffConfigMgr>([&](const StageBuffConfig& r) { check(r.Des(), "stage buff " + std::to_string(r.ID())); });
    ForEachRow<RPGEftConfigMgr>([&](const RPGEftConfig& r) { check(r.Des(), "rpg effect " + std::to_string(r.ID())); });
    ForEachRow<SkillConfigMgr>([&](const SkillConfig& r) { check(r.Des(), "skill " + std::to_string(r.ID())); });
}

TEST_F(ShippedContentTest, StagesNameExistingPiecesWavesAndScenes) {
    ForEachRow<StageConfigMgr>([](const StageConfig& s) {
        const std::string what = "stage " + std::to_string(s.ID());
        for (const auto* size : {&s.EasySize(), &s.HardSize()}) {
            // Fatal, because at(0) and at(1) below would throw on a shorter list. It ends the
            // checks for this stage only, and the other stages are still visited.
            ASSERT_GE(size->size(), 2u) << what;
            EXPECT_GE(size->at(0), 3) << what;
            EXPECT_GE(size->at(1), 3) << what;
        }
        // Three factors are required because the balance tests read indexes 0 to 2 through at(),
        // which would throw on a shorter list.
        EXPECT_EQ(s.EasyCoe().size(), 3u) << what;
        EXPECT_EQ(s.HardCoe().size(), 3u) << what;
        EXPECT_FALSE(s.Resources().empty()) << what;
        EXPECT_FALSE(s.EasyEnemies().empty()) << what;
        EXPECT_FALSE(s.HardEnemies().empty()) << what;
        // Stages from 300 up may leave the character list empty, and the ExpectAll call for it
        // then has nothing to check.
        if (s.ID() < 300) {
            EXPECT_FALSE(s.Charas().empty()) << what;
        }
        // Each list is checked against the manager that owns its ids: stories lead to scenes and
        // enemies to waves, not straight to characters.
        ExpectAll<CharaConfigMgr>(s.Charas(), what);
        ExpectAll<ResourceConfigMgr>(s.Resources(), what);
        ExpectAll<BuildingConfigMgr>(s.Buildings(), what);
        ExpectAll<DramaConfigMgr>(s.Story(), what);
        ExpectAll<DramaConfigMgr>(s.SecStory(), what);
        ExpectAll<EnemyConfigMgr>(s.EasyEnemies(), what);
        ExpectAll<EnemyConfigMgr>(s.HardEnemies(), what);
    });
    // Both campaigns and the wild run are there, without gaps.
    for (int32_t first : {100, 200, 1000}) {
        EXPECT_TRUE(StageConfigMgr::Instance().CheckStage(first)) << first;
    }
    for (int32_t id : {101, 102, 103, 104, 105, 201, 202, 203, 204, 205, 1001, 1009}) {
        EXPECT_TRUE(StageConfigMgr::Instance().CheckStage(id)) << id;
    }
    // The id after the end of each run must be absent. StoryAndWild and the wild-stage loop stop
    // at the first id CheckStage refuses, so their reach depends on where the runs end. Adding a
    // stage to a run means changing these lines.
    EXPECT_FALSE(StageConfigMgr::Instance().CheckStage(106));
    EXPECT_FALSE(StageConfigMgr::Instance().CheckStage(206));
    EXPECT_FALSE(StageConfigMgr::Instance().CheckStage(1010));
}

TEST_F(ShippedContentTest, WavesHaveStepsAndPools) {
    ForEachRow<EnemyConfigMgr>([](const EnemyConfig& e) {
        const std::string what = "wave " + std::to_string(e.ID());
        EXPECT_GE(e.RestSteps(), 1) << what;
        EXPECT_FALSE(e.BossPool().empty()) << what;
        // A wave without minions may leave its pool empty, but one that asks for minions needs
        // something to draw from.
        if (e.MinionNumber() > 0) {
            EXPECT_FALSE(e.MinionPool().empty()) << what;
        }
        ExpectAll<CharaConfigMgr>(e.BossPool(), what);
        ExpectAll<CharaConfigMgr>(e.MinionPool(), what);
    });
}

// The numbers of the stages as a player meets them: the hard degree is never the easier
// one, both camps shape their runs alike, a run tightens from its first stage on, and the
// pieces a wave is led by grow from minion to leader to boss.
class ShippedBalanceTest : public ShippedContentTest {
protected:
    // These helpers return references to the managers' rows, so tests can compare and keep them
    // without copying.
    static const StageConfig& Stage(int32_t iID) { return StageConfigMgr::Instance().Get(iID); }
    static const EnemyConfig& Wave(int32_t iID) { return EnemyConfigMgr::Instance().Get(iID); }
    static const CharaConfig& Chara(int32_t iID) { return CharaConfigMgr::Instance().Get(iID); }
    // Collects each run from its first id up to the first one CheckStage refuses, so the first
    // campaign gives 100 to 105. A gap would cut a run short without a failure here, and the fixed
    // ids in StagesNameExistingPiecesWavesAndScenes are what would reveal it.
    static std::vector<int32_t> StoryAndWild() {
        std::vector<int32_t> ids;
        for (int32_t first : {100, 200, 1000}) {
            for (int32_t id = first; StageConfigMgr::Instance().CheckStage(id); ++id) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    // The strongest leader or boss (rank 4 and up) of the waves, by hit points after the
    // degree's factor; 0 for waves led by rank-1 to rank-3 chiefs only.
    static double StrongestLeaderHP(const std::vector<int32_t>& iWaves, const std::vector<int32_t>& iCoe) {
        double best = 0.0;
        for (int32_t wave : iWaves) {
            for (int32_t id : Wave(wave).BossPool()) {
                if (Chara(id).Rank() >= 4) {
                    // The factor is a percentage with a floor of 1, so a value under 100 does not
                    // weaken the piece: 150 turns 1000 hit points into 1500, while 80 leaves them
                    // at 1000.
                    best = std::max(best, std::max(1.0, iCoe.at(2) / 100.0) * Chara(id).HP());
                }
            }
        }
        return best;
    }
};

TEST_F(ShippedBalanceTest, HardIsNeverEasierThanEasy) {
    for (int32_t id : StoryAndWild()) {
        const StageConfig& s = Stage(id);
        const std::string what = "stage " + std::to_string(id);
        // Boss skill chance, enemy attack, enemy hit points.
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_GE(s.HardCoe().at(i), s.EasyCoe().at(i)) << what << " factor " << i;
        }
        // Waves are paired by position, so the counts must agree before HardEnemies is indexed
        // with the easy list's size.
        ASSERT_EQ(s.HardEnemies().size(), s.EasyEnemies().size()) << what;
        for (size_t w = 0; w < s.EasyEnemies().size(); ++w) {
            const EnemyConfig& easy = Wave(s.EasyEnemies()[w]);
            const EnemyConfig& hard = Wave(s.HardEnemies()[w]);
            const std::string wave = what + " wave " + std::to_string(w);
            // Fewer rest steps make a wave harder, so this comparison runs the other way from
            // those for factors and minions.
            EXPECT_LE(hard.RestSteps(), easy.RestSteps()) << wave;
            EXPECT_GE(hard.MinionNumber(), easy.MinionNumber()) << wave;
            // The vectors are compared whole, so the same bosses in another order would fail too.
            EXPECT_EQ(hard.BossPool(), easy.BossPool()) << wave;
        }
    }
}

TEST_F(ShippedBalanceTest, BothCampsShapeTheirWavesAlike) {
    // Pairs stages by their place in the run: 100 with 200, up to 105 with 205.
    for (int32_t place = 0; place <= 5; ++place) {
        const StageConfig& one = Stage(100 + place);
        const StageConfig& two = Stage(200 + place);
        for (bool hard : {false, true}) {
            // Both arms refer to lists held by the stage rows, so the reference binds without a
            // copy.
            const std::vector<int32_t>& a = hard ? one.HardEnemies() : one.EasyEnemies();
            const std::vector<int32_t>& b = hard ? two.HardEnemies() : two.EasyEnemies();
            const std::string what = "stages " + std::to_string(one.ID()) + " and " + std::to_string(two.ID()) +
                                     (hard ? " hard" : " easy");
            // Fatal, as the loop below uses a's size to index b. Outside a ForEachRow callback,
            // this ends the whole test.
            ASSERT_EQ(a.size(), b.size()) << what;
            for (size_t w = 0; w < a.size(); ++w) {
                EXPECT_EQ(Wave(a[w]).RestSteps(), Wave(b[w]).RestSteps()) << what << " wave " << w;
                EXPECT_EQ(Wave(a[w]).MinionNumber(), Wave(b[w]).MinionNumber()) << what << " wave " << w;
                // Only the number of leaders has to agree, so the camps may face different pieces.
                EXPECT_EQ(Wave(a[w]).BossPool().size(), Wave(b[w]).BossPool().size()) << what << " wave " << w;
            }
        }
    }
}

TEST_F(ShippedBalanceTest, RunsTightenFromTheirFirstStage) {
    // Gives the tightest wave of a list. Starting from INT32_MAX lets the first wave replace it,
    // and an empty list keeps that value.
    const auto fewestSteps = [](const std::vector<int32_t>& iWaves) {
        int32_t fewest = INT32_MAX;
        for (int32_t w : iWaves) fewest = std::min(fewest, Wave(w).RestSteps());
        return fewest;
    };
    const auto mostMinions = [](const std::vector<int32_t>& iWaves) {
        int32_t most = 0;
        for (int32_t w : iWaves) most = std::max(most, Wave(w).MinionNumber());
        return most;
    };
    // A story run's first stage is never its tightest: some later stage gives as few steps
    // and as many minions in a wave.
    for (int32_t first : {100, 200}) {
        for (bool hard : {false, true}) {
            // The lambda's plain auto result drops the reference, so each call returns a copy of
            // the list. The helpers use it within the same expression.
            const auto waves = [&](int32_t iID) { return hard ? Stage(iID).HardEnemies() : Stage(iID).EasyEnemies(); };
            int32_t laterFewest = INT32_MAX;
            int32_t laterMost = 0;
            // The five later stages are pooled, so the fewest steps and the most minions may come
            // from two different stages. If the first stage gives 8 steps and the later ones give
            // 9, 7 and 10, the minimum of 7 satisfies the check.
            for (int32_t id = first + 1; id <= first + 5; ++id) {
                laterFewest = std::min(laterFewest, fewestSteps(waves(id)));
                laterMost = std::max(laterMost, mostMinions(waves(id)));
            }
            const std::string what = "stage " + std::to_string(first) + (hard ? " hard" : " easy");
            EXPECT_GE(fewestSteps(waves(first)), laterFewest) << what;
            EXPECT_LE(mostMinions(waves(first)), laterMost) << what;
        }
    }
    // Wild stages only grow harder: the same wave of the next stage gives no more steps and
    // no fewer minions, and the factors never fall.
    for (int32_t id = 1001; StageConfigMgr::Instance().CheckStage(id); ++id) {
        // The loop starts at 1001 so that id - 1 is the first wild stage, which exists.
        const StageConfig& before = Stage(id - 1);
        const StageConfig& now = Stage(id);
        const std::string what = "wild stage " + std::to_string(id);
        // Only waves that both stages have are compared, which keeps the indexes in range and lets
        // neighbouring stages differ in length. The easy lists are not looked at here.
        for (size_t w = 0; w < std::min(before.HardEnemies().size(), now.HardEnemies().size()); ++w) {
            EXPECT_LE(Wave(now.HardEnemies()[w]).RestSteps(), Wave(before.HardEnemies()[w]).RestSteps())
                << what << " wave " << w;
            EXPECT_GE(Wave(now.HardEnemies()[w]).MinionNumber(), Wave(before.HardEnemies()[w]).MinionNumber())
                << what << " wave " << w;
        }
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_GE(now.HardCoe().at(i), before.HardCoe().at(i)) << what << " factor " << i;
        }
    }
}

TEST_F(ShippedBalanceTest, LeadersGrowAlongEachStoryRun) {
    for (int32_t first : {100, 200}) {
        for (bool hard : {false, true}) {
            // Starts again for each run and degree, so easy and hard are never compared with each
            // other.
            double before = 0.0;
            for (int32_t id = first; id <= first + 5; ++id) {
                const StageConfig& s = Stage(id);
                const double now = StrongestLeaderHP(hard ? s.HardEnemies() : s.EasyEnemies(),
                                                     hard ? s.HardCoe() : s.EasyCoe());
                // A stage without a leader of rank 4 or more gives 0 and is passed over, leaving
                // before at the last stage that had one. With 1200, 0 and 1500, the third is
                // compared with 1200. Equal strength is accepted.
                if (now > 0.0) {
                    EXPECT_GE(now, before) << "stage " << id << (hard ? " hard" : " easy");
                    before = now;
                }
            }
        }
    }
}

TEST_F(ShippedBalanceTest, BossesOutrankLeadersAndLeadersOutrankMinions) {
    // Holds pointers to the managers' own rows, which are not reloaded while the test runs. The
    // conditions below exclude each other by camp, so a piece lands in one group at most, and the
    // remaining pieces are left out.
    std::map<std::string, std::vector<const CharaConfig*>> groups;
    ForEachRow<CharaConfigMgr>([&](const CharaConfig& c) {
        const int camp = static_cast<int>(c.Camp());
        if (camp == 5) groups["bosses"].push_back(&c);
        if (camp == 4) groups["leaders"].push_back(&c);
        if (camp == 3 && c.Rank() == 3) groups["rank-3 enemies"].push_back(&c);
        if ((camp == 1 || camp == 2) && c.Rank() == 4) groups["rank-4 player pieces"].push_back(&c);
    });
    // Attack is widened before the multiplication so that the product is formed in 64 bits: 50000
    // times 50000 is 2.5 billion, more than an int32_t can hold.
    const auto power = [](const CharaConfig* iC) { return static_cast<int64_t>(iC->Atk()) * iC->HP(); };
    const auto attack = [](const CharaConfig* iC) { return static_cast<int64_t>(iC->Atk()); };
    const auto health = [](const CharaConfig* iC) { return static_cast<int64_t>(iC->HP()); };
    // stronger and weaker are keys into groups and must be spelt exactly as above. Indexing a map
    // with an unknown key creates an empty group, which the ASSERT_FALSE lines then report instead
    // of letting the case pass unchecked.
    const struct {
        const char* stronger;
        const char* weaker;
        const char* measure;
        // A plain function pointer. The unary plus in the table turns each lambda, which captures
        // nothing, into one.
        int64_t (*value)(const CharaConfig*);
    } cases[] = {
        {"bosses", "rank-4 player pieces", "attack x hit points", +power},
        {"bosses", "leaders", "attack", +attack},
        {"bosses", "leaders", "hit points", +health},
        {"bosses", "rank-3 enemies", "attack", +attack},
        {"leaders", "rank-3 enemies", "attack x hit points", +power},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(groups[c.stronger].empty()) << c.stronger;
        ASSERT_FALSE(groups[c.weaker].empty()) << c.weaker;
        for (const CharaConfig* strong : groups[c.stronger]) {
            // Each pair is compared, so the weakest member of the stronger group must beat the
            // strongest member of the weaker one. Equal values fail.
            for (const CharaConfig* weak : groups[c.weaker]) {
                EXPECT_GT(c.value(strong), c.value(weak))
                    << c.stronger << " " << strong->ID() << " against " << c.weaker << " " << weak->ID() << " by "
                    << c.measure;
            }
        }
    }
}

TEST_F(ShippedBalanceTest, TheRidersAreTheSwiftestOfTheirRank) {
    // The camp-1 knight line is described as swift riders.
    for (int32_t rank = 1; rank <= 5; ++rank) {
        // Builds the id from camp 1, the rank and class 4: rank 3 gives 134, which is compared
        // with 130, 131 and 132.
        const int32_t knight = 100 + rank * 10 + 4;
        for (int32_t type = 0; type <= 3; ++type) {
            const int32_t other = 100 + rank * 10 + type;
            if (type == 3) continue;  // the cutpurse is described as faster still
            EXPECT_GT(Chara(knight).Spd(), Chara(other).Spd()) << knight << " against " << other;
        }
    }
}

TEST_F(ShippedBalanceTest, CampTwoFightsTheLivingNotItsOwnDead) {
    // Camp 2 commands the dead: its story waves are the Rose and the living of the marshes.
    const std::set<int32_t> undead = {310, 311, 312, 313, 314, 320, 321, 322, 323, 324,
                                      330, 331, 332, 333, 334, 339};
    for (int32_t id = 200; id <= 205; ++id) {
        // Covers both degrees, and the loop inside covers both the boss and the minion pool, so a
        // listed piece is caught wherever a wave may draw it from.
        for (const auto* waves : {&Stage(id).EasyEnemies(), &Stage(id).HardEnemies()}) {
            for (int32_t wave : *waves) {
                for (const auto* pool : {&Wave(wave).BossPool(), &Wave(wave).MinionPool()}) {
                    for (int32_t piece : *pool) {
                        EXPECT_EQ(undead.count(piece), 0u) << "stage " << id << " wave " << wave << " piece " << piece;
                    }
                }
            }
        }
    }
}

// A new record's steps alone seldom beat the first role-playing horde: what its first few
// purchases bring is what makes that stage winnable (bench_balance measures it), so the
// effects keep at least these strengths. That the pool effects leave a kind to draw from is
// the engine's own check (RpgShippedTest).
TEST_F(ShippedBalanceTest, RolePlayingEffectsOutweighTheirPrice) {
    // Taken from the record a new player gets, so the floor for effect 5 follows it: a start of 50
    // steps would demand at least 100 more.
    const int32_t steps = static_cast<int32_t>(UserManager::NewPlayerRecord("").rpg_data().step_ct());
    // Counts the rank-1 rows, one for each kind. With three kinds, effect 2 would have to remove
    // at least two.
    const int32_t resourceKinds = static_cast<int32_t>(ResourceConfigMgr::Instance().GetAll(1).size());
    const RPGEftConfigMgr& effects = RPGEftConfigMgr::Instance();
    // Reads an effect's strength from its first parameter. An empty list counts as 0, because
    // front() on an empty vector is undefined, and 0 then misses a positive floor and is reported.
    const auto para = [&](int32_t iID) {
        const std::vector<int32_t>& paras = effects.Get(iID).Paras();
        return paras.empty() ? 0 : paras.front();
    };
    // atLeast is a lower bound, so an effect can be made stronger without touching this table.
    // what serves only the failure message.
    const struct {
        int32_t id;
        const char* what;
        int32_t atLeast;
    } floors[] = {
        // The engine keeps three character kinds in the pool.
        {1, "character kinds removed", 2},
        {2, "resource kinds removed", resourceKinds - 1},
        {3, "extra pieces per move", 6},
        {4, "extra pieces per merge", 6},
        {5, "steps added", 2 * steps},
        {6, "times the remaining steps added", 1},
    };
    for (const auto& f : floors) {
        // Checked before para fetches the row, so that a missing effect is reported by its
        // description.
        ASSERT_TRUE(effects.Contains(f.id)) << f.what;
        EXPECT_GE(para(f.id), f.atLeast) << "effect " << f.id << ", " << f.what;
    }
}

TEST_F(ShippedContentTest, PiecesChainToExistingRows) {
    ForEachRow<CharaConfigMgr>([](const CharaConfig& c) {
        const std::string what = "character " + std::to_string(c.ID());
        // -1 marks a character without a next rank, so there is no row to look for. SourceID has
        // no such exception and must always name a row.
        if (c.NextID() != -1) {
            EXPECT_TRUE(CharaConfigMgr::Instance().Contains(c.NextID())) << what;
        }
        EXPECT_TRUE(CharaConfigMgr::Instance().Contains(c.SourceID())) << what;
        ExpectAll<SkillConfigMgr>(c.ASkls(), what);
    });
    // The two playable camps have every class at every rank, each rank merging into the next.
    for (int32_t camp : {1, 2}) {
        for (int32_t type = 0; type <= 4; ++type) {
            for (int32_t rank = 1; rank <= 5; ++rank) {
                // Camp 2, rank 3 and class 4 give 234, whose next rank must be ten higher, 244. At
                // rank 5 the chain ends with -1.
                const int32_t id = camp * 100 + rank * 10 + type;
                ASSERT_TRUE(CharaConfigMgr::Instance().Contains(id)) << id;
                EXPECT_EQ(CharaConfigMgr::Instance().Get(id).NextID(), rank < 5 ? id + 10 : -1) << id;
            }
        }
    }
    ForEachRow<ResourceConfigMgr>([](const ResourceConfig& r) {
        const std::string what = "resource " + std::to_string(r.ID());
        // Unlike characters, resources get no exception for -1 here: each row's next id must
        // exist.
        EXPECT_TRUE(ResourceConfigMgr::Instance().Contains(r.NextID())) << what;
        EXPECT_TRUE(ResourceConfigMgr::Instance().Contains(r.SourceID())) << what;
        // GetRank2 depends on this row and throws MissingIdError when it is absent.
        if (r.Rank() == 1) {
            EXPECT_TRUE(ResourceConfigMgr::Instance().Contains(r.ID() + 1)) << what;
        }
    });
}

TEST_F(ShippedContentTest, ScenesAndCardsNameExistingRows) {
    ForEachRow<DramaConfigMgr>([](const DramaConfig& d) {
        const std::string what = "scene " + std::to_string(d.ID());
        EXPECT_FALSE(d.Chats().empty()) << what;
        ExpectAll<ChatConfigMgr>(d.Chats(), what);
        // 0 means that the scene excludes no other, so it is not looked up.
        if (d.MutualExclusionStroy() != 0) {
            EXPECT_TRUE(DramaConfigMgr::Instance().Contains(d.MutualExclusionStroy())) << what;
        }
    });
    ForEachRow<BuffConfigMgr>([](const BuffConfig& b) {
        const std::string what = "buff " + std::to_string(b.ID());
        ExpectAll<CharaConfigMgr>(b.Related(), what);
        ExpectAll<BuffConfigMgr>(b.MutualExclusion(), what);
        for (int32_t keyword : b.Keywords()) {
            // A keyword needs two texts, its own and an explanation 100 ids higher: keyword 3
            // needs texts 3 and 103. New keywords must keep that distance.
            EXPECT_TRUE(LanguageConfigMgr::Instance().Contains(keyword)) << what;
            EXPECT_TRUE(LanguageConfigMgr::Instance().Contains(keyword + 100)) << what << " keyword explanation";
        }
    });
    ForEachRow<SkillConfigMgr>([](const SkillConfig& s) {
        ExpectAll<SkillConfigMgr>(s.MutualExclusion(), "skill " + std::to_string(s.ID()));
    });
    // The demolish card is looked up directly.
    EXPECT_TRUE(BuildingConfigMgr::Instance().Contains(1));
}

// One spelling for the whole English column: American.
TEST_F(ShippedContentTest, EnglishSpellingIsAmerican) {
    // The boundaries at both ends limit matches to whole words, and the endings are listed word by
    // word: "colours" and "armoured" are caught through theirs. Case is ignored, so a word at the
    // start of a sentence counts too. The expression is built once and shared by the walk over the
    // rows.
    const std::regex british(
        R"(\b(defence|armour(ed|s)?|colour(s|ed)?|favour|honour|valour|vigour|judgement|towards|centre|metre|grey|travelled|dearer)\b)",
        std::regex::icase);
    ForEachRow<LanguageConfigMgr>([&](const LanguageConfig& row) {
        EXPECT_FALSE(std::regex_search(row.English(), british)) << "text " << row.ID() << ": " << row.English();
    });
}

// A concept keeps its word in every language: wherever the Chinese text names it, each other
// column names it with its own term (steps are never "moves" in Russian, supply cards are never
// plain "cards", and so on).
TEST_F(ShippedContentTest, EachConceptKeepsOneTermPerLanguage) {
    struct Term {
        const char* name;
        std::string anchor;                       // the Chinese word
        std::vector<std::string> notTheConcept;   // Chinese words that contain the anchor
        // One of a column's words is enough, which allows for inflected stems and synonyms. A
        // column left out of the map is not checked, and none of the terms below lists tw.
        std::map<Column, std::vector<std::string>> words;
        bool storyToo = true;                     // off: dialogue may speak of merging ranks in its own words
    };
    const std::vector<Term> terms = {
        {"step", "步", {"步兵", "暗影步"},
         {{kEn, {"step"}}, {kJa, {"歩"}}, {kRu, {"шаг", "Шаг"}}, {kEs, {"paso"}}, {kPt, {"passo"}},
          {kDe, {"schritt"}}, {kFr, {"pas"}}}},
        {"blessing", "祝福", {},
         {{kEn, {"bless"}}, {kJa, {"祝福"}}, {kRu, {"благослов", "Благослов"}}, {kEs, {"bendi"}},
          {kPt, {"bênç", "abenç"}}, {kDe, {"segen", "segn"}}, {kFr, {"bénédiction", "bénit"}}}},
        {"supply card", "补给卡", {},
         {{kEn, {"supply card"}}, {kJa, {"補給カード"}}, {kRu, {"карты припасов", "карт припасов"}},
          {kEs, {"cartas de suministro"}}, {kPt, {"cartas de suprimento"}}, {kDe, {"vorratskarte"}},
          {kFr, {"cartes de ravitaillement"}}}},
        {"rank", "阶", {"阶段"},
         {{kEn, {"rank"}}, {kJa, {"ランク"}}, {kRu, {"ранг", "Ранг"}}, {kEs, {"rango"}}, {kPt, {"nível", "Nível"}},
          {kDe, {"rang"}}, {kFr, {"rang"}}}},
        {"cell", "格", {"价格"},
         {{kEn, {"cell"}}, {kJa, {"マス"}}, {kRu, {"клет"}}, {kEs, {"casilla"}}, {kPt, {"casa"}}, {kDe, {"feld"}},
          {kFr, {"case"}}}},
        {"piece", "棋子", {},
         {{kEn, {"piece"}}, {kJa, {"駒"}}, {kRu, {"фиш", "Фиш"}}, {kEs, {"pieza"}}, {kPt, {"peça", "Peça"}},
          {kDe, {"stein"}}, {kFr, {"pièce", "Pièce"}}}},
        {"resource", "资源", {},
         {{kEn, {"resource"}}, {kJa, {"資源"}}, {kRu, {"ресурс", "Ресурс"}}, {kEs, {"recurso"}}, {kPt, {"recurso"}},
          {kDe, {"ressource"}}, {kFr, {"ressource"}}}},
        {"armor", "护甲", {},
         {{kEn, {"armor"}}, {kJa, {"装甲", "鎧"}}, {kRu, {"брон", "Брон"}}, {kEs, {"armadura"}},
          {kPt, {"armadura"}}, {kDe, {"rüstung"}}, {kFr, {"armure"}}}},
        {"stealth", "潜行", {},
         {{kEn, {"stealth"}}, {kJa, {"隠密"}}, {kRu, {"скры", "Скры"}}, {kEs, {"sigilo"}}, {kPt, {"furtiv"}},
          {kDe, {"tarn"}}, {kFr, {"camoufl"}}}},
        {"merge", "合并", {},
         {{kEn, {"merg"}}, {kJa, {"合成"}}, {kRu, {"сли", "Сли", "соедин", "Соедин"}}, {kEs, {"fusi"}},
          {kPt, {"fund", "fusão", "fusões"}}, {kDe, {"verschm", "fusion"}}, {kFr, {"fusion"}}},
         false},
    };
    // The units after the career panel's numbers: their labels name the concept, and a unit that
    // named it again would have to agree with every number.
    const std::set<int32_t> units{148, 149, 150, 151};
    // Goes through the texts and, for each term whose Chinese word is present, demands the
    // matching word in the listed columns. The test runs one way only: a translation may use a
    // term that the Chinese lacks.
    ForEachRow<LanguageConfigMgr>([&](const LanguageConfig& row) {
        const auto texts = Columns(row);
        if (units.count(row.ID()) != 0) {
            return;
        }
        for (const Term& term : terms) {
            // Texts from 11000 up are treated as dialogue. Of the terms above, only "merge" turns
            // storyToo off and skips them.
            if (!term.storyToo && row.ID() >= 11000) {
                continue;
            }
            // A fresh copy for each term, because the erasing below must affect neither the table
            // nor the next term's search.
            std::string zh = row.SChinese();
            for (const std::string& other : term.notTheConcept) {
                // Cuts out words that contain the anchor but mean something else, searching again
                // from the start after each cut until none is left. A text with only "步兵" then no
                // longer asks for a step, while one that also has "步" by itself still does.
                for (size_t at; (at = zh.find(other)) != std::string::npos;) {
                    zh.erase(at, other.size());
                }
            }
            if (zh.find(term.anchor) == std::string::npos) {
                continue;
            }
            for (const auto& [column, words] : term.words) {
                EXPECT_TRUE(ContainsAny(*texts[column], words))
                    << term.name << " in text " << row.ID() << " (" << kColumnNames[column] << "): " << *texts[column];
            }
        }
    });
}

// A count filled into a text must read right for every value: "up to 1 time" and "up to 3 time"
// cannot both be right, so counts stand where no noun has to agree with them.
TEST_F(ShippedContentTest, CountsNeedNoAgreeingNoun) {
    // Each pattern looks for a mark followed directly by a noun, so "{0} piece" is caught and
    // "pieces: {0}" passes. The boundary at the end of the English pattern lets "{0} pieces"
    // through. The Russian pattern has no such end, so it also catches longer forms that begin
    // with a listed stem.
    const std::map<Column, std::regex> singular = {
        {kEn, std::regex(R"(\{\d+\} (more )?(time|ally|enemy|piece|kind|rank|step|cell|priest)\b)")},
        {kEs, std::regex(R"(\{\d+\} (vez|aliado|enemigo|pieza|tipo|rango|paso)\b)")},
        {kPt, std::regex(R"(\{\d+\} (vez|aliado|inimigo|peça|tipo|nível|passo)\b)")},
        {kDe, std::regex(R"(\{\d+\} (weitere )?(Feind|Stein|Art|Rang|Verbündete)\b)")},
        {kFr, std::regex(R"(\{\d+\} (ennemi|allié|pièce|type|rang) )")},
        {kRu, std::regex(R"(\{\d+\} (раз|вид|фишк|врага|союзник|ранг|ход))")},
    };
    ForEachRow<LanguageConfigMgr>([&](const LanguageConfig& row) {
        const auto texts = Columns(row);
        for (const auto& [column, pattern] : singular) {
            EXPECT_FALSE(std::regex_search(*texts[column], pattern))
                << "text " << row.ID() << " (" << kColumnNames[column] << "): " << *texts[column];
        }
    });
    // Russian counts steps and moves in shapes no numeral bends: never "ходов".
    ForEachRow<LanguageConfigMgr>([&](const LanguageConfig& row) {
        // Searches the whole text, so the form is refused anywhere and not just after a mark.
        EXPECT_EQ(row.EYu().find("ходов"), std::string::npos) << "text " << row.ID() << ": " << row.EYu();
    });
}

// The dialogue panel shows portraits, not names: whoever speaks is named in the lines. The scenes
// the menu opens by id are each the first a player may see of their speakers.
TEST_F(ShippedContentTest, ScenesNameTheirSpeakers) {
    // Names and lines are compared as text, so both have to be read in the same language.
    GameParameter::Instance().playerData.set_language(proto::SL_English);
    std::set<std::string> speakers;
    std::string everyLine;
    ForEachRow<ChatConfigMgr>([&](const ChatConfig& chat) {
        speakers.insert(chat.Name());
        // The line break keeps a name from appearing by chance where one line ends and the next
        // begins.
        everyLine += chat.Content() + "\n";
    });
    // Across the whole game it is enough that a speaker is named once, in any scene and by anyone.
    // The search is case-sensitive, unlike the term checks above.
    for (const std::string& speaker : speakers) {
        EXPECT_NE(everyLine.find(speaker), std::string::npos) << speaker << " is never named";
    }
    // These scenes face the stricter rule: the name must occur within the scene's own lines. The
    // lines are gathered first, so a speaker may be named after first speaking.
    for (int32_t sceneId : {1, 2, 3, 4, 227, 228, 229}) {
        const DramaConfig& scene = DramaConfigMgr::Instance().Get(sceneId);
        std::string lines;
        for (int32_t chatId : scene.Chats()) {
            lines += ChatConfigMgr::Instance().Get(chatId).Content() + "\n";
        }
        for (int32_t chatId : scene.Chats()) {
            const std::string& speaker = ChatConfigMgr::Instance().Get(chatId).Name();
            EXPECT_NE(lines.find(speaker), std::string::npos) << "scene " << sceneId << " does not name " << speaker;
        }
    }
}

// What a scene tells the player to use must be in the stage where it plays: a stage's own scenes,
// and the defeat scenes (drawn at random on any stage of their camp) for the camp's first stage.
TEST_F(ShippedContentTest, ScenesOnlyNameWhatTheirStagesOffer) {
    GameParameter::Instance().playerData.set_language(proto::SL_English);
    // Collects the words for what the stage does not offer, then looks for each of them in every
    // line of the given scenes.
    auto check = [](int32_t iStageId, const std::vector<int32_t>& iScenes) {
        const StageConfig& stage = StageConfigMgr::Instance().Get(iStageId);
        std::vector<std::string> missing;
        std::set<Velmont::RsrcType> kinds;
        for (int32_t id : stage.Resources()) {
            kinds.insert(ResourceConfigMgr::Instance().Get(id).Type());
        }
        if (!kinds.count(Velmont::RsrcType::Gold)) missing.push_back("gold");
        if (!kinds.count(Velmont::RsrcType::Wood)) missing.push_back("wood");
        // A stage without iron rules out two words, so its scenes may not speak of a blessing
        // either.
        if (!kinds.count(Velmont::RsrcType::Iron)) {
            missing.insert(missing.end(), {"iron", "blessing"});
        }
        const auto& offered = stage.Buildings();
        ForEachRow<BuildingConfigMgr>([&](const BuildingConfig& b) {
            // Only buildings from 100 up count, which leaves out the demolish card with id 1.
            if (b.ID() >= 100 && std::find(offered.begin(), offered.end(), b.ID()) == offered.end()) {
                const std::string name = Lower(b.Name());
                // For a name without a space, rfind gives npos, and adding one wraps round to 0,
                // so the whole name is kept.
                missing.push_back(name.substr(name.rfind(' ') + 1));  // "moon totem" -> "totem"
            }
        });
        for (int32_t sceneId : iScenes) {
            for (int32_t chatId : DramaConfigMgr::Instance().Get(sceneId).Chats()) {
                const std::string line = ChatConfigMgr::Instance().Get(chatId).Content();
                for (const std::string& word : missing) {
                    // Matches inside longer words as well, so "golden" counts as naming gold on a
                    // stage without it.
                    EXPECT_EQ(Lower(line).find(word), std::string::npos)
                        << "scene " << sceneId << " on stage " << iStageId << " names " << word << ": " << line;
                }
            }
        }
    };
    // Both story lists of a stage are held against that same stage.
    ForEachRow<StageConfigMgr>([&](const StageConfig& stage) {
        check(stage.ID(), stage.Story());
        check(stage.ID(), stage.SecStory());
    });
    // Scenes 20 to 24 go with stage 100 and 10 to 14 with stage 200, so the scene numbers do not
    // follow the camp's digit.
    check(100, {20, 21, 22, 23, 24});
    check(200, {10, 11, 12, 13, 14});
}

}  // namespace
