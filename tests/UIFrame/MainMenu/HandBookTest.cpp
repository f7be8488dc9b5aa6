// The shipped handbook over the shipped tables: every tab and its list, the tab highlight rules,
// entries filled from their rows (properties, prices, skills, exclusivity, card pictures, marks in
// colour), the language switch with the handbook open, and pictures in three scripts.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Config/BuffConfig.h"
#include "Config/BuffConfigMgr.h"
#include "Config/BuildingConfig.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/ResourceConfig.h"
#include "Config/ResourceConfigMgr.h"
#include "Config/SkillConfigMgr.h"
#include "Config/SupplyConfig.h"
#include "Config/SupplyConfigMgr.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/App/App.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Input/Input.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Text/Utf8.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Picture.h"
#include "Platform/UI/Sprite.h"
#include "ScreenFixture.h"
#include "UIFrame/Common/BtnBaseCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/MainMenu/Ctrler/HandBookCtrler.h"
#include "UIFrame/MainMenu/Object/HandBookObj.h"

namespace {

namespace fs = std::filesystem;
namespace Cmn = Velmont::CmnFuncForUI;

// A power of two, so the step is exact in a float and adding up frames brings in no rounding
// error.
constexpr float kFrame = 1.0f / 64.0f;
// A scene holding just the handbook under a canvas, opened, as the menu scene holds it.
constexpr const char* kBookScene = "HandBookOnly";

// SetUp registers a scene and Open loads it, which is what fills book and panel. The other member
// helpers go through those two pointers, so a test calls Open before Tab, Click or ShownLists.
class HandBookTest : public UITest::ScreenFixture {
protected:
    // Registers how the scene is built and loads nothing yet, so a test can still change the
    // record's language before Open, as the drawing test does.
    void SetUp() override {
        StartApp(1080, 2160, kFrame, Tables::Shipped);
        // Fixes the language a test starts from. The language test takes its first set of texts as
        // the English one and compares the Russian set with it.
        Record().set_language(proto::SL_English);
        Platform::SceneManager::RegisterScene(kBookScene, [](Platform::Scene&) {
            Platform::GameObject* book =
                Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/MainMenu/HandBook"), MakeCanvas());
            // The panel is opened while the scene is being built, so the handbook is already open
            // when Open goes looking for it.
            book->GetComponent<HandBookCtrler>()->OpenPanel();
        });
    }

    // (Re)loads the scene and finds the handbook in it.
    void Open() {
        Platform::SceneManager::LoadScene(kBookScene);
        Frames(2);
        // Drops the pointer from the scene loaded before. Otherwise a failed search on a second
        // Open would leave the old value and pass the assert below.
        book = nullptr;
        for (Platform::GameObject* root : Platform::SceneManager::Current().Roots()) {
            // The true argument makes the search take hidden objects too, so a handbook that
            // failed to open is still found and is then reported by the ActiveInHierarchy check.
            if (auto* found = root->GetComponentInChildren<HandBookCtrler>(true)) book = found;
        }
        // This assert is about book, so errors may well be empty when it fails and front() needs
        // the guard. The tests' closing checks stream errors.front() without one, because their
        // message is evaluated just when errors is not empty.
        ASSERT_NE(book, nullptr) << (errors.empty() ? std::string() : errors.front());
        panel = book->GetGameObject();
        ASSERT_TRUE(panel->ActiveInHierarchy());
    }

