// The shipped wardrobe over the advert stand-in: points from watched adverts, unlocks with and
// without a point, skin choices per class and side (and GetSkinID answering them), the menu
// button's news, and a reopened panel showing what the save file holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Config/ConfigTables.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/App/App.h"
#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Screen.h"
#include "Platform/Input/Input.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Services/AdSdk.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Picture.h"
#include "ScreenFixture.h"
#include "UIFrame/Animetor/TextAnimator.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/MainMenu/Ctrler/BtnSkinCtrler.h"
#include "UIFrame/MainMenu/Ctrler/SkinMgr.h"

namespace {

using Platform::AdEvent;
using Type = Platform::AdEvent::Type;

constexpr float kFrame = 1.0f / 64.0f;

class SkinMgrTest : public UITest::ScreenFixture {
protected:
    void SetUp() override {
        UseXdgDataHome(false);
        StartApp(1080, 2160, kFrame, Tables::Shipped);
        canvas = MakeCanvas();
        // The first read writes the new-player record.
        GameParameter::Instance();
        OpenPanel();
    }

    // A new wardrobe, prepared and shown as the menu does it.
    void OpenPanel() {
        panel = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/MainMenu/Skin"), canvas);
        ASSERT_NE(panel, nullptr);
        mgr = panel->GetComponent<SkinMgr>();
        ASSERT_NE(mgr, nullptr);
        mgr->InitSkinList();
        panel->SetActive(true);
        Frames(1);
    }

    // The middle of an object's rectangle in world pixels, whatever its pivot.
    static Platform::Vec2 Centre(const Platform::GameObject* iObject) {
        const Platform::RectF local = iObject->GetRect().LocalRect();
        return iObject->GetRect().LocalToWorldPoint({local.x + 0.5f * local.width, local.y + 0.5f * local.height});
    }
    static void Tap(const Platform::GameObject* iObject) {
        const Platform::Vec2 at = Centre(iObject);
        Platform::Input::InjectDown(at.x, at.y);
        Frames(1);
        Platform::Input::InjectUp(at.x, at.y);
        Frames(1);
    }
    static bool Played(const std::string& iPath) {
        const Platform::AudioClipPtr clip = Platform::Resources::Load<Platform::AudioClip>(iPath);
        const auto& plays = Audio().Plays();
        return clip && std::any_of(plays.begin(), plays.end(), [&](const auto& p) { return p.clipPtr == clip; });
    }
    static Platform::SpritePtr Sprite(const std::string& iPath) {
        return Platform::Resources::Load<Platform::Sprite>(iPath);
    }
    static bool Unlocked(const proto::UserData& iData, uint32_t iId) {
        return std::find(iData.unlocked_skin().begin(), iData.unlocked_skin().end(), iId) != iData.unlocked_skin().end();
    }

    SkinObj* Slot(int iIndex) const { return mgr->skinList->GetChild(iIndex)->GetComponent<SkinObj>(); }
    ChessSkinObj* Line(int iCamp, int iLine) const {
        const Platform::GameObject* list = iCamp == 1 ? mgr->bkList.Get() : mgr->dgList.Get();
        return list->GetChild(iLine)->GetComponent<ChessSkinObj>();
    }
    static bool Shown(const Platform::Handle<Platform::Image>& iImage) { return iImage->GetGameObject()->ActiveSelf(); }
    static bool Grey(const Platform::Handle<Platform::Image>& iImage) { return iImage->GetColor().r < 0.75f; }
    BtnBaseCtrler& Btn() const { return *mgr->btnSelectSkin; }
    bool BtnUsable() const { return Btn().GetComponent<Platform::Button>()->Interactable() && Btn().Enabled(); }
    std::string BtnText() const { return Btn().BtnText->GetText(); }
    // Floating texts under the panel reading iText.
    int Infos(const std::string& iText) const {
        int count = 0;
        for (const Platform::GameObject* child : panel->Children()) {
            const auto* info = child->GetComponent<TextAnimator>();
            count += info != nullptr && info->Content && info->Content->GetText() == iText ? 1 : 0;
        }
        return count;
    }
    // A rewarded video watched to its end through the panel's advert button.
    void WatchAdvert() {
        Platform::AdSdk::Instance().ScriptShow({AdEvent::Reward(), AdEvent::Of(Type::Close)});
        Tap(panel->Find("Panel/Level/BtnAd"));
        Frames(12);
    }

