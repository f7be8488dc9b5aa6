/*
 * Shows the player's name, level, experience and head picture, and lets the player change the name
 * and picture. The player record in GameParameter is the one source: edits are written there and
 * saved, and the card is drawn from it. InitUserInfo fills the whole card, while RefreshLv and
 * RefreshExp redo one part each. A typed name passes CleanUserName before it is stored and
 * EscapeMarkup only when it is shown, so the record and the input field hold it unescaped.
 */
#include "UIFrame/Common/UserInfoCtrler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <variant>

#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Text/Utf8.h"
#include "UIFrame/Animetor/AnimatorGoBigger.h"
#include "UIFrame/Animetor/TextAnimator.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/HeadObj.h"

namespace {

// The levels at which the title advances: a title lasts 7 levels at first and one level less
// every ten levels after.
constexpr std::array<uint32_t, 19> kTitleLevels{8, 15, 21, 27, 32, 37, 41, 45, 49, 52,
                                                55, 58, 61, 63, 65, 67, 69, 71, 72};

// An invisible character of no width. Unwanted drops it from typed names, so in a shown name it
// comes only from EscapeMarkup.
constexpr char32_t kWordJoiner = U'\u2060';

// Characters a name never keeps: controls, line and paragraph breaks, and the invisible format
// characters that could hide text, reorder it or pass for the markup escape.
bool Unwanted(char32_t iChar) {
    if (iChar < 0x20 || (iChar >= 0x7F && iChar <= 0x9F)) return true;
    if (iChar >= 0x200B && iChar <= 0x200F) return true;
    if (iChar >= 0x2028 && iChar <= 0x202E) return true;
    if (iChar >= 0x2060 && iChar <= 0x206F) return true;
    return iChar == 0xFEFF || iChar == Platform::Utf8::kReplacement || (iChar >= 0xFFF9 && iChar <= 0xFFFB);
}

// The ordinary, no-break and ideographic spaces. They are trimmed at the ends of a name but kept
// inside it.
bool Blank(char32_t iChar) { return iChar == U' ' || iChar == 0xA0 || iChar == 0x3000; }

}  // namespace

void UserInfoCtrler::Awake() {
    if (Platform::InputField* field = NameInputer.Get()) {
        // The callbacks hold a handle instead of a bare this, so one that fires after the card is
        // gone finds null and does nothing.
        Platform::Handle<UserInfoCtrler> self(this);
        field->OnEndEdit().Add([self](const std::string& iText) {
            if (UserInfoCtrler* card = self.Get()) card->OnEditUserName(iText);
        });
        field->OnSelect().Add([self] {
            if (UserInfoCtrler* card = self.Get()) card->OnClickInput();
        });
    }
}

void UserInfoCtrler::InitUserInfo() {
    ShowName();
    // A plain fill: no pop on the level and, with a gain of 0, no floating number.
    RefreshLv(false);
    RefreshExp(0);
    Platform::GameObject* list = HeadList.Get();
    if (list == nullptr) return;
    // A card filled again shows one list, not two.
    Platform::DestroyChildren(list);
    onSelHead.Reset();
    const std::string& chosen = GameParameter::Instance().playerData.user_head();
    Platform::Handle<UserInfoCtrler> self(this);
    for (const Platform::SpritePtr& picture : allHeadImgs) {
        Platform::GameObject* item = Platform::Instantiate(HeadItem, list);
        if (item == nullptr) return;
        item->SetActive(true);
        HeadObj* head = item->GetComponent<HeadObj>();
        if (head == nullptr) continue;
        head->InitHeadObj(picture, [self](const std::vector<Velmont::CmnFuncForUI::Para>& iParas) {
            if (UserInfoCtrler* card = self.Get()) card->OnSelHeadImg(iParas);
        });
        // The record keeps the picture's name, so names must be unique in allHeadImgs: two alike
        // would both be marked. When none matches, nothing is marked and HeadImg keeps its
        // picture.
        const bool selected = picture && picture->Name() == chosen;
        if (Platform::GameObject* mark = head->OnSelImg.Get()) mark->SetActive(selected);
        if (selected) {
            onSelHead = head;
            if (Platform::Image* image = HeadImg.Get()) image->SetSprite(picture);
        }
    }
}

void UserInfoCtrler::RefreshLv(bool iAnime) {
    const uint32_t level = GameParameter::Instance().playerData.user_lv();
    if (Platform::Text* title = UserTitle.Get()) title->SetText(Velmont::CmnFuncForUI::GetGameString(TitleTextId(level)));
    if (Platform::Text* text = UserLv.Get()) {
        text->SetText("Lv " + std::to_string(level));
        if (iAnime) {
            if (auto* pop = text->GetComponent<AnimatorGoBigger>()) pop->InitAnimator(0.0f, {});
        }
    }
}

void UserInfoCtrler::RefreshExp(int iValue) {
    const GameParameter& state = GameParameter::Instance();
    const uint32_t exp = state.playerData.user_exp();
    // Kept as a fraction for the bar and rounded only for the text: 150 of 599.6 reads "150/600".
    const double maxExp = state.MaxExp();
    if (Platform::Text* text = UserExp.Get()) {
        text->SetText(std::to_string(exp) + "/" + std::to_string(std::llround(maxExp)));
    }
    BarCtrler* bar = ExpBar.Get();
    if (bar != nullptr) bar->SetProgress(static_cast<float>(static_cast<double>(exp) / maxExp));
    // A gain of 0 or less only refreshes the text and the bar.
    if (iValue <= 0) return;
    Platform::GameObject* gain = Platform::Instantiate(ExpValue, GetGameObject());
    if (gain == nullptr) return;
    gain->SetActive(true);
    auto* animator = gain->GetComponent<TextAnimator>();
    if (animator == nullptr) {
        Platform::Destroy(gain);
        return;
    }
    // The floating number starts at the bar, or at the card when there is no bar, moved sideways
    // by the scaled kGainOffset.
    Platform::Vec3 at = bar != nullptr ? bar->GetRect().Position() : GetRect().Position();
    at.x += kGainOffset * CanvasCtrler::ScaleRate();
    animator->InitAnimator(kGainTime, {"+" + std::to_string(iValue), GetGameObject(), at});
}

