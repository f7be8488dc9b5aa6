/*
 * Turns SDL text, composition and key events into edits of a UTF-8 string, mirrored into a Text
 * component with a caret and composition underlines. HandleSdlEvent passes an event to the focused
 * field; typing, pasting and deleting meet in Edit, which stores the text, refreshes the display
 * and then reports a change. Refresh shows the text with the composition spliced in, and
 * PlaceCaret measures that layout to place the bars. Caret positions and the character limit count
 * code points, not bytes. Update blinks the caret and ends the edit on a press elsewhere.
 */
#include "Platform/UI/InputField.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Screen.h"
#include "Platform/Core/Time.h"
#include "Platform/Input/Clipboard.h"
#include "Platform/Input/Input.h"
#include "Platform/Text/TextBackend.h"
#include "Platform/Text/Utf8.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform {
namespace {

// One slot shared by all fields, which is why at most one can hold the keyboard.
Handle<InputField>& FocusSlot() {
    static Handle<InputField> focused;
    return focused;
}

// Rejects the control ranges, DEL and the Unicode line and paragraph separators. Tabs and line
// breaks go too, so pasting "a\nb" inserts "ab".
bool IsTypeable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0x2028 && c != 0x2029; }

std::u32string Typeable(std::string_view iUtf8) {
    std::u32string kept;
    for (char32_t c : Utf8::Decode(iUtf8)) {
        if (IsTypeable(c)) {
            kept.push_back(c);
        }
    }
    return kept;
}

// Counts code points: an "é" stored as two bytes adds 1, which keeps the result comparable with
// caret_.
int Length(std::string_view iUtf8) { return static_cast<int>(Utf8::CodepointCount(iUtf8)); }

// The text of an SDL event's fixed buffer, which need not be terminated when full.
std::string_view EventText(const char* iBuffer, size_t iSize) { return {iBuffer, strnlen(iBuffer, iSize)}; }

// Guards the SDL text input calls, so that editing also works when no video subsystem was started.
bool VideoRuns() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// A place in a text's box: x and the top of a line from the box's top-left corner (y down), and
// the line's height. Design units of the text's space.
struct Spot {
    float x = 0;
    float top = 0;
    float height = 0;
};

// A stretch of one line to underline: its left end, its width and the line's bottom, in the same
// units and directions.
struct Stretch {
    float x = 0;
    float width = 0;
    float bottom = 0;
};

// The caret and the composition's underlines measured on a text as it is laid out now.
class TextGeometry {
public:
    // Entries of glyphOf_ stay -1 for characters without a glyph. With "ab cd" wrapped at the
    // space, the glyphs are a, b, c, d and the map becomes 0, 1, -1, 2, 3.
    explicit TextGeometry(const Text& iText)
        : text_(iText), layout_(iText.Layout()), chars_(Utf8::Decode(iText.GetText())), glyphOf_(chars_.size(), -1) {
        // Line breaks and the spaces where a line wraps are not placed: match code points to
        // glyphs in order.
        size_t g = 0;
        for (size_t i = 0; i < chars_.size() && g < layout_.glyphs.size(); ++i) {
            if (layout_.glyphs[g].codepoint == chars_[i]) {
                glyphOf_[i] = static_cast<int>(g++);
            }
        }
    }

    // After the code point before iIndex (the end of its line), or where the text starts.
    Spot CaretAt(int iIndex) const {
        // Walks back over characters without a glyph. In "ab cd" wrapped at the space, index 3
        // skips the space and lands after "b", so the caret stays at the end of the first line
        // until "c" is passed.
        for (int i = std::min(iIndex, static_cast<int>(chars_.size())) - 1; i >= 0; --i) {
            if (glyphOf_[static_cast<size_t>(i)] >= 0) {
                const PlacedGlyph& glyph = layout_.glyphs[static_cast<size_t>(glyphOf_[static_cast<size_t>(i)])];
                return {glyph.x + glyph.advance, glyph.y, LineHeight(glyph.size)};
            }
        }
        // Reached for index 0, or when nothing before the index has a glyph: the caret goes to the
        // left edge of the first glyph.
        if (!layout_.glyphs.empty()) {
            const PlacedGlyph& glyph = layout_.glyphs.front();
            return {glyph.x, glyph.y, LineHeight(glyph.size)};
        }
        // No text: where the alignment would put a first line.
        const Vec2 box = text_.GetRect().Size();
        const float height = LineHeight(text_.FontSize());
        const TextAnchor alignment = text_.Alignment();
        // The alignment's fraction is applied to the free height: a box 40 high with a line of 20,
        // spacing 1 and fraction 0.5 gives a top of 10.
        return {box.x * AnchorFraction(alignment, 0),
                (box.y - height * text_.LineSpacing()) * AnchorFraction(alignment, 1), height};
    }