    Platform::GameObject* canvas = nullptr;
    Platform::GameObject* panel = nullptr;
    SkinMgr* mgr = nullptr;
};

TEST_F(SkinMgrTest, ThePreparedWardrobeShowsTheOwnSideAndTheFirstLine) {
    EXPECT_TRUE(mgr->ally);
    EXPECT_TRUE(Shown(mgr->leftTap));
    EXPECT_FALSE(Shown(mgr->rightTap));
    EXPECT_EQ(mgr->adInfo->GetText(), "衣橱等级：0级（再看1个广告可领取皮肤）");
    EXPECT_EQ(mgr->skinPointInfo->GetText(), "当前皮肤点数：0");
    EXPECT_FLOAT_EQ(mgr->adLv->Mask->GetRect().Width(), 0.0f);

    // Every line shows its rank-3 character in the default look on the own side's back.
    for (int camp = 1; camp <= 2; ++camp) {
        for (int line = 0; line < 5; ++line) {
            SCOPED_TRACE(camp * 10 + line);
            ChessSkinObj* item = Line(camp, line);
            EXPECT_EQ(item->cheBGImg->GetSprite(), Sprite("UI/Chess/Chara/BG_P"));
            EXPECT_EQ(item->cheImg->GetSprite(), Sprite("UI/Chess/Chara/" + std::to_string(camp * 100 + 30 + line)));
            EXPECT_EQ(Shown(item->onSelImg), camp == 1 && line == 0);
        }
    }
    EXPECT_EQ(mgr->onSelChe.Get(), Line(1, 0));

    // Skin 0 is owned and current; 101 and 102 are locked and grey.
    ASSERT_EQ(mgr->skinList->ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Slot(i)->skinID, "10" + std::to_string(i));
        EXPECT_EQ(Slot(i)->skinName, "130");
        EXPECT_EQ(Slot(i)->IsLocked(), i != 0);
        EXPECT_EQ(Shown(Slot(i)->lockedImg), i != 0);
        EXPECT_EQ(Grey(Slot(i)->skinImg), i != 0);
        EXPECT_EQ(Shown(Slot(i)->onSelImg), i == 0);
    }
    EXPECT_EQ(Slot(1)->skinImg->GetSprite(), Sprite("UI/Chess/Skins1/130"));
    EXPECT_EQ(mgr->onSelSkin.Get(), Slot(0));
    EXPECT_EQ(BtnText(), "当前");
    EXPECT_EQ(Btn().BtnText->Alignment(), Platform::TextAnchor::MiddleCenter);
    EXPECT_EQ(Btn().BtnImg->GetSprite(), Sprite("UI/MainMenu/BtnOnSel"));
    EXPECT_FALSE(BtnUsable());
    const std::vector<std::string> big{"UI/Chess/Chara/110", "UI/Chess/Chara/120", "UI/Chess/Chara/130"};
    const Platform::Image* pictures[] = {mgr->bigPic1.Get(), mgr->bigPic2.Get(), mgr->bigPic3.Get()};
    for (int rank = 0; rank < 3; ++rank) {
        EXPECT_EQ(pictures[rank]->GetSprite(), Sprite(big[rank]));
        EXPECT_FLOAT_EQ(pictures[rank]->GetColor().r, 1.0f);
    }