    // Finds a tab by its name under the panel. A missing name is recorded as a test failure and
    // gives null.
    BtnBaseCtrler* Tab(const std::string& iName) const {
        Platform::GameObject* tab = panel->Find(iName);
        EXPECT_NE(tab, nullptr) << iName;
        return tab != nullptr ? tab->GetComponent<BtnBaseCtrler>() : nullptr;
    }
    // Presses a tab through the input system instead of calling its handler, so the tab has to be
    // on screen at that moment. The press lands on the tab's position, which is where its pivot
    // lies. The frame between down and up lets the press be handled before the release.
    void Click(const std::string& iTab) {
        const Platform::Vec2 at = Tab(iTab)->GetRect().Position().XY();
        Platform::Input::InjectDown(at);
        Frames(1);
        Platform::Input::InjectUp(at);
        Frames(2);
    }
    // A tab swaps two pictures: BGImg when lit, BtnImg when not. Lit and Unlit each check both, so
    // a tab showing both pictures or neither satisfies neither test. For that reason the tests ask
    // for Unlit instead of negating Lit.
    static bool Lit(const BtnBaseCtrler* iTab) { return iTab->BGImg->Enabled() && !iTab->BtnImg->Enabled(); }
    static bool Unlit(const BtnBaseCtrler* iTab) { return !iTab->BGImg->Enabled() && iTab->BtnImg->Enabled(); }
    // Takes hidden entries as well, so a list can be read while another tab is shown.
    static std::vector<HandBookObj*> Entries(const Platform::Handle<Platform::GameObject>& iList) {
        return iList->GetComponentsInChildren<HandBookObj>(true);
    }
    // The order is fixed, and ShownLists keeps it.
    std::vector<Platform::GameObject*> Lists() const {
        return {book->BKCharaList.Get(), book->DGCharaList.Get(), book->RsrcList.Get(), book->SupplyList.Get(),
                book->BuildingList.Get(), book->EffectList.Get(), book->BeastList.Get(), book->BossList.Get()};
    }
    // Comparing this result with a vector of one list proves two things at once: that list is
    // shown, and the other seven are hidden.
    std::vector<Platform::GameObject*> ShownLists() const {
        std::vector<Platform::GameObject*> shown;
        for (Platform::GameObject* list : Lists()) {
            if (list->ActiveSelf()) shown.push_back(list);
        }
        return shown;
    }
    static std::string SpritePath(const Platform::Handle<Platform::Image>& iImage) {
        return iImage->GetSprite() ? iImage->GetSprite()->Name() : "";
    }
    static Platform::SpritePtr Sprite(const std::string& iPath) {
        return Platform::Resources::Load<Platform::Sprite>(iPath);
    }

