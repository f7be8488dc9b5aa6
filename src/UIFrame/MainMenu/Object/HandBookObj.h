#pragma once

// One handbook entry, filled from one table row: picture, name and description, and by the row's
// kind its properties, its price, its skills or its exclusivity. Which of the optional parts an
// entry has is its template's choice.

#include <cstdint>
#include <variant>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"

class CharaConfig;
class ResourceConfig;
class SupplyConfig;
class BuildingConfig;
class BuffConfig;

// A row of one of the tables the handbook lists; the tables own the rows.
using HandBookSource = std::variant<std::monostate, const CharaConfig*, const ResourceConfig*, const SupplyConfig*,
                                    const BuildingConfig*, const BuffConfig*>;

class HandBookObj : public Platform::Component {
public:
    Platform::Handle<Platform::Image> ObjImg;
    Platform::Handle<Platform::Text> ObjName;
    Platform::Handle<Platform::Text> ObjDes;
    Platform::Handle<Platform::Text> SkillInfo;
    Platform::Handle<Platform::Image> CostIcon;
    Platform::Handle<Platform::Text> Cost;
    // The price icons of a supply (gold) and of a building (wood).
    std::vector<Platform::SpritePtr> CostIconSprite;
    // Rank, attack, hit points, speed; each text sits in its own row object.
    std::vector<Platform::Handle<Platform::Text>> Property;
    Platform::Handle<Platform::Text> UniqueInfo;
    // Children showing the related characters of an effect, each with the picture as its first
    // child.
    Platform::Handle<Platform::GameObject> CharaCardList;

    static constexpr int kRankText = 104;
    static constexpr int kExclusiveText = 123;
    static constexpr int kUniqueText = 124;
    // A related character's card shows its rank-3 form.
    static constexpr int kRelatedPictureOffset = 20;

    // Fills the entry from a row (nothing for an empty source).
    void InitItem(const HandBookSource& iSource);
    // The row it was last filled from.
    const HandBookSource& Source() const { return source_; }

    // The effect card picture an effect shows: "UI/BuildingCard/" + this number.
    static int32_t CardNumber(int32_t iBuffID);

    static void Fields(Platform::Layout::FieldList<HandBookObj>& f) {
        f.Bind("ObjImg", &HandBookObj::ObjImg)
            .Bind("ObjName", &HandBookObj::ObjName)
            .Bind("ObjDes", &HandBookObj::ObjDes)
            .Bind("SkillInfo", &HandBookObj::SkillInfo)
            .Bind("CostIcon", &HandBookObj::CostIcon)
            .Bind("Cost", &HandBookObj::Cost)
            .Bind("CostIconSprite", &HandBookObj::CostIconSprite)
            .Bind("Property", &HandBookObj::Property)
            .Bind("UniqueInfo", &HandBookObj::UniqueInfo)
            .Bind("CharaCardList", &HandBookObj::CharaCardList);
    }

private:
    void InitChara(const CharaConfig& iRow);
    void InitResource(const ResourceConfig& iRow);
    void InitSupply(const SupplyConfig& iRow);
    void InitBuilding(const BuildingConfig& iRow);
    void InitBuff(const BuffConfig& iRow);
    void ShowPicture(const std::string& iPath);
    void ShowNameAndDes(const std::string& iName, const std::string& iDes);
    // The price icon iIcon of CostIconSprite and the price, where the entry shows a price.
    void ShowCost(size_t iIcon, int32_t iCost);

    HandBookSource source_;
};