    // A locked slot shows its skin's three ranks grey and offers the unlock.
    Tap(Slot(2)->GetGameObject());
    EXPECT_EQ(mgr->onSelSkin.Get(), Slot(2));
    EXPECT_FALSE(Shown(Slot(0)->onSelImg));
    EXPECT_EQ(mgr->bigPic1->GetSprite(), Sprite("UI/Chess/Skins2/110"));
    EXPECT_EQ(mgr->bigPic3->GetSprite(), Sprite("UI/Chess/Skins2/130"));
    EXPECT_TRUE(Grey(mgr->bigPic2));
    EXPECT_EQ(BtnText(), "解锁\u00A0\u00A0\u00A0");
    EXPECT_EQ(Btn().BtnText->Alignment(), Platform::TextAnchor::MiddleRight);
    EXPECT_EQ(Btn().BtnImg->GetSprite(), Sprite("UI/MainMenu/BtnUnlock"));
    EXPECT_TRUE(BtnUsable());
}

TEST_F(SkinMgrTest, AWatchedAdvertCountsTowardTheLevelAndEachLevelGivesAPoint) {
    Audio().ClearRecords();
    WatchAdvert();
    EXPECT_EQ(Record().ad_lv(), 1u);
    EXPECT_EQ(Record().ad_exp(), 0u);
    EXPECT_EQ(Record().skin_point(), 1u);
    EXPECT_EQ(Saved().skin_point(), 1u);
    EXPECT_EQ(Saved().ad_lv(), 1u);
    EXPECT_EQ(mgr->adInfo->GetText(), "衣橱等级：1级（再看3个广告可领取皮肤）");
    EXPECT_EQ(mgr->skinPointInfo->GetText(), "当前皮肤点数：1");
    EXPECT_TRUE(Played("AudioClips/UI/NewPoint"));
    // The new point's effect plays once.
    ASSERT_TRUE(mgr->sbEft->GetGameObject()->ActiveSelf());
    ASSERT_NE(mgr->sbEft->Current(0), nullptr);
    EXPECT_EQ(mgr->sbEft->Current(0)->animation, "dead");
    EXPECT_FALSE(mgr->sbEft->Current(0)->loop);
    const int poses = mgr->sbEft->SetupPoseCount();

    // The next advert counts without a level: the sound and the texts, no effect.
    Audio().ClearRecords();
    WatchAdvert();
    EXPECT_EQ(Saved().ad_exp(), 1u);
    EXPECT_EQ(Saved().skin_point(), 1u);
    EXPECT_EQ(mgr->adInfo->GetText(), "衣橱等级：1级（再看2个广告可领取皮肤）");
    EXPECT_NEAR(mgr->adLv->Mask->GetRect().Width(), 874.0f / 3.0f, 0.5f);
    EXPECT_TRUE(Played("AudioClips/UI/NewPoint"));
    EXPECT_EQ(mgr->sbEft->SetupPoseCount(), poses);

    // A video closed before its reward counts nothing.
    Platform::AdSdk::Instance().ScriptShow({AdEvent::Of(Type::Show), AdEvent::Of(Type::Close)});
    Tap(panel->Find("Panel/Level/BtnAd"));
    Frames(12);
    EXPECT_EQ(Saved().ad_exp(), 1u);
    EXPECT_EQ(mgr->adInfo->GetText(), "衣橱等级：1级（再看2个广告可领取皮肤）");
}