    // Under the code points [iBegin, iEnd): one stretch per line.
    std::vector<Stretch> Underlines(int iBegin, int iEnd) const {
        std::vector<Stretch> stretches;
        size_t line = 0;
        for (int i = std::max(0, iBegin); i < std::min(iEnd, static_cast<int>(chars_.size())); ++i) {
            const int g = glyphOf_[static_cast<size_t>(i)];
            if (g < 0) {
                continue;
            }
            const PlacedGlyph& glyph = layout_.glyphs[static_cast<size_t>(g)];
            const size_t on = LineOf(static_cast<size_t>(g));
            const float bottom = glyph.y + LineHeight(glyph.size);
            // The empty check is needed because line starts at 0, which is also the index of a
            // real first line.
            if (stretches.empty() || on != line) {
                stretches.push_back({glyph.x, glyph.advance, bottom});
                line = on;
            } else {
                Stretch& last = stretches.back();
                // Measured from the stretch's left end to this glyph's right end, so gaps between
                // glyphs are underlined too: a start of 10 and a glyph at 30 with advance 8 give
                // 28.
                last.width = glyph.x + glyph.advance - last.x;
                // Glyphs of different sizes can share a line; the lowest bottom wins.
                last.bottom = std::max(last.bottom, bottom);
            }
        }
        return stretches;
    }

private:
    float LineHeight(int iSize) const { return TextBackend::Current().Metrics(*text_.GetFont(), iSize).lineHeight; }
    size_t LineOf(size_t iGlyph) const {
        for (size_t l = 0; l < layout_.lines.size(); ++l) {
            const TextLine& line = layout_.lines[l];
            if (iGlyph >= line.firstGlyph && iGlyph < line.firstGlyph + line.glyphCount) {
                return l;
            }
        }
        // One past the last line, so a glyph that no line claims is not merged into a real line's
        // stretch.
        return layout_.lines.size();
    }

    // Held by reference: an instance describes the text at the moment of construction and must not
    // be kept across a change of it.
    const Text& text_;
    const TextLayoutResult& layout_;
    std::u32string chars_;
    std::vector<int> glyphOf_;
};

// A bar the field draws with: a plain coloured rectangle pinned to the top-left corner of the
// text's box, never hit by the pointer.
GameObject* MakeBar(const char* iName, GameObject& iParent) {
    GameObject* object = GameObject::Create(iName, &iParent);
    // Both anchors sit on the same corner, so PlaceBar can give a position as an offset from it
    // and a size delta as the whole size.
    object->GetRect().SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    object->AddComponent<Image>()->SetRaycastTarget(false);
    return object;
}

// Positions here have y up, so callers negate the downward distances of Spot and Stretch.
void PlaceBar(GameObject& ioBar, Vec2 iPivot, Vec2 iAt, Vec2 iSize, Color iColor) {
    Rect& rect = ioBar.GetRect();
    rect.SetPivot(iPivot);
    rect.SetAnchoredPosition(iAt);
    rect.SetSizeDelta(iSize);
    if (Image* image = ioBar.GetComponent<Image>()) {
        image->SetColor(iColor);
    }
}

}  // namespace

// Only presses are claimed; drags and scrolls over the field pass on to its parents.
InputField::InputField() : PointerHandler(MaskOf(PointerEventType::Down)) {}

void InputField::SetText(std::string iText) {
    if (characterLimit_ > 0) {
        iText = Utf8::Truncate(iText, static_cast<size_t>(characterLimit_));
    }
    // Setting the same text again raises no event, so a change handler that writes back the value
    // it was given does not loop.
    if (iText == text_) {
        return;
    }
    // The caret keeps its index where it can; Edit pulls it in if the new text is shorter.
    Edit(std::move(iText), caret_);
}

void InputField::SetCharacterLimit(int iLimit) {
    characterLimit_ = iLimit > 0 ? iLimit : 0;
    // Sends the current text through the truncation again: a limit of 3 turns "abcd" into "abc"
    // and reports the change. A limit of 0 means none, and negative values become 0.
    SetText(text_);
}

