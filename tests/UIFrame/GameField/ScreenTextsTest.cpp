// The story and wild screen's labels come from the Language table, and every label, button text,
// card name and item name it can show fits its box in all nine languages: the scene and its
// templates filled with the longest real texts of each kind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../MainMenu/MenuTextsCheck.h"
#include "Config/BuffConfigMgr.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/RPGEftConfigMgr.h"
#include "Config/ResourceConfigMgr.h"
#include "Config/StageBuffConfigMgr.h"
#include "Config/StageConfigMgr.h"
#include "Platform/Layout/LayoutFile.h"
#include "StoryFixture.h"

namespace StoryTest {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> ScreenFiles() {
    const fs::path assets(VELMONT_ASSETS);
    std::vector<fs::path> files{assets / "Scenes/GameField.yaml"};
    for (const auto& entry : fs::directory_iterator(assets / "Prefabs/GameField")) {
        if (entry.path().extension() == ".yaml") files.push_back(entry.path());
    }
    return files;
}

TEST(ScreenTextsFileTest, NoLayoutOfTheStoryScreenShowsAFixedWord) {
    const std::vector<fs::path> files = ScreenFiles();
    ASSERT_GT(files.size(), 10u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        for (const std::string& found : TextsCheck::FixedWords(file)) ADD_FAILURE() << found;
    }
}

TEST(ScreenTextsFileTest, TheCheckFindsFixedWordsAndLetsSymbolsAndNumbersBe) {
    const fs::path file = fs::temp_directory_path() / "velmont-fixed-words.yaml";
    {
        std::ofstream out(file);
        out << "# text: \"A heading comment\"\nroot:\n"
               "  components: [{Text: {text: \"Fight now\", size: 40}}]   # text: \"Comment\"\n"
               "  children:\n"
               "    - {name: A, components: [{Text: {text: \"x1\", size: 30}}]}\n"
               "    - {name: B, components: [{Text: {text: '0/0'}}, {Text: {text: 建造}}]}\n"
               "    - {name: C, components: [{Text: {text_id: 125, size: 30}}, {Text: {text: Назад}}]}\n";
    }
    const std::vector<std::string> found = TextsCheck::FixedWords(file);
    fs::remove(file);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], "line 3: Fight now");
    EXPECT_EQ(found[1], "line 7: Назад");
}

class ScreenTextsTest : public StoryFixture {
protected:
    // The stage's scene in a language, with the templates the screen copies at run time laid
    // under its canvas as the screen lays them.
    void Open(int iLanguage, uint32_t iStage) {
        Record().set_language(static_cast<proto::Language>(iLanguage));
        LoadStage(iStage, proto::SD_Eazy);
        Platform::GameObject* canvas = Platform::SceneManager::Current().Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        Platform::GameObject* offers = Obj("Play/EffectPanel/EffectList/Offers");
        Platform::GameObject* owned = Obj("Play/EffectPanel/EffectList/Owned/List");
        ASSERT_NE(offers, nullptr);
        ASSERT_NE(owned, nullptr);
        card = Copy("Prefabs/GameField/EffectCard", offers);
        item = Copy("Prefabs/GameField/EffectItem", owned);
        banner = Copy("Prefabs/GameField/GameStage", canvas);
        Frames(2);
        // Belongs to the scene, so it goes with the next load.
        ruler = Platform::GameObject::Create("Ruler")->AddComponent<Platform::Text>();
    }
    Platform::GameObject* Copy(const std::string& iPrefab, Platform::GameObject* iParent) {
        const Platform::Layout::DocumentPtr doc = Platform::Layout::Load(iPrefab);
        Platform::GameObject* copy = Platform::Layout::Instantiate(*doc, iParent);
        EXPECT_NE(copy, nullptr) << iPrefab;
        return copy;
    }
    Platform::Text* TextAt(Platform::GameObject* iRoot, const std::string& iPath) const {
        Platform::GameObject* object = iRoot != nullptr ? iRoot->Find(iPath) : nullptr;
        Platform::Text* text = object != nullptr ? object->GetComponent<Platform::Text>() : nullptr;
        EXPECT_NE(text, nullptr) << iPath;
        return text;
    }
    // Fills the box with each text in turn.
    void ExpectFits(Platform::Text* iBox, const std::vector<std::string>& iTexts) {
        if (iBox == nullptr) return;
        for (const std::string& shown : iTexts) {
            iBox->SetText(shown);
            const std::string problem = TextsCheck::FitProblem(*iBox, *ruler);
            EXPECT_TRUE(problem.empty()) << problem;
        }
    }
    static std::vector<std::string> Texts(std::initializer_list<int> iIds) {
        std::vector<std::string> texts;
        for (int id : iIds) texts.push_back(T(id));
        return texts;
    }