TEST_F(SkinMgrTest, TheLevelLineAsksForTheAdvertsLeftAndNeverWraps) {
    struct Case {
        uint32_t level, counted;
        std::string line;
        float fill;  // of the bar's 874 units
    };
    const std::vector<Case> cases{
        {0, 0, "衣橱等级：0级（再看1个广告可领取皮肤）", 0.0f},
        {2, 3, "衣橱等级：2级（再看2个广告可领取皮肤）", 874.0f * 3.0f / 5.0f},
        {12, 5, "衣橱等级：12级（再看15个广告可领取皮肤）", 874.0f * 5.0f / 20.0f},
        // An edited record past its level: nothing more is asked, the bar is full.
        {2, 9, "衣橱等级：2级（再看0个广告可领取皮肤）", 874.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Record().set_ad_lv(c.level);
        Record().set_ad_exp(c.counted);
        mgr->SetAdProgress();
        EXPECT_EQ(mgr->adInfo->GetText(), c.line);
        EXPECT_NEAR(mgr->adLv->Mask->GetRect().Width(), c.fill, 0.5f);
    }
}

TEST_F(SkinMgrTest, UnlockingSpendsAPointAndWithoutOneIsRefused) {
    Tap(Slot(1)->GetGameObject());
    ASSERT_EQ(BtnText(), "解锁\u00A0\u00A0\u00A0");
    std::filesystem::remove(dataEnv.SaveFile());
    Audio().ClearRecords();

    // No point: a floating refusal, nothing changes and nothing is saved.
    Tap(mgr->btnSelectSkin->GetGameObject());
    EXPECT_EQ(Infos("皮肤点数不足！"), 1);
    for (const Platform::GameObject* child : panel->Children()) {
        if (const auto* info = child->GetComponent<TextAnimator>()) {
            EXPECT_NEAR(info->GetRect().Position().x, Platform::Screen::Width() * 0.5f, 1.0f);
        }
    }
    EXPECT_TRUE(Slot(1)->IsLocked());
    EXPECT_TRUE(Record().unlocked_skin().empty());
    EXPECT_FALSE(std::filesystem::exists(dataEnv.SaveFile()));
    EXPECT_FALSE(Played("AudioClips/UI/jiesuopifu"));
    EXPECT_EQ(BtnText(), "解锁\u00A0\u00A0\u00A0");

    // One point: 101 is unlocked and the point is spent, both saved.
    Record().set_skin_point(1);
    Tap(mgr->btnSelectSkin->GetGameObject());
    EXPECT_EQ(Record().skin_point(), 0u);
    const proto::UserData saved = Saved();
    EXPECT_EQ(saved.skin_point(), 0u);
    EXPECT_TRUE(Unlocked(saved, 101));
    EXPECT_EQ(saved.unlocked_skin_size(), 1);
    EXPECT_FALSE(Slot(1)->IsLocked());
    EXPECT_FALSE(Shown(Slot(1)->lockedImg));
    EXPECT_FALSE(Grey(Slot(1)->skinImg));
    EXPECT_FALSE(Grey(mgr->bigPic1));
    EXPECT_EQ(mgr->skinPointInfo->GetText(), "当前皮肤点数：0");
    EXPECT_TRUE(Played("AudioClips/UI/jiesuopifu"));
    ASSERT_NE(mgr->unlockEft->Current(0), nullptr);
    EXPECT_EQ(mgr->unlockEft->Current(0)->animation, "dead");
    EXPECT_TRUE(mgr->unlockEft->GetGameObject()->ActiveSelf());
    // Unlocked is not chosen yet: the button offers the change.
    EXPECT_EQ(BtnText(), "换肤");
    EXPECT_EQ(Btn().BtnText->Alignment(), Platform::TextAnchor::MiddleCenter);
    EXPECT_EQ(Btn().BtnImg->GetSprite(), Sprite("UI/MainMenu/BtnChange"));
    EXPECT_EQ(GameParameter::Instance().playerData.ally_bk_0(), 0u);
}

TEST_F(SkinMgrTest, ASkinIsChosenPerClassAndSide) {
    Record().add_unlocked_skin(101);
    Record().add_unlocked_skin(222);
    mgr->InitSkinList();
    Audio().ClearRecords();

    // The enemy side of camp 1's first line takes skin 1; the own side keeps the default.
    Tap(panel->Find("Panel/Tabs/TabEnemy"));
    EXPECT_FALSE(mgr->ally);
    EXPECT_TRUE(Shown(mgr->rightTap));
    EXPECT_FALSE(Shown(mgr->leftTap));
    EXPECT_EQ(Line(2, 3)->cheBGImg->GetSprite(), Sprite("UI/Chess/Chara/BG_N"));
    EXPECT_EQ(Slot(0)->BGImg->GetSprite(), Sprite("UI/Chess/Chara/BG_N"));
    EXPECT_EQ(mgr->onSelSkin.Get(), Slot(0));
    Tap(Slot(1)->GetGameObject());
    ASSERT_EQ(BtnText(), "换肤");
    Tap(mgr->btnSelectSkin->GetGameObject());
    EXPECT_EQ(Saved().enemy_bk_0(), 1u);
    EXPECT_EQ(Saved().ally_bk_0(), 0u);
    EXPECT_EQ(Velmont::CmnFuncForUI::GetSkinID(1, 0, false), 1u);
    EXPECT_EQ(Velmont::CmnFuncForUI::GetSkinID(1, 0, true), 0u);
    EXPECT_EQ(Line(1, 0)->cheImg->GetSprite(), Sprite("UI/Chess/Skins1/130"));
    EXPECT_EQ(BtnText(), "当前");
    EXPECT_FALSE(BtnUsable());
    EXPECT_TRUE(Played("AudioClips/UI/huanpifu"));

    // The mark over the enemy tab takes its touch: the side stays.
    Tap(panel->Find("Panel/Tabs/RightTap"));
    EXPECT_FALSE(mgr->ally);

    // Back on the own side the line shows the default look, which is current there.
    Tap(panel->Find("Panel/Tabs/TabOwn"));
    EXPECT_TRUE(mgr->ally);
    EXPECT_EQ(Line(1, 0)->cheImg->GetSprite(), Sprite("UI/Chess/Chara/130"));
    EXPECT_EQ(mgr->onSelSkin.Get(), Slot(0));
    EXPECT_EQ(BtnText(), "当前");

    // Camp 2's third line on the own side takes skin 2.
    Tap(Line(2, 2)->GetGameObject());
    EXPECT_FALSE(Shown(Line(1, 0)->onSelImg));
    EXPECT_TRUE(Shown(Line(2, 2)->onSelImg));
    EXPECT_EQ(Slot(2)->skinID, "222");
    EXPECT_EQ(Slot(2)->skinName, "232");
    EXPECT_FALSE(Slot(2)->IsLocked());
    EXPECT_TRUE(Slot(1)->IsLocked());
    Tap(Slot(2)->GetGameObject());
    Tap(mgr->btnSelectSkin->GetGameObject());
    const proto::UserData saved = Saved();
    EXPECT_EQ(saved.ally_dg_2(), 2u);
    EXPECT_EQ(saved.enemy_dg_2(), 0u);
    EXPECT_EQ(saved.enemy_bk_0(), 1u);
    EXPECT_EQ(Velmont::CmnFuncForUI::GetSkinID(2, 2, true), 2u);
    EXPECT_EQ(Line(2, 2)->cheImg->GetSprite(), Sprite("UI/Chess/Skins2/232"));
}

// What the wardrobe writes is what the pieces read, for every camp, line and side, and nothing
// else moves.
TEST_F(SkinMgrTest, EveryChoiceReadsBackThroughGetSkinID) {
    uint32_t value = 1;
    for (int camp = 1; camp <= 2; ++camp) {
        for (int line = 0; line < 5; ++line) {
            for (bool ally : {true, false}) {
                SkinObj::SetSkinID(camp, line, ally, value++);
            }
        }
    }
    value = 1;
    for (int camp = 1; camp <= 2; ++camp) {
        for (int line = 0; line < 5; ++line) {
            for (bool ally : {true, false}) {
                EXPECT_EQ(Velmont::CmnFuncForUI::GetSkinID(camp, line, ally), value++) << camp << line << ally;
            }
        }
    }
    EXPECT_EQ(Record().ally_bk_3(), 7u);
    EXPECT_EQ(Record().enemy_dg_4(), 20u);
    // Outside the two camps and five lines nothing is written.
    const std::string before = Record().SerializeAsString();
    SkinObj::SetSkinID(3, 0, true, 9);
    SkinObj::SetSkinID(1, 5, false, 9);
    SkinObj::SetSkinID(0, -1, true, 9);
    EXPECT_EQ(Record().SerializeAsString(), before);
}

TEST_F(SkinMgrTest, EachLineAndSlotIsConnectedOnce) {
    for (const auto& [camp, line] : std::vector<std::pair<int, int>>{{1, 3}, {2, 1}, {1, 4}, {2, 0}}) {
        Tap(Line(camp, line)->GetGameObject());
        EXPECT_EQ(mgr->onSelChe.Get(), Line(camp, line));
    }
    mgr->InitSkinList();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(i)->GetComponent<Platform::Button>()->OnClick().Count(), 1) << i;
    for (int camp = 1; camp <= 2; ++camp) {
        for (int line = 0; line < 5; ++line) {
            EXPECT_EQ(Line(camp, line)->GetComponent<Platform::Button>()->OnClick().Count(), 1) << camp << line;
        }
    }
    Record().add_unlocked_skin(101);
    mgr->InitSkinList();
    Tap(Slot(1)->GetGameObject());
    EXPECT_EQ(mgr->onSelSkin.Get(), Slot(1));
    EXPECT_TRUE(Shown(Slot(1)->onSelImg));
    EXPECT_FALSE(Shown(Slot(0)->onSelImg));
    EXPECT_EQ(BtnText(), "换肤");
}