void InputField::SetTextComponent(Text* iText) {
    // The bars are children of the old text's object. Dropping them makes the next focused
    // PlaceCaret build new ones under the new text.
    ForgetDecorations();
    textComponent_ = Handle<Text>(iText);
    if (iText != nullptr) {
        // Typed markup has to appear as typed, and TextGeometry matches the raw characters against
        // the glyphs.
        iText->SetRichText(false);
    }
    Refresh();
}

void InputField::SetPlaceholder(Text* iPlaceholder) {
    placeholder_ = Handle<Text>(iPlaceholder);
    Refresh();
}

void InputField::SetCaretPosition(int iPosition) { MoveCaret(iPosition); }

// Without a colour of its own the caret takes the text's, read again at each placement, so it
// follows later changes.
Color InputField::CaretColor() const {
    if (caretColor_) {
        return *caretColor_;
    }
    const Text* text = textComponent_.Get();
    return text != nullptr ? text->GetColor() : Color::White();
}

void InputField::SetCaretColor(Color iColor) {
    caretColor_ = iColor;
    PlaceCaret();
}

void InputField::SetCaretWidth(float iWidth) {
    caretWidth_ = std::isfinite(iWidth) ? std::max(0.0f, iWidth) : 0.0f;
    PlaceCaret();
}

// Null until a PlaceCaret with focus has found or made the caret.
Image* InputField::CaretGraphic() const {
    const GameObject* caret = caretObject_.Get();
    return caret != nullptr ? caret->GetComponent<Image>() : nullptr;
}

bool InputField::IsFocused() const { return FocusSlot().Get() == this; }

InputField* InputField::Focused() { return FocusSlot().Get(); }

void InputField::ActivateInputField() {
    if (IsFocused() || !IsActiveAndEnabled()) {
        return;
    }
    if (InputField* previous = Focused()) {
        // Runs while the slot still names the other field, so that its edit is closed and reported
        // before this one begins.
        previous->EndEdit();
    }
    FocusSlot() = Handle<InputField>(this);
    textAtSelect_ = text_;
    caret_ = Length(text_);
    composition_.clear();
    compositionCursor_ = 0;
    // Starting from the current state keeps Update from taking the press that activated the field
    // for a new one.
    pointerWasDown_ = Input::IsPointerDown();
    if (VideoRuns()) {
        SDL_StartTextInput();
    }
    // Forgets the rectangle last sent, so a field that has not moved since its previous edit
    // reports its place again.
    inputMethodRect_ = {0, 0, 0, 0};
    TellInputMethod();
    RestartBlink();
    Refresh();
    // Called once the focus is fully set up. The handler may end the edit or activate another
    // field, hence the second focus check.
    onSelect_.Invoke();
    // A select handler may fill the field; Escape goes back to what the edit began with.
    if (IsFocused()) {
        textAtSelect_ = text_;
        caret_ = Length(text_);
        Refresh();
    }
}

void InputField::DeactivateInputField() {
    if (IsFocused()) {
        EndEdit();
    }
}

void InputField::EndEdit() {
    // Released before anything else: Refresh then hides the caret and underlines, and an end
    // handler may activate a field without this edit being ended twice.
    FocusSlot().Reset();
    composition_.clear();
    compositionCursor_ = 0;
    if (VideoRuns()) {
        SDL_StopTextInput();
    }
    caretShown_ = false;
    Refresh();
    // Comes last, so the handler finds the field already at rest.
    onEndEdit_.Invoke(text_);
}

// The common end of the editing operations. The caret is clamped against the new text, so callers
// may pass an index that no longer fits.
void InputField::Edit(std::string iText, int iCaret) {
    const bool changed = iText != text_;
    text_ = std::move(iText);
    caret_ = std::clamp(iCaret, 0, Length(text_));
    RestartBlink();
    Refresh();
    if (changed) {
        // Text, caret and display agree by now, so a handler may read the field or call SetText
        // from here.
        onValueChanged_.Invoke(text_);
    }
}

void InputField::Insert(std::u32string_view iChars) {
    std::u32string chars = Utf8::Decode(text_);
    size_t room = iChars.size();
    if (characterLimit_ > 0) {
        const size_t limit = static_cast<size_t>(characterLimit_);
        // Only what fits is taken: with a limit of 5, "abcd" and three new characters, room is 1.
        // The comparison keeps the unsigned subtraction from wrapping when the text is already
        // over the limit.
        room = std::min(room, limit > chars.size() ? limit - chars.size() : 0);
    }
    const size_t at = std::min(static_cast<size_t>(std::max(caret_, 0)), chars.size());
    chars.insert(at, iChars.substr(0, room));
    // Leaves the caret after the inserted part: two characters put in at index 2 move it to 4.
    Edit(Utf8::Encode(chars), static_cast<int>(at + room));
}