    // Both pointers are set by Open and belong to the loaded scene, not to the fixture. Another
    // Open replaces the scene, so pointers taken from the earlier one must not be used after it.
    HandBookCtrler* book = nullptr;
    Platform::GameObject* panel = nullptr;
};

// Checks the state before any press. The sizes set here, 248 by 75 for a lit tab and 236 by 55 for
// an unlit one, are those the later tests see tabs change between.
TEST_F(HandBookTest, OpeningShowsTheFirstCampWithTheCharactersTabLit) {
    Open();
    EXPECT_EQ(ShownLists(), std::vector<Platform::GameObject*>{book->BKCharaList.Get()});
    EXPECT_EQ(book->onShowList.Get(), book->BKCharaList.Get());
    EXPECT_TRUE(Lit(Tab("BtnChara")));
    EXPECT_EQ(Tab("BtnChara")->GetRect().Size(), (Platform::Vec2{248.0f, 75.0f}));
    for (const char* name : {"BtnRsrc", "BtnSupply", "BtnBuilding", "BtnEffect", "BtnBeast", "BtnBoss"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Unlit(Tab(name)));
        EXPECT_EQ(Tab(name)->GetRect().Size(), (Platform::Vec2{236.0f, 55.0f}));
    }
    // The camp tabs are wider than the small size, so lit or not they keep it.
    EXPECT_TRUE(Lit(Tab("BtnBK")));
    EXPECT_TRUE(Unlit(Tab("BtnDG")));
    for (const char* name : {"BtnBK", "BtnDG"}) EXPECT_EQ(Tab(name)->GetRect().Size(), (Platform::Vec2{300.0f, 55.0f}));
    // The camp tabs belong to the characters tab, so they are up from the start; the test of the
    // camp tabs sees them go when another tab is pressed.
    EXPECT_TRUE(Tab("BtnBK")->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Tab("BtnDG")->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Presses each tab in turn and compares the names in its list, in order, with the rows the config
// managers return.
TEST_F(HandBookTest, EveryTabListsTheRowsOfItsTable) {
    const CharaConfigMgr& charas = CharaConfigMgr::Instance();
    // A generic lambda, because the managers return pointers to different row types that share a
    // Name method.
    auto names = [](const auto& iRows) {
        std::vector<std::string> out;
        for (const auto* row : iRows) out.push_back(row->Name());
        return out;
    };
    struct TabCase {
        const char* tab;
        // A function instead of a pointer, because the cases are built before Open, when book is
        // still null. It is called with the controller once the handbook exists.
        std::function<Platform::GameObject*(const HandBookCtrler&)> list;
        std::vector<std::string> names;
    };
    // The supply tab comes first so that the press leading to BtnBK starts from a different list;
    // the handbook already opens on the BK list.
    const std::vector<TabCase> cases{
        {"BtnSupply", [](const HandBookCtrler& b) { return b.SupplyList.Get(); },
         names(SupplyConfigMgr::Instance().GetByCount(99))},
        {"BtnBK", [](const HandBookCtrler& b) { return b.BKCharaList.Get(); },
         names(charas.GetByCamp(proto::Cp_BloodyKnight, 3))},
        {"BtnDG", [](const HandBookCtrler& b) { return b.DGCharaList.Get(); },
         names(charas.GetByCamp(proto::Cp_GodOfDeath, 3))},
        {"BtnRsrc", [](const HandBookCtrler& b) { return b.RsrcList.Get(); },
         names(ResourceConfigMgr::Instance().GetAll(5))},
        {"BtnBuilding", [](const HandBookCtrler& b) { return b.BuildingList.Get(); },
         names(BuildingConfigMgr::Instance().GetAll())},
        {"BtnEffect", [](const HandBookCtrler& b) { return b.EffectList.Get(); },
         names(BuffConfigMgr::Instance().GetAll())},
        {"BtnBeast", [](const HandBookCtrler& b) { return b.BeastList.Get(); },
         names(charas.GetByCamp(proto::Cp_NormalNpc, 3))},
        {"BtnBoss", [](const HandBookCtrler& b) { return b.BossList.Get(); }, names(charas.GetAllBosses())},
        // The characters tab goes on to its first camp.
        {"BtnChara", [](const HandBookCtrler& b) { return b.BKCharaList.Get(); },
         names(charas.GetByCamp(proto::Cp_BloodyKnight, 3))},
    };
    Open();
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.tab);
        // The camp tabs are hidden while a tab outside the characters is lit, so BtnChara is
        // pressed first to bring them up. That press already shows the BK list, so in the BtnBK
        // case the second press has to leave it as it is.
        if (std::string(c.tab) == "BtnBK" || std::string(c.tab) == "BtnDG") Click("BtnChara");
        Click(c.tab);
        Platform::GameObject* expected = c.list(*book);
        EXPECT_EQ(ShownLists(), std::vector<Platform::GameObject*>{expected});
        std::vector<std::string> shown;
        for (HandBookObj* entry : expected->GetComponentsInChildren<HandBookObj>(true)) {
            shown.push_back(entry->ObjName->GetText());
        }
        EXPECT_EQ(shown, c.names);
        // Two empty lists would compare equal above, so the expected names must not be empty.
        EXPECT_FALSE(c.names.empty());
    }
    // The row counts of the shipped tables, as a reader counts them.
    EXPECT_EQ(Entries(book->BKCharaList).size(), 15u);
    // These numbers are written out because the comparison above would still hold if a manager and
    // the handbook lost the same rows. The last press left the BK list shown, so the lists from
    // here on are read while hidden.
    EXPECT_EQ(Entries(book->RsrcList).size(), 15u);
    EXPECT_EQ(Entries(book->SupplyList).size(), 8u);
    EXPECT_EQ(Entries(book->BuildingList).size(), 14u);
    EXPECT_EQ(Entries(book->EffectList).size(), 78u);
    EXPECT_EQ(Entries(book->BossList).size(), 8u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The characters tab acts as a parent of the two camp tabs: pressing a camp moves the light
// between BK and DG while the parent stays lit and large. Pressing any tab used here outside that
// group puts out all three.
TEST_F(HandBookTest, TheCharactersTabStaysLitWhileItsCampTabsAreUsed) {
    Open();
    BtnBaseCtrler* chara = Tab("BtnChara");
    BtnBaseCtrler* bk = Tab("BtnBK");
    BtnBaseCtrler* dg = Tab("BtnDG");
    BtnBaseCtrler* supply = Tab("BtnSupply");
    const Platform::Vec2 big{248.0f, 75.0f};
    const Platform::Vec2 small{236.0f, 55.0f};

    Click("BtnDG");
    EXPECT_EQ(ShownLists(), std::vector<Platform::GameObject*>{book->DGCharaList.Get()});
    EXPECT_TRUE(Lit(chara) && Lit(dg) && Unlit(bk));
    EXPECT_EQ(chara->GetRect().Size(), big);

    Click("BtnSupply");
    EXPECT_EQ(ShownLists(), std::vector<Platform::GameObject*>{book->SupplyList.Get()});
    // Hidden, not just unlit: the camp tabs leave the row when the characters tab loses its light.
    EXPECT_FALSE(bk->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(dg->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Unlit(chara) && Unlit(dg) && Lit(supply));
    EXPECT_EQ(chara->GetRect().Size(), small) << "the characters tab shrinks back";
    EXPECT_EQ(supply->GetRect().Size(), big);

    Click("BtnChara");
    // DG was the camp shown last, yet the characters tab comes back to BK. The choice of camp is
    // not remembered.
    EXPECT_EQ(ShownLists(), std::vector<Platform::GameObject*>{book->BKCharaList.Get()});
    EXPECT_TRUE(Lit(chara) && Lit(bk) && Unlit(dg) && Unlit(supply));
    EXPECT_TRUE(bk->GetGameObject()->ActiveSelf() && dg->GetGameObject()->ActiveSelf());
    EXPECT_EQ(supply->GetRect().Size(), small);

    // The shown tab pressed again stays as it is.
    Click("BtnBK");
    EXPECT_EQ(ShownLists(), std::vector<Platform::GameObject*>{book->BKCharaList.Get()});
    EXPECT_TRUE(Lit(chara) && Lit(bk));
    EXPECT_EQ(chara->GetRect().Size(), big);

    // A tab of the small size grows when lit and shrinks back, wherever it is pressed from.
    Click("BtnBoss");
    Click("BtnRsrc");
    EXPECT_EQ(Tab("BtnBoss")->GetRect().Size(), small);
    EXPECT_EQ(Tab("BtnRsrc")->GetRect().Size(), big);
    EXPECT_TRUE(Unlit(Tab("BtnBoss")) && Lit(Tab("BtnRsrc")) && Unlit(chara));
}

// Compares filled entries with their rows for three kinds of list: characters, resources and
// chiefs. The three share one entry type and differ in which of its fields are filled or hidden.
TEST_F(HandBookTest, PieceEntriesShowTheirPropertiesAndPictures) {
    Open();
    // Returns the first entry showing the name. When there is none it records a failure and
    // returns null, so callers assert on the result before using it.
    auto entryOf = [](const Platform::Handle<Platform::GameObject>& iList, const std::string& iName) -> HandBookObj* {
        for (HandBookObj* entry : Entries(iList)) {
            if (entry->ObjName->GetText() == iName) return entry;
        }
        ADD_FAILURE() << "no entry " << iName;
        return nullptr;
    };
    const std::string perSec = Cmn::GetGameString(108);
    // Speeds in thousandths with one decimal, rounded half away from zero.
    struct CharaCase {
        int id;
        std::vector<std::string> properties;
    };
    // The speed is the last of the four values, followed by the per-second text. Rounded as said
    // above, a speed of 1050 to 1149 thousandths reads 1.1.
    for (const CharaCase& c : std::vector<CharaCase>{{112, {"1", "14", "85", "1.1" + perSec}},
                                                     {114, {"1", "13", "140", "1.2" + perSec}},
                                                     {122, {"2", "42", "255", "1.2" + perSec}},
                                                     {123, {"2", "48", "225", "1.4" + perSec}}}) {
        SCOPED_TRACE(c.id);
        const CharaConfig& row = CharaConfigMgr::Instance().Get(c.id);
        // Ties the numbers written here to the shipped table: if the row's attack is changed, the
        // test stops here and points at the data instead of the handbook.
        ASSERT_EQ(std::to_string(row.Atk()), c.properties[1]);
        HandBookObj* entry = entryOf(book->BKCharaList, row.Name());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->ObjImg->GetSprite(), Sprite("UI/Chess/Chara/" + std::to_string(c.id)));
        EXPECT_EQ(entry->ObjDes->GetText(), row.Des());
        // Checked with an assert because the loop below indexes four properties.
        ASSERT_EQ(entry->Property.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(entry->Property[i]->GetText(), c.properties[i]) << i;
            // Each value sits inside a row object, its parent, and it is that parent which is
            // switched off for a property the entry does not have.
            EXPECT_TRUE(entry->Property[i]->GetGameObject()->Parent()->ActiveSelf());
        }
    }

    // A resource: its rank before the description, and the rank row alone.
    const ResourceConfig& wood = ResourceConfigMgr::Instance().Get(212);
    HandBookObj* resource = entryOf(book->RsrcList, wood.Name());
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->ObjImg->GetSprite(), Sprite("UI/Chess/Rsrc/212"));
    // The description is joined from string 104, the rank, a line break and the row's own text, so
    // the rank appears here as well as in Property[0].
    EXPECT_EQ(resource->ObjDes->GetText(), Cmn::GetGameString(104) + "3\n" + wood.Des());
    EXPECT_EQ(resource->Property[0]->GetText(), "3");
    EXPECT_TRUE(resource->Property[0]->GetGameObject()->Parent()->ActiveSelf());
    for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(resource->Property[i]->GetGameObject()->Parent()->ActiveSelf()) << i;

    // A chief's entry lists its active skills, one line each; a camp-1 row in the same template
    // lists none.
    const CharaConfig& chief = CharaConfigMgr::Instance().Get(440);
    HandBookObj* boss = entryOf(book->BossList, chief.Name());
    ASSERT_NE(boss, nullptr);
    std::string lines;
    for (int32_t id : chief.ASkls()) {
        const SkillConfig& skill = SkillConfigMgr::Instance().Get(id);
        // Builds the expected text the way the entry shows it: name, full-width colon, description
        // and a line break after each skill, the last one included.
        lines += skill.Name() + "\uFF1A" + skill.Des() + "\n";
    }
    // Shows that the loop above really added lines; with no skills both texts would be empty and
    // still match.
    EXPECT_EQ(chief.ASkls().size(), 5u);
    EXPECT_EQ(boss->SkillInfo->GetText(), lines);
    EXPECT_EQ(boss->Property[0]->GetText(), "4");
    // Makes a separate entry from the chief template, so that a row of another kind can be put
    // through the same fields without touching the list.
    Platform::GameObject* copy = Platform::Instantiate(book->HBBossObj, panel);
    HandBookObj* camp1 = copy->GetComponent<HandBookObj>();
    // Leaves a text in place so that the check below proves InitItem clears it, and does not
    // merely find it empty.
    camp1->SkillInfo->SetText("stale");
    camp1->InitItem(&CharaConfigMgr::Instance().Get(110));
    EXPECT_EQ(camp1->SkillInfo->GetText(), "");
    // An empty source fills nothing.
    camp1->InitItem(HandBookSource{});
    // The name set from row 110 is still there, so an empty source leaves the entry as it was.
    EXPECT_EQ(camp1->ObjName->GetText(), CharaConfigMgr::Instance().Get(110).Name());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Covers the entries that look like cards: a supply and a building with their price and currency
// icon, then effects with their exclusivity text and related characters.
TEST_F(HandBookTest, CardEntriesShowPricesExclusivityAndTheirMarksInColour) {
    Open();
    auto entryAt = [](const Platform::Handle<Platform::GameObject>& iList, const std::string& iName) -> HandBookObj* {
        for (HandBookObj* entry : Entries(iList)) {
            if (entry->ObjName->GetText() == iName) return entry;
        }
        ADD_FAILURE() << "no entry " << iName;
        return nullptr;
    };
    const SupplyConfig& sweep = SupplyConfigMgr::Instance().Get(6);
    HandBookObj* supply = entryAt(book->SupplyList, sweep.Name());
    ASSERT_NE(supply, nullptr);
    EXPECT_EQ(supply->ObjImg->GetSprite(), Sprite("UI/Supplies/6"));
    EXPECT_EQ(supply->CostIcon->GetSprite(), Sprite("UI/ChessBoard/Icon_Old_Gold"));
    // The expected 3 stands inside the colour tag, so the check fails if the mark is left as it
    // was or if its number loses the colour.
    EXPECT_EQ(supply->Cost->GetText(), "8");
    // The area mark shows the supply's range.
    EXPECT_NE(supply->ObjDes->GetText().find("<color=#60FF6B>3</color>"), std::string::npos)
        << supply->ObjDes->GetText();

    const BuildingConfig& mill = BuildingConfigMgr::Instance().Get(102);
    HandBookObj* building = entryAt(book->BuildingList, mill.Name());
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->ObjImg->GetSprite(), Sprite("UI/Chess/Build/102"));
    EXPECT_EQ(building->CostIcon->GetSprite(), Sprite("UI/ChessBoard/Icon_Old_Wood"));
    EXPECT_EQ(building->Cost->GetText(), "15");
    EXPECT_EQ(building->ObjDes->GetText(), mill.Des());

    // Effects: exclusivity, the related characters' rank-3 cards, the card picture.
    struct EffectCase {
        // An empty unique means the entry shows no exclusivity text. The cards are the expected
        // pictures in slot order. The picture is a number of its own because effects share
        // pictures: 101 uses 100, and 457 uses 355.
        int id;
        std::string unique;
        std::vector<std::string> cards;
        int picture;
    };
    for (const EffectCase& c : std::vector<EffectCase>{
             {100, Cmn::GetGameString(123), {"UI/Chess/Chara/130", "UI/Chess/Chara/230"}, 100},
             {101, Cmn::GetGameString(123), {"UI/Chess/Chara/131", "UI/Chess/Chara/231"}, 100},
             {300, Cmn::GetGameString(124), {"UI/Chess/Chara/130"}, 300},
             {355, "", {"UI/Chess/Chara/130"}, 355},
             {457, "", {"UI/Chess/Chara/232"}, 355},
             {200, "", {}, 200}}) {
        SCOPED_TRACE(c.id);
        const BuffConfig& row = BuffConfigMgr::Instance().Get(c.id);
        HandBookObj* effect = entryAt(book->EffectList, row.Name());
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->UniqueInfo->GetText(), c.unique);
        EXPECT_EQ(effect->ObjImg->GetSprite(), Sprite("UI/BuildingCard/" + std::to_string(c.picture)));
        Platform::GameObject* cards = effect->CharaCardList.Get();
        // Walks through every slot of the card list, not just the expected ones. For effect 300
        // slot 0 must show character 130 and the slots after it must be hidden; for effect 200 all
        // of them must be.
        for (int i = 0; i < cards->ChildCount(); ++i) {
            const bool used = i < static_cast<int>(c.cards.size());
            EXPECT_EQ(cards->GetChild(i)->ActiveSelf(), used) << i;
            if (used) {
                // The picture is on the slot's first child, not on the slot itself.
                EXPECT_EQ(cards->GetChild(i)->GetChild(0)->GetComponent<Platform::Image>()->GetSprite(),
                          Sprite(c.cards[static_cast<size_t>(i)]));
            }
        }
    }

    // No description keeps a mark; the lists whose rows have marks show them in colour.
    for (const Platform::Handle<Platform::GameObject>* list : {&book->SupplyList, &book->BuildingList, &book->EffectList}) {
        // Counts the entries with a coloured number. Not every row has a mark, so the list as a
        // whole needs one or more, while the check for a leftover brace applies to each entry.
        int coloured = 0;
        for (HandBookObj* entry : Entries(*list)) {
            const std::string& text = entry->ObjDes->GetText();
            EXPECT_EQ(text.find('{'), std::string::npos) << text;
            EXPECT_FALSE(text.empty());
            coloured += text.find("<color=#60FF6B>") != std::string::npos ? 1 : 0;
        }
        EXPECT_GT(coloured, 0) << (*list)->Name();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HandBookTest, EffectCardNumbersFollowTheirRanges) {
    // Pairs of an effect id and the card number expected for it, mostly at the edges of the
    // ranges. Between 350 and 369 five ids share the lowest of them: 354 gives 350, 355 gives 355.
    // From 455 to 469 the cards are those one hundred lower, so 459 gives 355, while 450 to 454
    // keep 450. The last two pairs come back unchanged.
    const std::vector<std::pair<int32_t, int32_t>> cases{
        {100, 100}, {101, 100}, {104, 100}, {105, 105}, {350, 350}, {351, 350}, {354, 350}, {355, 355},
        {356, 355}, {359, 355}, {360, 360}, {361, 360}, {364, 360}, {365, 365}, {366, 365}, {369, 365},
        {450, 450}, {451, 450}, {454, 450}, {455, 355}, {459, 355}, {460, 360}, {464, 360}, {465, 365},
        {469, 365}, {470, 470}, {300, 300}, {-1, -1}};
    for (const auto& [id, card] : cases) EXPECT_EQ(HandBookObj::CardNumber(id), card) << id;
}

// Every text that belongs to a language: it has a Latin, Cyrillic or CJK letter.
bool HasLetter(const std::string& iText) {
    // Decodes to code points first, since a Cyrillic or CJK letter takes several bytes in UTF-8. A
    // text of digits and signs such as "14" has no letter and is left out; it reads the same in
    // each language and would otherwise count as untranslated.
    for (char32_t c : Platform::Utf8::Decode(iText)) {
        if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0x400 && c <= 0x4FF) ||
            (c >= 0x3040 && c <= 0x9FFF)) {
            return true;
        }
    }
    return false;
}