// A record naming a skin its line does not offer selects no slot: the button stays inert instead
// of acting on the slot of another line.
TEST_F(SkinMgrTest, ASkinTheLineDoesNotOfferLeavesTheButtonInert) {
    Record().add_unlocked_skin(101);
    Record().set_ally_bk_1(7);
    mgr->InitSkinList();
    Tap(Slot(1)->GetGameObject());
    ASSERT_EQ(BtnText(), "换肤");
    Tap(Line(1, 1)->GetGameObject());
    EXPECT_EQ(mgr->onSelSkin.Get(), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(Slot(i)->onSelImg)) << i;
    EXPECT_FALSE(BtnUsable());
    std::filesystem::remove(dataEnv.SaveFile());
    mgr->OnSelectSkin();
    EXPECT_EQ(Record().ally_bk_0(), 0u);
    EXPECT_EQ(Record().ally_bk_1(), 7u);
    EXPECT_FALSE(std::filesystem::exists(dataEnv.SaveFile()));
    // A slot of the line still works once clicked.
    Tap(Slot(0)->GetGameObject());
    Tap(mgr->btnSelectSkin->GetGameObject());
    EXPECT_EQ(Saved().ally_bk_1(), 0u);
}

TEST_F(SkinMgrTest, AReopenedWardrobeShowsTheSavedState) {
    Record().set_skin_point(1);
    Tap(Line(2, 4)->GetGameObject());
    Tap(Slot(1)->GetGameObject());
    Tap(mgr->btnSelectSkin->GetGameObject());  // unlocks 241
    Tap(mgr->btnSelectSkin->GetGameObject());  // chooses it
    ASSERT_EQ(Saved().ally_dg_4(), 1u);

    // A new process: the record comes from the file again.
    Platform::Destroy(panel);
    Frames(1);
    GameParameter::ResetInstanceForTesting();
    UserManager::ResetInstanceForTesting();
    ASSERT_EQ(GameParameter::Instance().playerData.ally_dg_4(), 1u);
    OpenPanel();
    EXPECT_EQ(mgr->skinPointInfo->GetText(), "当前皮肤点数：0");
    EXPECT_EQ(Line(2, 4)->cheImg->GetSprite(), Sprite("UI/Chess/Skins1/234"));
    Tap(Line(2, 4)->GetGameObject());
    EXPECT_EQ(mgr->onSelSkin.Get(), Slot(1));
    EXPECT_FALSE(Slot(1)->IsLocked());
    EXPECT_TRUE(Slot(2)->IsLocked());
    EXPECT_EQ(BtnText(), "当前");
    EXPECT_EQ(mgr->bigPic2->GetSprite(), Sprite("UI/Chess/Skins1/224"));
}

