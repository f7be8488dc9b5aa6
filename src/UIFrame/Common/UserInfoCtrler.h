#pragma once

// The player card: name, level and level title, experience bar with floating gains, head
// picture and the list of head pictures to choose from, and renaming. A choice of picture and a
// new name are saved at once.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/BarCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"

class HeadObj;

class UserInfoCtrler : public Platform::Component {
public:
    Platform::Handle<Platform::Image> HeadImg;
    Platform::Handle<Platform::Text> UserName;
    Platform::Handle<Platform::Text> UserTitle;
    // Carries an AnimatorGoBigger: the level pops when it changes.
    Platform::Handle<Platform::Text> UserLv;
    Platform::Handle<Platform::Text> UserExp;
    Platform::Handle<Platform::InputField> NameInputer;
    // Holds the head-picture choices.
    Platform::Handle<Platform::GameObject> HeadList;
    Platform::Handle<Platform::AudioSource> EditNameAudio;
    // The floating gain text (with a TextAnimator).
    Platform::TemplateRef ExpValue;
    // One head choice (with a HeadObj).
    Platform::TemplateRef HeadItem;
    Platform::Handle<BarCtrler> ExpBar;
    // Their names are what the player record keeps; one is named "0", a new player's picture.
    std::vector<Platform::SpritePtr> allHeadImgs;
    // The chosen head picture.
    Platform::Handle<HeadObj> onSelHead;

    // The name a cleaned empty input becomes (and a new player's name).
    static constexpr const char* kUnnamed = "<Unnamed>";
    // Code points a name keeps; the name field takes no more either.
    static constexpr size_t kMaxNameLength = 16;
    // Title texts are 10000 + the number of these thresholds the level has reached.
    static constexpr int kFirstTitle = 10000;
    static constexpr int kLastTitle = 10019;
    static constexpr float kGainTime = 1.5f;
    // The gain text starts this far right of the bar (design units).
    static constexpr float kGainOffset = 130.0f;

    // Fills the card and the head-picture list.
    void InitUserInfo();
    void RefreshLv(bool iAnime);
    void RefreshExp(int iValue);
    // The head choices' click callback: iParas[0] is the clicked HeadObj; anything else is ignored.
    void OnSelHeadImg(const std::vector<Velmont::CmnFuncForUI::Para>& iParas);
    // The name field's end of edit.
    void OnEditUserName(const std::string& iText);
    // The name field is opened: it starts from the current name.
    void OnClickInput();

    // The id of the level title of iLevel.
    static int TitleTextId(uint32_t iLevel);
    // What a typed name may keep: no control characters, line breaks or invisible format
    // characters, no surrounding spaces, at most kMaxNameLength code points. Empty when nothing
    // is left.
    static std::string CleanUserName(std::string_view iInput);
    // The player's text shown inside marked-up text: every '<' is followed by an invisible word
    // joiner, so that nothing the player typed can open or close a tag, while it reads the same.
    static std::string EscapeMarkup(std::string_view iText);

    static void Fields(Platform::Layout::FieldList<UserInfoCtrler>& f) {
        f.Bind("HeadImg", &UserInfoCtrler::HeadImg)
            .Bind("UserName", &UserInfoCtrler::UserName)
            .Bind("UserTitle", &UserInfoCtrler::UserTitle)
            .Bind("UserLv", &UserInfoCtrler::UserLv)
            .Bind("UserExp", &UserInfoCtrler::UserExp)
            .Bind("NameInputer", &UserInfoCtrler::NameInputer)
            .Bind("HeadList", &UserInfoCtrler::HeadList)
            .Bind("EditNameAudio", &UserInfoCtrler::EditNameAudio)
            .Bind("ExpValue", &UserInfoCtrler::ExpValue)
            .Bind("HeadItem", &UserInfoCtrler::HeadItem)
            .Bind("ExpBar", &UserInfoCtrler::ExpBar)
            .Bind("allHeadImgs", &UserInfoCtrler::allHeadImgs)
            .Method("OnClickInput", &UserInfoCtrler::OnClickInput);
    }

protected:
    void Awake() override;

private:
    void ShowName();
    void ShowEditing(bool iEditing);
};