// A rectangle's edges in world pixels (no rotation, scale 1).
struct Box {
    // The y axis points up, so top is the larger number and height is top minus bottom.
    float left, top, right, bottom;
};
// Position is the point where the pivot lies, so the edges are found from the pivot's share of the
// size. At (100, 200) with pivot (0.5, 1) and size 40 by 10, left is 80, top 200, right 120 and
// bottom 190.
Box BoxOf(const Platform::GameObject& iObject) {
    const Platform::Rect& rect = iObject.GetRect();
    const Platform::Vec3 at = rect.Position();
    const Platform::Vec2 pivot = rect.Pivot();
    const Platform::Vec2 size = rect.Size();
    return {at.x - pivot.x * size.x, at.y + (1.0f - pivot.y) * size.y, at.x + (1.0f - pivot.x) * size.x,
            at.y - pivot.y * size.y};
}

// Searches without the true argument that the other helpers pass to reach hidden objects. Being a
// set, the result holds a repeated text once and ignores order, so two sets can be compared whole.
std::set<std::string> VisibleTexts(const Platform::GameObject& iRoot) {
    std::set<std::string> texts;
    for (const Platform::Text* text : iRoot.GetComponentsInChildren<Platform::Text>()) {
        if (text->Enabled() && HasLetter(text->GetText())) texts.insert(text->GetText());
    }
    return texts;
}