TEST_F(SkinMgrTest, TheMenuButtonShowsNewsUntilTheWardrobeIsSeenAndItsPointsSpent) {
    Platform::GameObject* button = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/MainMenu/BtnSkin"), canvas);
    ASSERT_NE(button, nullptr);
    auto* skinBtn = button->GetComponent<BtnSkinCtrler>();
    ASSERT_NE(skinBtn, nullptr);
    // Out of the wardrobe's way.
    button->GetRect().SetAnchoredPosition({-400.0f, -980.0f});
    ASSERT_TRUE(skinBtn->NewsAnime);
    EXPECT_FALSE(skinBtn->NewsAnime->ActiveSelf());

    struct Case {
        bool seen;
        uint32_t points;
        bool news;
    };
    for (const Case& c : std::vector<Case>{{false, 0, true}, {true, 2, true}, {true, 0, false}, {false, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.seen) + "/" + std::to_string(c.points));
        Record().clear_stories();
        if (c.seen) Record().add_stories(BtnSkinCtrler::kFirstOpenStory);
        Record().set_skin_point(c.points);
        EXPECT_EQ(BtnSkinCtrler::HasNews(), c.news);
    }

    Record().clear_stories();
    skinBtn->ShowNews(BtnSkinCtrler::HasNews());
    Frames(2);
    EXPECT_TRUE(skinBtn->NewsAnime->ActiveSelf());
    EXPECT_FALSE(skinBtn->BtnImg->Enabled());
    const auto* news = skinBtn->NewsAnime->GetComponent<Platform::SkeletonGraphic>();
    ASSERT_NE(news->Current(0), nullptr);
    EXPECT_EQ(news->Current(0)->animation, "stand");
    EXPECT_TRUE(news->Current(0)->loop);

    // The wardrobe seen and its point spent: the picture is back.
    Record().add_stories(BtnSkinCtrler::kFirstOpenStory);
    Record().set_skin_point(1);
    Tap(Slot(1)->GetGameObject());
    Tap(mgr->btnSelectSkin->GetGameObject());
    ASSERT_EQ(Record().skin_point(), 0u);
    skinBtn->ShowNews(BtnSkinCtrler::HasNews());
    EXPECT_FALSE(skinBtn->NewsAnime->ActiveSelf());
    EXPECT_TRUE(skinBtn->BtnImg->Enabled());
}