void InputField::TypeText(std::string_view iUtf8) {
    if (!IsFocused()) {
        return;
    }
    // Committed text replaces the composition. Cleared before Insert, or the refresh would show
    // both.
    composition_.clear();
    compositionCursor_ = 0;
    Insert(Typeable(iUtf8));
}

void InputField::Backspace() {
    if (!IsFocused() || caret_ <= 0) {
        return;
    }
    std::u32string chars = Utf8::Decode(text_);
    if (static_cast<size_t>(caret_) > chars.size()) {
        return;
    }
    // Removes one code point, not one visible character: after "e" with a combining accent, the
    // first press takes only the accent.
    chars.erase(static_cast<size_t>(caret_ - 1), 1);
    Edit(Utf8::Encode(chars), caret_ - 1);
}

void InputField::Delete() {
    if (!IsFocused() || caret_ < 0) {
        return;
    }
    std::u32string chars = Utf8::Decode(text_);
    if (static_cast<size_t>(caret_) >= chars.size()) {
        return;
    }
    chars.erase(static_cast<size_t>(caret_), 1);
    // The characters after the caret move up to it, so its index stays the same.
    Edit(Utf8::Encode(chars), caret_);
}

void InputField::Paste() {
    if (!IsFocused()) {
        return;
    }
    composition_.clear();
    compositionCursor_ = 0;
    Insert(Typeable(Clipboard::GetText()));
}

void InputField::Submit() { DeactivateInputField(); }

void InputField::Cancel() {
    if (!IsFocused()) {
        return;
    }
    // Restored before the edit ends, so listeners hear of the change first and the end handler
    // receives the restored text.
    SetText(textAtSelect_);
    EndEdit();
}

// The composition stays out of text_: until it is committed it raises no change event and does not
// count towards the limit. An empty string removes it.
void InputField::Compose(std::string_view iUtf8, int iCursor) {
    if (!IsFocused()) {
        return;
    }
    const std::u32string chars = Typeable(iUtf8);
    composition_ = Utf8::Encode(chars);
    // Clamped against the filtered characters, which can be fewer than the input method sent.
    compositionCursor_ = std::clamp(iCursor, 0, static_cast<int>(chars.size()));
    RestartBlink();
    Refresh();
}

void InputField::DropComposition() {
    if (composition_.empty()) {
        return;
    }
    composition_.clear();
    compositionCursor_ = 0;
    if (VideoRuns()) {
        // Makes the input method drop its composition as well, so that both sides agree.
        SDL_ClearComposition();
    }
    RestartBlink();
    Refresh();
}

// The text is unchanged, so only the bars are placed again. Steps past either end stop there: left
// from 0 stays at 0.
void InputField::MoveCaret(int iPosition) {
    caret_ = std::clamp(iPosition, 0, Length(text_));
    RestartBlink();
    PlaceCaret();
}

