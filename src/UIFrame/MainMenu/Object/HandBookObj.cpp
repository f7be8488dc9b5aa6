/*
 * Fills an entry from one table row, picking the filler by the type the variant holds. Each filler
 * writes its texts and loads its picture by a path built from the row's id; parts a template
 * leaves unbound are skipped. Parts that a row's kind does not use keep what they had, so a filler
 * relies on the template for the rest.
 */
#include "UIFrame/MainMenu/Object/HandBookObj.h"

#include <string>

#include "BackFrame/Common/NumberRules.h"
#include "Config/BuffConfig.h"
#include "Config/BuildingConfig.h"
#include "Config/CharaConfig.h"
#include "Config/ResourceConfig.h"
#include "Config/SkillConfigMgr.h"
#include "Config/SupplyConfig.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Resources/Resources.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/Common/RpgValueTexts.h"

namespace {

namespace Cmn = Velmont::CmnFuncForUI;

// The properties are filled only when a template binds exactly this many, since they are addressed
// by fixed index.
constexpr size_t kPropertyCount = 4;
// CostIconSprite: the supply's price icon, then the building's.
constexpr size_t kSupplyIcon = 0;
constexpr size_t kBuildingIcon = 1;

void SetText(const Platform::Handle<Platform::Text>& iText, const std::string& iValue) {
    if (Platform::Text* text = iText.Get()) text->SetText(iValue);
}

// Merges the lambdas into one visitor whose call operators overload by row type; aggregate
// deduction works out Ts from the braces.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

}  // namespace

void HandBookObj::InitItem(const HandBookSource& iSource) {
    // The source is kept even when it is empty or a null pointer, though nothing is drawn then.
    source_ = iSource;
    std::visit(Overloaded{[](std::monostate) {},
                          [this](const CharaConfig* iRow) { if (iRow != nullptr) InitChara(*iRow); },
                          [this](const ResourceConfig* iRow) { if (iRow != nullptr) InitResource(*iRow); },
                          [this](const SupplyConfig* iRow) { if (iRow != nullptr) InitSupply(*iRow); },
                          [this](const BuildingConfig* iRow) { if (iRow != nullptr) InitBuilding(*iRow); },
                          [this](const BuffConfig* iRow) { if (iRow != nullptr) InitBuff(*iRow); }},
               iSource);
}

void HandBookObj::InitChara(const CharaConfig& iRow) {
    ShowPicture("UI/Chess/Chara/" + std::to_string(iRow.ID()));
    ShowNameAndDes(iRow.Name(), iRow.Des());
    if (Property.size() == kPropertyCount) {
        SetText(Property[0], std::to_string(iRow.Rank()));
        SetText(Property[1], std::to_string(iRow.Atk()));
        SetText(Property[2], std::to_string(iRow.HP()));
        // Speed is stored in thousandths: 1500 divides to 1.5 and is shown with at most one
        // decimal before the unit text.
        SetText(Property[3], Velmont::FormatNumber(static_cast<double>(iRow.Spd()) / 1000.0, "0.#") +
                                 Cmn::GetGameString(RpgValueTexts::kSpeedUnitText));
    }
    if (Platform::Text* skills = SkillInfo.Get()) {
        std::string lines;
        // Only these two camps get a skill list; for other characters the empty string clears the
        // text.
        if (iRow.Camp() == proto::Cp_ChiefNpc || iRow.Camp() == proto::Cp_BossNpc) {
            const SkillConfigMgr& table = SkillConfigMgr::Instance();
            for (int32_t id : iRow.ASkls()) {
                // A skill the table lacks is left out rather than losing the whole list.
                if (!table.Contains(id)) continue;
                const SkillConfig& skill = table.Get(id);
                lines += skill.Name() + "\uFF1A" + skill.Des() + "\n";
            }
        }
        skills->SetText(std::move(lines));
    }
}