// The wardrobe on the design screen, saved under the build folder: the gold title, the level bar
// filled to its share, the own-side tab marked, the selected line and slot framed in gold, the
// locked slots dimmed under their lock, and the unlock button.
TEST_F(SkinMgrTest, WardrobePicture) {
    Record().set_ad_lv(1);
    Record().set_ad_exp(2);
    Record().set_skin_point(1);
    mgr->SetAdProgress();
    Tap(Slot(1)->GetGameObject());
    Frames(2);
    const std::filesystem::path folder = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "Skin.png";
    Platform::App::SaveFramePNG(file, 1.0f);
    PlatformTest::Picture picture(file, 1.0f);
    ASSERT_TRUE(picture.Loaded());

    auto center = [](const Platform::GameObject* iObject) { return Centre(iObject); };
    auto gold = [](Platform::Color c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.4f; };
    auto light = [](Platform::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; };
    auto warm = [](Platform::Color c) { return c.r > 0.9f && c.g > 0.8f && c.b > 0.45f && c.b < 0.7f; };

    const Platform::Vec2 title = center(panel->Find("Panel/Title"));
    EXPECT_GT(picture.Count({title.x - 80.0f, title.y - 40.0f, 160.0f, 80.0f}, warm), 300)
        << "the title";
    for (const Platform::Text* text : {mgr->adInfo.Get(), mgr->skinPointInfo.Get()}) {
        const Platform::Vec2 at = center(text->GetGameObject());
        EXPECT_GT(picture.Count({at.x - 200.0f, at.y - 20.0f, 400.0f, 40.0f},
                                [&](Platform::Color c) { return light(c) || warm(c); }),
                  200)
            << text->GetText();
    }
    // Two of the three adverts of level 1 are counted: two thirds of the bar.
    const Platform::Vec2 bar = center(mgr->adLv->GetGameObject());
    auto violet = [](Platform::Color c) { return PlatformTest::SameColor(c, {0xC5 / 255.0f, 0x8B / 255.0f, 1.0f, 1.0f}, 0.05f); };
    EXPECT_GT(picture.Count({bar.x - 430.0f, bar.y - 10.0f, 560.0f, 20.0f}, violet), 560 * 20 * 9 / 10) << "the filled part";
    EXPECT_EQ(picture.Count({bar.x + 170.0f, bar.y - 10.0f, 250.0f, 20.0f}, violet), 0) << "the rest";

    const Platform::Vec2 own = center(mgr->leftTap->GetGameObject());
    EXPECT_TRUE(PlatformTest::Near(picture.At(own.x - 120.0f, own.y + 35.0f), {0x3E / 255.0f, 0x6F / 255.0f, 0xCC / 255.0f, 1.0f}, 0.03f))
        << "the own-side tab is marked";
    const Platform::Vec2 enemy = center(panel->Find("Panel/Tabs/TabEnemy"));
    EXPECT_TRUE(PlatformTest::Near(picture.At(enemy.x - 120.0f, enemy.y + 35.0f), {0x2B / 255.0f, 0x35 / 255.0f, 0x46 / 255.0f, 1.0f}, 0.03f));

    // Gold frames: the first line of camp 1 and the second slot, nothing around the others.
    auto frameAt = [&](const Platform::GameObject* iItem, float iHalf) {
        const Platform::Vec2 at = center(iItem);
        return picture.Count({at.x - iHalf, at.y - iHalf, 2.0f * iHalf, 5.0f}, gold);
    };
    EXPECT_GT(frameAt(Line(1, 0)->GetGameObject(), 87.0f), 300);
    EXPECT_EQ(frameAt(Line(1, 1)->GetGameObject(), 87.0f), 0);
    EXPECT_GT(frameAt(Slot(1)->GetGameObject(), 109.0f), 400);
    EXPECT_EQ(frameAt(Slot(0)->GetGameObject(), 109.0f), 0);

    // A locked slot's lock lies in its lower right corner; the owned slot has none.
    auto lockGold = [](Platform::Color c) { return PlatformTest::SameColor(c, {0xC9 / 255.0f, 0xB0 / 255.0f, 0x7A / 255.0f, 1.0f}, 0.06f); };
    for (int i = 0; i < 3; ++i) {
        const Platform::Vec2 at = center(Slot(i)->GetGameObject());
        const int lock = picture.Count({at.x + 40.0f, at.y - 90.0f, 50.0f, 50.0f}, lockGold);
        if (i == 0) {
            EXPECT_LT(lock, 50) << i;
        } else {
            EXPECT_GT(lock, 1000) << i;
        }
    }
    // The unlock button's label in light text.
    const Platform::Vec2 btn = center(mgr->btnSelectSkin->GetGameObject());
    EXPECT_GT(picture.Count({btn.x - 180.0f, btn.y - 30.0f, 360.0f, 60.0f}, light), 200);
}

}  // namespace