// Returns whether the key was used. While composing, the first Escape drops only the composition;
// a second one cancels the edit.
bool InputField::HandleKey(const SDL_KeyboardEvent& iKey) {
    const SDL_Keycode key = iKey.keysym.sym;
    if (!composition_.empty()) {
        // The input method edits its composition with these; they must not reach the text.
        switch (key) {
            case SDLK_ESCAPE: DropComposition(); return true;
            case SDLK_BACKSPACE:
            case SDLK_DELETE:
            case SDLK_LEFT:
            case SDLK_RIGHT:
            case SDLK_HOME:
            case SDLK_END:
            case SDLK_RETURN:
            case SDLK_KP_ENTER: return true;
            // Covers the paste shortcuts as well, so nothing is pasted in the middle of a
            // composition.
            default: return false;
        }
    }
    // Either Ctrl or the GUI key (Command on a Mac) counts, whatever the platform.
    const bool command = (iKey.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    const bool shift = (iKey.keysym.mod & KMOD_SHIFT) != 0;
    switch (key) {
        case SDLK_BACKSPACE: Backspace(); return true;
        case SDLK_DELETE: Delete(); return true;
        case SDLK_LEFT: MoveCaret(caret_ - 1); return true;
        case SDLK_RIGHT: MoveCaret(caret_ + 1); return true;
        case SDLK_HOME: MoveCaret(0); return true;
        case SDLK_END: MoveCaret(Length(text_)); return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: Submit(); return true;
        case SDLK_ESCAPE: Cancel(); return true;
        case SDLK_v:
            if (!command) return false;  // the letter itself comes as text input
            Paste();
            return true;
        case SDLK_INSERT:
            if (!shift) return false;
            Paste();
            return true;
        default: return false;
    }
}

// Returns false without a focused field or for other event types, leaving the event to the caller.
bool InputField::HandleSdlEvent(const SDL_Event& iEvent) {
    InputField* field = Focused();
    if (field == nullptr) {
        return false;
    }
    switch (iEvent.type) {
        case SDL_TEXTINPUT:
            field->TypeText(EventText(iEvent.text.text, sizeof(iEvent.text.text)));
            return true;
        case SDL_TEXTEDITING:
            field->Compose(EventText(iEvent.edit.text, sizeof(iEvent.edit.text)), iEvent.edit.start);
            return true;
        case SDL_KEYDOWN: return field->HandleKey(iEvent.key);
        default: return false;
    }
}

void InputField::OnPointerDown(const PointerEvent&) { ActivateInputField(); }

void InputField::Update() {
    if (!IsFocused()) {
        return;
    }
    // A press that lands outside the field ends the edit.
    const bool down = Input::IsPointerDown();
    // Only the moment of pressing counts; a pointer held down and dragged off the field does not
    // end the edit.
    if (down && !pointerWasDown_) {
        GameObject* hit = Input::Raycast(Input::PointerPosition());
        // A hit on the field's object or anything below it, such as its text, keeps the edit
        // going.
        if (hit == nullptr || (hit != GetGameObject() && !hit->IsChildOf(GetGameObject()))) {
            pointerWasDown_ = down;
            EndEdit();
            return;
        }
    }
    pointerWasDown_ = down;
    // A period of one second, lit for the first half: 0.3 s after the restart the caret shows, at
    // 1.7 s it is hidden.
    caretShown_ = std::fmod(Time::UnscaledTime() - blinkStart_, 1.0f) < 0.5f;
    // Every frame: the text's rectangle may have moved or changed size since the last edit.
    PlaceCaret();
    TellInputMethod();
}

// A disabled field gives up the keyboard, and its end handler still runs.
void InputField::OnDisable() { DeactivateInputField(); }

// The bars hang under the text's object, which can outlive this component.
void InputField::OnDestroy() { ForgetDecorations(); }

// Starts a new lit half, so the caret stays visible while the user types or moves it. Without
// focus it stays off.
void InputField::RestartBlink() {
    blinkStart_ = Time::UnscaledTime();
    caretShown_ = IsFocused();
}

void InputField::Refresh() {
    const bool composing = IsFocused() && !composition_.empty();
    if (Text* text = textComponent_.Get()) {
        if (composing) {
            std::u32string shown = Utf8::Decode(text_);
            const size_t at = std::min(static_cast<size_t>(std::max(caret_, 0)), shown.size());
            // Only the displayed string changes: "abcd" with the caret at 2 and the composition
            // "XY" shows "abXYcd", while text_ remains "abcd".
            shown.insert(at, Utf8::Decode(composition_));
            text->SetText(Utf8::Encode(shown));
        } else {
            text->SetText(text_);
        }
    }
    if (Text* placeholder = placeholder_.Get()) {
        if (placeholder->GetGameObject() != nullptr) {
            // A composition hides the placeholder although text_ is still empty, or the two would
            // overlap.
            placeholder->SetEnabled(text_.empty() && !composing);
        }
    }
    // Has to follow SetText, since the caret is measured on the text's new layout.
    PlaceCaret();
}

void InputField::PlaceCaret() {
    Text* text = textComponent_.Get();
    GameObject* owner = text != nullptr ? text->GetGameObject() : nullptr;
    const bool focused = IsFocused();
    // Without focus or a text the bars are only deactivated, so the next edit can use them again.
    if (owner == nullptr || !focused) {
        if (GameObject* caret = caretObject_.Get()) {
            caret->SetActive(false);
        }
        for (const Handle<GameObject>& line : underlines_) {
            if (GameObject* object = line.Get()) {
                object->SetActive(false);
            }
        }
        return;
    }
    if (!caretObject_) {
        // A copy of a field that once had the keyboard brings its caret along.
        GameObject* copied = owner->Find("Caret");
        // The Image check passes over an unrelated child that happens to have the same name.
        caretObject_ = copied != nullptr && copied->GetComponent<Image>() != nullptr ? copied : MakeBar("Caret", *owner);
    }
    const TextGeometry geometry(*text);
    const int compositionLength = Length(composition_);
    // An index into the displayed string: caret 2 with the cursor 1 into "XY" gives 3, between X
    // and Y in "abXYcd".
    const Spot spot = geometry.CaretAt(caret_ + (compositionLength > 0 ? compositionCursor_ : 0));
    GameObject* caret = caretObject_.Get();
    // The top-centre pivot hangs the bar from the line's top and spreads its width evenly: 2 units
    // at x 50 cover 49 to 51.
    PlaceBar(*caret, {0.5f, 1.0f}, {spot.x, -spot.top}, {caretWidth_, spot.height}, CaretColor());
    caret->SetActive(caretShown_);

    // Without a composition the range is empty, so no stretch comes back and the last loop hides
    // the existing underlines.
    const std::vector<Stretch> stretches = geometry.Underlines(caret_, caret_ + compositionLength);
    for (size_t i = 0; i < stretches.size(); ++i) {
        if (i >= underlines_.size()) {
            underlines_.emplace_back();
        }
        // An empty handle is either a new entry or a bar that has since been destroyed; both get a
        // new object.
        if (!underlines_[i]) {
            underlines_[i] = MakeBar("Composition", *owner);
        }
        const Stretch& stretch = stretches[i];
        // Six percent of the line height but at least 2 units: a line of 50 gives 3, a line of 20
        // gives 2.
        const float thickness = std::max(2.0f, spot.height * 0.06f);
        GameObject* line = underlines_[i].Get();
        // The bottom-left pivot makes the thickness grow upwards from the line's bottom.
        PlaceBar(*line, {0.0f, 0.0f}, {stretch.x, -stretch.bottom}, {stretch.width, thickness}, text->GetColor());
        line->SetActive(true);
    }
    // Bars left from a composition that covered more lines are hidden and kept for later.
    for (size_t i = stretches.size(); i < underlines_.size(); ++i) {
        if (GameObject* line = underlines_[i].Get()) {
            line->SetActive(false);
        }
    }
}

void InputField::ForgetDecorations() {
    Destroy(caretObject_);
    caretObject_.Reset();
    for (const Handle<GameObject>& line : underlines_) {
        Destroy(line);
    }
    underlines_.clear();
}

void InputField::TellInputMethod() {
    if (!VideoRuns() || GetGameObject() == nullptr) {
        return;
    }
    SDL_Window* window = SDL_GetKeyboardFocus();
    const int screenWidth = Screen::Width();
    const int screenHeight = Screen::Height();
    // No window has the keyboard while the application is in the background, and a zero screen
    // size would divide by zero below.
    if (window == nullptr || screenWidth <= 0 || screenHeight <= 0) {
        return;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    // World pixels have y up from the bottom; the window's points go down from the top.
    const RectF box = GetRect().WorldCorners().Bounds();
    // Screen pixels and window points differ on high-density displays: a screen 2000 wide in a
    // window of 1000 gives 0.5.
    const float sx = static_cast<float>(windowWidth) / static_cast<float>(screenWidth);
    const float sy = static_cast<float>(windowHeight) / static_cast<float>(screenHeight);
    // The top edge is flipped before scaling: with a screen height of 1000, a box top at 300 and a
    // scale of 0.5, y is (1000 - 300) * 0.5 = 350.
    const SDL_Rect rect{static_cast<int>(std::lround(box.x * sx)),
                        static_cast<int>(std::lround((static_cast<float>(screenHeight) - box.YMax()) * sy)),
                        static_cast<int>(std::lround(box.width * sx)), static_cast<int>(std::lround(box.height * sy))};
    // Update calls this each frame, so SDL is told only when the rounded rectangle differs from
    // the one last sent.
    if (rect.x == inputMethodRect_.x && rect.y == inputMethodRect_.y && rect.w == inputMethodRect_.w &&
        rect.h == inputMethodRect_.h) {
        return;
    }
    inputMethodRect_ = rect;
    SDL_SetTextInputRect(&rect);
}

}  // namespace Platform