    Platform::GameObject* card = nullptr;
    Platform::GameObject* item = nullptr;
    Platform::GameObject* banner = nullptr;
    Platform::Text* ruler = nullptr;
};

TEST_F(ScreenTextsTest, EveryLabelAndNameFitsItsBoxInEveryLanguage) {
    for (int language = proto::SL_SChinese; language <= proto::SL_Fa_Yu; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        Open(language, 100);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(errors.empty()) << errors.front();

        // The labels the layouts name by text id, as the scene shows them.
        int labels = 0;
        for (Platform::Text* text : screen->GetGameObject()->Parent()->GetComponentsInChildren<Platform::Text>(true)) {
            if (text->TextId() < 0) continue;
            ++labels;
            const std::string problem = TextsCheck::FitProblem(*text, *ruler);
            EXPECT_TRUE(problem.empty()) << problem;
            const std::string row = TextsCheck::RowProblem(*text);
            EXPECT_TRUE(row.empty()) << row;
        }
        EXPECT_GT(labels, 40) << "the labels were found";

        // What the screen writes into its controls.
        ExpectFits(TextAt(banner, "Content"), Texts({508, 509}));
        ExpectFits(screen->ShowRange.Get(), Texts({130, 131}));
        ExpectFits(screen->OPTips.Get(), Texts({154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165}));
        std::vector<std::string> stageLines;
        for (uint32_t stage : {105u, 205u, 1009u}) {
            std::string number = T(122);
            const std::string count = std::to_string(stage % 100 + 1) + "/" +
                                      std::to_string(StageConfigMgr::Instance().GetStageCount(static_cast<int32_t>(stage)));
            number.replace(number.find('#'), 1, count);
            stageLines.push_back(T(stage < 1000 ? 45 : 46) + "\t\t" + number);
        }
        ExpectFits(screen->StageInfo.Get(), stageLines);
        ExpectFits(TextAt(Obj("Top/StageInfo"), "StageTips/Frame/Title"), Texts({134}));
        ExpectFits(TextAt(Obj("Result"), "ResultPanel/Result"), Texts({115, 116}));

        // Every effect's name on the offer card and on the owned item, and its text on the card;
        // the role-playing screen shows its upgrades on the same card and item.
        std::vector<std::string> effectNames, effectTexts;
        for (const BuffConfig* effect : BuffConfigMgr::Instance().GetAll()) {
            effectNames.push_back(effect->Name());
            effectTexts.push_back(effect->Des());
        }
        ASSERT_GT(effectNames.size(), 20u);
        for (const RPGEftConfig* upgrade : RPGEftConfigMgr::Instance().GetAll()) {
            effectNames.push_back(upgrade->Name());
            effectTexts.push_back(upgrade->Des());
        }
        ExpectFits(TextAt(card, "Name"), effectNames);
        ExpectFits(TextAt(card, "Unique"), Texts({123, 124}));
        ExpectFits(TextAt(card, "Des"), effectTexts);
        ExpectFits(TextAt(item, "Name"), effectNames);

        // Every piece's name in the piece tip.
        std::vector<std::string> pieceNames;
        for (const CharaConfig* row : CharaConfigMgr::Instance().Where([](const CharaConfig&) { return true; })) {
            pieceNames.push_back(row->Name());
        }
        for (const BuildingConfig* row : BuildingConfigMgr::Instance().Where([](const BuildingConfig&) { return true; })) {
            pieceNames.push_back(row->Name());
        }
        for (const ResourceConfig* row : ResourceConfigMgr::Instance().Where([](const ResourceConfig&) { return true; })) {
            pieceNames.push_back(row->Name());
        }
        ExpectFits(TextAt(Obj("Top/ChessTips"), "Property/Name"), pieceNames);

        // Every stage buff on the result panel's offer cards.
        std::vector<std::string> stageBuffNames, stageBuffTexts;
        for (const StageBuffConfig* row : StageBuffConfigMgr::Instance().Where([](const StageBuffConfig&) { return true; })) {
            stageBuffNames.push_back(row->Name());
            stageBuffTexts.push_back(row->Des());
        }
        Platform::GameObject* buffCard = Obj("Result/Templates/BuffCard");
        ExpectFits(TextAt(buffCard, "Face/Name"), stageBuffNames);
        ExpectFits(TextAt(buffCard, "Face/Des"), stageBuffTexts);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

// The screen with its labelled panels open, in three languages, saved for review: the bottom bar,
// the settings, the advert rewards and the effect panel filled with the longest effect names.
TEST_F(ScreenTextsTest, TheLabelledPanelsShowTheirLanguageInPictures) {
    for (const auto& [language, tag] : std::vector<std::pair<int, std::string>>{
             {proto::SL_De_Yu, "de"}, {proto::SL_E_Yu, "ru"}, {proto::SL_SChinese, "zh"}}) {
        SCOPED_TRACE(tag);
        Open(language, 100);
        ASSERT_FALSE(HasFatalFailure());
        Obj("Loading")->SetActive(false);
        Obj("Drama")->SetActive(false);
        // The labels bound to the table show this language's texts.
        EXPECT_EQ(Get<Platform::Text>("Play/Bottom/BtnGo/Label")->GetText(), T(250));
        EXPECT_EQ(Get<Platform::Text>("Settings/Frame/BtnTipsLock/Face/Label")->GetText(), T(251));
        EXPECT_EQ(Get<Platform::Text>("AdAward/Frame/Title")->GetText(), T(252));

        // The longest effect name of this language on the card and the owned item.
        Platform::Text* name = TextAt(card, "Name");
        std::string longest;
        float widest = 0.0f;
        for (const BuffConfig* effect : BuffConfigMgr::Instance().GetAll()) {
            name->SetText(effect->Name());
            if (name->PreferredWidth() > widest) {
                widest = name->PreferredWidth();
                longest = effect->Name();
            }
        }
        name->SetText(longest);
        TextAt(card, "Unique")->SetText(T(124));
        TextAt(card, "Des")->SetText(BuffConfigMgr::Instance().GetAll().front()->Des());
        TextAt(item, "Name")->SetText(longest);
        screen->OPTips->SetText(T(163));
        screen->OPTips->GetGameObject()->SetActive(true);
        banner->SetActive(false);
        Frames(2);
        Screenshot("texts-" + tag + "-screen.png");
        Obj("Play/EffectPanel")->SetActive(true);
        Frames(2);
        Screenshot("texts-" + tag + "-effects.png");
        Obj("Play/EffectPanel")->SetActive(false);
        Obj("Settings")->SetActive(true);
        Frames(2);
        Screenshot("texts-" + tag + "-settings.png");
        Obj("Settings")->SetActive(false);
        Obj("AdAward")->SetActive(true);
        Frames(2);
        Screenshot("texts-" + tag + "-reward.png");
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

}  // namespace
}  // namespace StoryTest
