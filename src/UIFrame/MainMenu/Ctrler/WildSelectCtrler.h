#pragma once

// The wild mode's roster panel: one item per rank-1 character of the two camps and per building
// a player can own. Clicks choose or drop them in the player record's own lists (three
// characters, seven buildings at most), which the next whole-record save writes (the run's start
// or a reset); the roster itself saves nothing. Two counters show how full each list is. When the
// player's language changes, its texts follow (at once with RefreshTexts, else on its next frame).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <google/protobuf/repeated_field.h>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Text.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"

class CharaObj;
class BuildingObj;

class WildSelectCtrler : public Platform::Component {
public:
    using IdList = google::protobuf::RepeatedField<uint32_t>;

    // Parents of the items.
    Platform::Handle<Platform::GameObject> CharaList;
    Platform::Handle<Platform::GameObject> BuildingList;
    // One item each, with a CharaObj or a BuildingObj.
    Platform::TemplateRef CharaItem;
    Platform::TemplateRef BuildingItem;
    // The tip panel every item shows itself in.
    Platform::Handle<ChessTipsCtrler> ChessTips;
    Platform::Handle<Platform::Text> charaCountText;
    Platform::Handle<Platform::Text> buildingCountText;

    static constexpr int kMaxCharas = 3;
    static constexpr int kMaxBuildings = 7;
    // Counter templates: their first digit d becomes "count/d".
    static constexpr int kCharaCountText = 50;
    static constexpr int kBuildingCountText = 51;
    static constexpr int kListFullText = 507;
    static constexpr float kListFullTime = 2.0f;

    // Builds every item (again, when called again) and marks the ones the record holds. Ids the
    // roster does not offer (a character or building gone from the tables, an edited save),
    // repeats and ids beyond a list's maximum are dropped from the record's lists first.
    void InitList();
    // Hides every item's mark and refreshes the counters (after the record's wild data was reset).
    void ClearSelection();
    // The item clicks.
    void OnSelCharaObj(CharaObj* iObj);
    void OnSelBuildObj(BuildingObj* iObj);
    // Drops iID from ioList when it is there, else adds it unless the list is full (then text 507
    // floats at the screen centre and nothing changes); the clip says which.
    void ExecuteSelect(IdList& ioList, int iID, int iMaxCount, Platform::GameObject* iMark,
                       Platform::AudioSource* iPlayer, const Platform::AudioClipPtr& iSelect,
                       const Platform::AudioClipPtr& iCancel);
    // Refreshes the counter of one of the record's two lists.
    void SetCountText(const IdList& iList);

    // Shows and hides the panel.
    void OpenPanel();
    void ClosePanel();
    // The panel's labels and counters again in the player's language; the tip panel goes back to
    // its hint until the next press.
    void RefreshTexts();

    // A counter's text: every occurrence of the first decimal digit d of iTemplate (an ASCII or a
    // full-width digit) replaced by iCount + "/" + d; none when the template has no digit.
    static std::optional<std::string> CountText(std::string_view iTemplate, int iCount);

    static void Fields(Platform::Layout::FieldList<WildSelectCtrler>& f) {
        f.Bind("CharaList", &WildSelectCtrler::CharaList)
            .Bind("BuildingList", &WildSelectCtrler::BuildingList)
            .Bind("CharaItem", &WildSelectCtrler::CharaItem)
            .Bind("BuildingItem", &WildSelectCtrler::BuildingItem)
            .Bind("ChessTips", &WildSelectCtrler::ChessTips)
            .Bind("charaCountText", &WildSelectCtrler::charaCountText)
            .Bind("buildingCountText", &WildSelectCtrler::buildingCountText)
            .Method("OpenPanel", &WildSelectCtrler::OpenPanel)
            .Method("ClosePanel", &WildSelectCtrler::ClosePanel);
    }

protected:
    void Update() override;

private:
    // The language the texts were last filled in; none before the lists are built.
    std::optional<int> filledLanguage_;
};