// The settings' language arrows change the record's language while the menu's panels stay up: the
// open handbook shows every text in the new language from its next frame on.
TEST_F(HandBookTest, ALanguageChangeShowsEveryTextInTheNewLanguage) {
    // The language is changed on the record while the handbook stays open, with no reload, and a
    // single frame has to be enough. The texts are then compared twice: with the English set, and
    // entry by entry with the rows.
    Open();
    Click("BtnEffect");
    const std::set<std::string> english = VisibleTexts(*panel);
    // Without a fair number of texts on each side, the check that the two sets share nothing would
    // pass for an empty panel.
    ASSERT_GT(english.size(), 20u);

    Record().set_language(proto::SL_E_Yu);
    Frames(1);
    const std::set<std::string> russian = VisibleTexts(*panel);
    EXPECT_GT(russian.size(), 20u);
    // A text found in both sets kept its English wording.
    for (const std::string& text : russian) EXPECT_EQ(english.count(text), 0u) << text;
    const std::vector<const BuffConfig*> effects = BuffConfigMgr::Instance().GetAll();
    const std::vector<HandBookObj*> shown = Entries(book->EffectList);
    // Stops here when the counts differ, because the loop below reads both vectors by the same
    // index.
    ASSERT_EQ(shown.size(), effects.size());
    for (size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(shown[i]->ObjName->GetText(), effects[i]->Name());
        EXPECT_EQ(shown[i]->ObjDes->GetText(), effects[i]->Des());
    }

    // The lists not shown at the change follow too, and so do the tabs' labels.
    Click("BtnChara");
    EXPECT_EQ(Tab("BtnBK")->GetGameObject()->Find("Label")->GetComponent<Platform::Text>()->GetText(),
              Cmn::GetGameString(120));
    const std::vector<HandBookObj*> charas = Entries(book->BKCharaList);
    const std::vector<const CharaConfig*> rows = CharaConfigMgr::Instance().GetByCamp(proto::Cp_BloodyKnight, 3);
    ASSERT_EQ(charas.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(charas[i]->ObjName->GetText(), rows[i]->Name());
        EXPECT_EQ(charas[i]->ObjDes->GetText(), rows[i]->Des());
        // The speed is a number joined to a translated unit, so it has to be rebuilt on a language
        // change like the plain texts.
        EXPECT_NE(charas[i]->Property[3]->GetText().find(Cmn::GetGameString(108)), std::string::npos);
    }
    Click("BtnRsrc");
    const ResourceConfig& first = *ResourceConfigMgr::Instance().GetAll(5).front();
    EXPECT_EQ(Entries(book->RsrcList).front()->ObjDes->GetText(),
              Cmn::GetGameString(104) + std::to_string(first.Rank()) + "\n" + first.Des());

    // Closed and opened again under the new language (the menu reloads on closing the settings),
    // the handbook is built in it from the start.
    ASSERT_TRUE(UserManager::Instance().SaveUser());
    // Replaces the scene, so the tabs and entries collected above are no longer used from here on.
    Open();
    Click("BtnEffect");
    // A handbook built in Russian must show the same texts as the one that was switched to it
    // while open.
    EXPECT_EQ(VisibleTexts(*panel), russian);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The camp names fit their tabs in every language.
TEST_F(HandBookTest, CampTabLabelsFitTheirTabsInEveryLanguage) {
    Open();
    // Relies on the language values being consecutive between these two ends. The handbook is
    // opened once and its labels follow the record, one frame for each language.
    for (int language = proto::SL_SChinese; language <= proto::SL_Fa_Yu; ++language) {
        SCOPED_TRACE(language);
        Record().set_language(static_cast<proto::Language>(language));
        Frames(1);
        for (const char* name : {"BtnBK", "BtnDG"}) {
            const Platform::Text* label = Tab(name)->GetGameObject()->Find("Label")->GetComponent<Platform::Text>();
            // Leaves 12 units of margin in total: a camp tab is 300 wide, so its label may take up
            // to 288.
            EXPECT_LE(label->PreferredWidth(), Tab(name)->GetRect().Width() - 12.0f) << label->GetText();
        }
    }
}

// The handbook at the full design size in a script of each family, saved under the build folder
// and checked by regions: the lit tab, the entries' names and descriptions, the entries apart from
// one another; on the characters, resources, supplies, effects and bosses tabs.
TEST_F(HandBookTest, TheHandbookDrawsInChineseEnglishAndRussian) {
    const fs::path folder = fs::path(VELMONT_STANDINS).parent_path() / "screenshots";
    fs::create_directories(folder);
    // The three colour tests differ in their blue range: below 0.4 for gold, 0.4 to 0.7 for cream,
    // above 0.7 for light. No pixel can count for two of them, so a name is not mistaken for a
    // description.
    auto gold = [](Platform::Color c) { return c.r > 0.7f && c.g > 0.55f && c.b < 0.4f; };
    auto cream = [](Platform::Color c) { return c.r > 0.9f && c.g > 0.78f && c.b > 0.4f && c.b < 0.7f; };
    auto light = [](Platform::Color c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.7f; };
    for (const auto& [language, tag] : std::vector<std::pair<proto::Language, std::string>>{
             {proto::SL_SChinese, "zh"}, {proto::SL_English, "en"}, {proto::SL_E_Yu, "ru"}}) {
        SCOPED_TRACE(tag);
        Record().set_language(language);
        // The language is set first, so the whole handbook is built in it instead of being
        // switched afterwards.
        Open();
        for (const std::string tab : {"BtnChara", "BtnRsrc", "BtnSupply", "BtnEffect", "BtnBoss"}) {
            SCOPED_TRACE(tab);
            Click(tab);
            // Dropping the first three letters takes "Btn" off the tab's name, so BtnChara in
            // Chinese gives HandBookChara_zh.png.
            const fs::path file = folder / ("HandBook" + tab.substr(3) + "_" + tag + ".png");
            Platform::App::SaveFramePNG(file, 0.5f);
            // The scale has to be the one the frame was saved with, because the regions below are
            // given in the layout's own units.
            PlatformTest::Picture picture(file, 0.5f);
            ASSERT_TRUE(picture.Loaded());

            const Platform::Vec3 lit = Tab(tab)->GetRect().Position();
            // A region is left, bottom, width and height. This strip of 40 by 12 lies near the
            // upper left corner of a lit tab of 248 by 75 whose pivot is at its centre.
            EXPECT_GT(picture.Count({lit.x - 115.0f, lit.y + 20.0f, 40.0f, 12.0f}, gold), 80) << "the lit tab";
            // Needs a tab that is surely unlit: BtnBoss, or BtnRsrc when BtnBoss is the one just
            // pressed.
            const Platform::Vec3 unlit = Tab(tab == "BtnBoss" ? "BtnRsrc" : "BtnBoss")->GetRect().Position();
            EXPECT_EQ(picture.Count({unlit.x + 70.0f, unlit.y + 14.0f, 40.0f, 10.0f}, gold), 0) << "an unlit tab";

            const std::vector<HandBookObj*> entries = Entries(book->onShowList);
            // The loop checks two entries and compares each with the one after it, so it reads up
            // to index 2.
            ASSERT_GE(entries.size(), 3u);
            for (size_t i = 0; i < 2; ++i) {
                SCOPED_TRACE(i);
                const Box name = BoxOf(*entries[i]->ObjName->GetGameObject());
                EXPECT_GT(picture.Count({name.left, name.bottom, 300.0f, name.top - name.bottom}, cream), 100)
                    << "the name";
                const Platform::Text* des = entries[i]->ObjDes.Get();
                const Box text = BoxOf(*des->GetGameObject());
                // Looks at the top 80 units of the description, where its text begins, so a short
                // description is enough to pass.
                EXPECT_GT(picture.Count({text.left, text.top - 80.0f, 600.0f, 80.0f}, light), 200) << des->GetText();
                // The entry holds all of its description, and the next entry starts below it.
                EXPECT_GE(text.top - text.bottom, des->PreferredHeight() - 0.5f);
                const Box entry = BoxOf(*entries[i]->GetGameObject());
                // With y pointing up, this means the entry reaches further down than its
                // description, leaving a border below the text.
                EXPECT_LT(entry.bottom, text.bottom);
                const Box next = BoxOf(*entries[i + 1]->GetGameObject());
                EXPECT_LT(next.top, entry.bottom);
                // The strip keeps one unit away from both entries so that their edges do not
                // count. With the entry's bottom at 1000 and the next top at 980 it runs from 981
                // to 999. Light pixels there would be text spilling out of an entry.
                EXPECT_EQ(picture.Count({entry.left, next.top + 1.0f, 900.0f, entry.bottom - next.top - 2.0f}, light), 0)
                    << "nothing between two entries";
            }
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