void HandBookObj::InitResource(const ResourceConfig& iRow) {
    ShowPicture("UI/Chess/Rsrc/" + std::to_string(iRow.ID()));
    ShowNameAndDes(iRow.Name(), Cmn::GetGameString(kRankText) + std::to_string(iRow.Rank()) + "\n" + iRow.Des());
    if (Property.size() == kPropertyCount) {
        SetText(Property[0], std::to_string(iRow.Rank()));
        // A resource shows only its rank here, so the parent of each remaining text is hidden,
        // which takes the whole row with it.
        for (size_t i = 1; i < kPropertyCount; ++i) {
            const Platform::Text* text = Property[i].Get();
            if (text == nullptr) continue;
            if (Platform::GameObject* row = text->GetGameObject()->Parent()) row->SetActive(false);
        }
    }
}

void HandBookObj::InitSupply(const SupplyConfig& iRow) {
    ShowPicture("UI/Supplies/" + std::to_string(iRow.ID()));
    ShowNameAndDes(iRow.Name(), iRow.Des());
    ShowCost(kSupplyIcon, iRow.Cost());
}

void HandBookObj::InitBuilding(const BuildingConfig& iRow) {
    ShowPicture("UI/Chess/Build/" + std::to_string(iRow.ID()));
    ShowNameAndDes(iRow.Name(), iRow.Des());
    ShowCost(kBuildingIcon, iRow.Cost());
}

void HandBookObj::InitBuff(const BuffConfig& iRow) {
    ShowNameAndDes(iRow.Name(), iRow.Des());
    std::string unique;
    // Exclusion wins over uniqueness when a row has both; with neither, the text is cleared.
    if (!iRow.MutualExclusion().empty()) {
        unique = Cmn::GetGameString(kExclusiveText);
    } else if (iRow.Unique()) {
        unique = Cmn::GetGameString(kUniqueText);
    }
    SetText(UniqueInfo, unique);
    if (Platform::GameObject* cards = CharaCardList.Get()) {
        const std::vector<int32_t>& related = iRow.Related();
        // Stops at the shorter of the two lists, so related characters beyond the template's cards
        // are not shown.
        for (int i = 0; i < static_cast<int>(related.size()) && i < cards->ChildCount(); ++i) {
            Platform::GameObject* card = cards->GetChild(i);
            card->SetActive(true);
            if (card->ChildCount() == 0) continue;
            if (Platform::Image* image = card->GetChild(0)->GetComponent<Platform::Image>()) {
                // Related id 112 becomes 112 + 20 = 132, moving the tens digit from rank 1 to rank
                // 3.
                image->SetSprite(Platform::Resources::Load<Platform::Sprite>(
                    "UI/Chess/Chara/" + std::to_string(related[static_cast<size_t>(i)] + kRelatedPictureOffset)));
            }
        }
    }
    ShowPicture("UI/BuildingCard/" + std::to_string(CardNumber(iRow.ID())));
}

void HandBookObj::ShowPicture(const std::string& iPath) {
    if (Platform::Image* image = ObjImg.Get()) image->SetSprite(Platform::Resources::Load<Platform::Sprite>(iPath));
}

void HandBookObj::ShowNameAndDes(const std::string& iName, const std::string& iDes) {
    SetText(ObjName, iName);
    SetText(ObjDes, iDes);
}

void HandBookObj::ShowCost(size_t iIcon, int32_t iCost) {
    Platform::Image* icon = CostIcon.Get();
    Platform::Text* cost = Cost.Get();
    // Both icons must be bound before either is used, which keeps iIcon 0 and 1 within the list.
    if (icon == nullptr || cost == nullptr || CostIconSprite.size() < 2) return;
    icon->SetSprite(CostIconSprite[iIcon]);
    cost->SetText(std::to_string(iCost));
}

int32_t HandBookObj::CardNumber(int32_t iBuffID) {
    struct Range {
        int32_t first;
        int32_t last;
        int32_t card;
    };
    // Effects of one group share a card: 102 falls in 101 to 104 and gives 100, while 357 and 457
    // both give 355. Both ends of a range are included.
    static constexpr Range kRanges[] = {{101, 104, 100}, {351, 354, 350}, {356, 359, 355}, {455, 459, 355},
                                        {361, 364, 360}, {460, 464, 360}, {366, 369, 365}, {465, 469, 365},
                                        {451, 454, 450}};
    for (const Range& range : kRanges) {
        if (iBuffID >= range.first && iBuffID <= range.last) return range.card;
    }
    // An id outside the ranges is its own card number, so 350 gives 350.
    return iBuffID;
}