void UserInfoCtrler::OnSelHeadImg(const std::vector<Velmont::CmnFuncForUI::Para>& iParas) {
    if (iParas.empty()) return;
    // The first parameter must hold a component that is a HeadObj; get_if and the cast turn
    // anything else into null, and the call is ignored.
    Platform::Component* const* component = std::get_if<Platform::Component*>(&iParas.front());
    HeadObj* head = component != nullptr ? dynamic_cast<HeadObj*>(*component) : nullptr;
    if (head == nullptr || !head->IsAlive()) return;
    // The old mark goes off before the new one comes on. When the chosen head is pressed again
    // both are the same object, and the reverse order would leave it unmarked.
    if (HeadObj* previous = onSelHead.Get()) {
        if (Platform::GameObject* mark = previous->OnSelImg.Get()) mark->SetActive(false);
    }
    onSelHead = head;
    if (Platform::GameObject* mark = head->OnSelImg.Get()) mark->SetActive(true);
    proto::UserData& data = GameParameter::Instance().playerData;
    // InitUserInfo looks for this name to find the chosen picture again.
    SetUserHead(data, head->PictureName());
    UserManager::Instance().SaveUser();
    if (Platform::Image* image = HeadImg.Get()) {
        image->SetSprite(head->HeadImg ? head->HeadImg->GetSprite() : nullptr);
    }
}

// The stored name may differ from the typed one, so ShowName runs after the record is set and puts
// the cleaned name into both the card and the field. Input with nothing left after cleaning
// becomes kUnnamed.
void UserInfoCtrler::OnEditUserName(const std::string& iText) {
    std::string name = CleanUserName(iText);
    if (name.empty()) name = kUnnamed;
    proto::UserData& data = GameParameter::Instance().playerData;
    SetUserName(data, name);
    UserManager::Instance().SaveUser();
    ShowName();
    Velmont::CmnFuncForUI::PlayUIAudio(EditNameAudio.Get());
}

void UserInfoCtrler::OnClickInput() {
    Platform::InputField* field = NameInputer.Get();
    if (field == nullptr) return;
    const std::string& name = GameParameter::Instance().playerData.user_name();
    // The field gets the name without EscapeMarkup; otherwise the added joiners would become part
    // of the text being edited.
    field->SetText(name);
    // The edit goes on from the end of the name.
    field->SetCaretPosition(static_cast<int>(Platform::Utf8::CodepointCount(name)));
    ShowEditing(true);
}

void UserInfoCtrler::ShowName() {
    const std::string& name = GameParameter::Instance().playerData.user_name();
    if (Platform::Text* text = UserName.Get()) text->SetText(EscapeMarkup(name));
    // The field holds the name too, so that an edit given up (Escape) gives it back unchanged.
    if (Platform::InputField* field = NameInputer.Get()) field->SetText(name);
    ShowEditing(false);
}

void UserInfoCtrler::ShowEditing(bool iEditing) {
    // The card's name and the field's own text lie on one another: one shows at a time.
    if (Platform::Text* text = UserName.Get()) text->SetEnabled(!iEditing);
    if (Platform::InputField* field = NameInputer.Get()) {
        if (Platform::Text* typed = field->TextComponent()) typed->SetEnabled(iEditing);
    }
}

// Counts the thresholds reached: level 7 gives kFirstTitle, level 20 has passed 8 and 15 and gives
// kFirstTitle + 2, and from 72 on it stays at kFirstTitle + 19.
int UserInfoCtrler::TitleTextId(uint32_t iLevel) {
    int reached = 0;
    for (uint32_t threshold : kTitleLevels) reached += iLevel >= threshold ? 1 : 0;
    return kFirstTitle + reached;
}

// Unwanted characters go first, so a blank hidden behind an invisible one still counts as an end
// and is trimmed. The result may be empty, which the caller has to handle.
std::string UserInfoCtrler::CleanUserName(std::string_view iInput) {
    std::u32string kept;
    for (char32_t c : Platform::Utf8::Decode(iInput)) {
        if (!Unwanted(c)) kept.push_back(c);
    }
    size_t first = 0;
    while (first < kept.size() && Blank(kept[first])) ++first;
    size_t last = kept.size();
    while (last > first && Blank(kept[last - 1])) --last;
    // The limit counts code points, not bytes, so the cut never splits a character's encoding.
    // Leading blanks are already gone and use up none of it.
    kept = kept.substr(first, std::min(last - first, kMaxNameLength));
    // Cutting may leave blanks at the new end.
    while (!kept.empty() && Blank(kept.back())) kept.pop_back();
    return Platform::Utf8::Encode(kept);
}

// Puts a word joiner after each '<', so "<b>" is shown as typed instead of being read as a tag.
// Going byte by byte is sound because in UTF-8 the byte of '<' never occurs inside a longer
// character.
std::string UserInfoCtrler::EscapeMarkup(std::string_view iText) {
    std::string out;
    out.reserve(iText.size());
    for (char c : iText) {
        out.push_back(c);
        if (c == '<') Platform::Utf8::Append(out, kWordJoiner);
    }
    return out;
}
