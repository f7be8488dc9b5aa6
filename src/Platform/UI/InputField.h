#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Math.h"
#include "Platform/Input/PointerEvent.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Image;
class Text;

// A one-line text entry. Pressing it selects it (OnSelect) and gives it the keyboard; typed
// text comes from SDL text input (the frame loop hands window events to HandleSdlEvent) or from
// TypeText. Enter, a press elsewhere or another field taking the keyboard end the edit
// (OnEndEdit with the text); Escape ends it with the text it had when the edit began. Control
// characters and line breaks are never typed or pasted in, and the character limit counts code
// points. The text shows as typed: its Text component draws no markup.
//
// Editing happens at the caret (a position in code points, at the end when the edit begins):
// typing and paste (Ctrl+V, Shift+Insert) insert there, Backspace and Delete remove the code
// point before / after it, Left, Right, Home and End move it. The caret is drawn apart from the
// text, as a bar of CaretColor() and CaretWidth() in a child object of the text's that the field
// makes on the first focus; it blinks (half a second on, half off, unscaled time, shown again at
// once after every edit) and hides when the edit ends.
//
// An input method's composition (SDL text editing) shows at the caret, underlined, without being
// part of GetText(); its commit arrives as typed text. The input method owns the editing keys
// while it composes; Escape then drops the composition (the edit goes on), as does the end of
// the edit.
class InputField : public Component, public PointerHandler {
public:
    static constexpr float kDefaultCaretWidth = 3.0f;

    InputField();

    const std::string& GetText() const { return text_; }
    // Cut to the character limit; raises OnValueChanged when it changes. The caret stays where it
    // was, or at the end of a shorter text.
    void SetText(std::string iText);
    int CharacterLimit() const { return characterLimit_; }
    // 0: no limit. A lower limit cuts the text at once.
    void SetCharacterLimit(int iLimit);

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* iText);
    // Shown while the text (and any composition) is empty.
    Text* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Text* iPlaceholder);

    // Code points before the caret, 0..length of the text.
    int CaretPosition() const { return caret_; }
    // Clamped to the text.
    void SetCaretPosition(int iPosition);
    // The text component's colour (white without one) until set.
    Color CaretColor() const;
    void SetCaretColor(Color iColor);
    // Design units of the text's space; negative counts as 0.
    float CaretWidth() const { return caretWidth_; }
    void SetCaretWidth(float iWidth);
    // The caret's drawn bar, once the field has been focused with a text component; else null.
    Image* CaretGraphic() const;

    Event<const std::string&>& OnEndEdit() { return onEndEdit_; }
    Event<>& OnSelect() { return onSelect_; }
    Event<const std::string&>& OnValueChanged() { return onValueChanged_; }

    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    // Editing, as the keyboard does it; nothing happens without the keyboard.
    // Typed text commits (and replaces) a composition.
    void TypeText(std::string_view iUtf8);
    void Backspace();
    void Delete();
    // The clipboard's text at the caret, line breaks and control characters left out.
    void Paste();
    void Submit();
    void Cancel();

    // An input method's composition and the cursor in it (code points); an empty one ends it.
    void Compose(std::string_view iUtf8, int iCursor);
    const std::string& CompositionText() const { return composition_; }
    int CompositionCursor() const { return compositionCursor_; }

    // The field that has the keyboard, or null.
    static InputField* Focused();
    // Text input, composition and editing keys for the focused field; true when the event was used.
    static bool HandleSdlEvent(const SDL_Event& iEvent);

    void OnPointerDown(const PointerEvent& iEvent) override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool HandleKey(const SDL_KeyboardEvent& iKey);
    // Inserts typeable code points at the caret, as many as the limit leaves room for.
    void Insert(std::u32string_view iChars);
    // Takes a new text and caret; raises OnValueChanged when the text changed.
    void Edit(std::string iText, int iCaret);
    void MoveCaret(int iPosition);
    void DropComposition();
    void RestartBlink();
    void Refresh();
    void PlaceCaret();
    void ForgetDecorations();
    void TellInputMethod();
    void EndEdit();

    std::string text_;
    std::string textAtSelect_;
    int characterLimit_ = 0;
    int caret_ = 0;
    std::string composition_;
    int compositionCursor_ = 0;
    Handle<Text> textComponent_;
    Handle<Text> placeholder_;
    Event<const std::string&> onEndEdit_;
    Event<> onSelect_;
    Event<const std::string&> onValueChanged_;
    bool pointerWasDown_ = false;
    bool caretShown_ = false;
    float blinkStart_ = 0.0f;
    std::optional<Color> caretColor_;
    float caretWidth_ = kDefaultCaretWidth;
    // Made by the field under the text's object: the caret bar, one underline per line of the
    // composition.
    Handle<GameObject> caretObject_;
    std::vector<Handle<GameObject>> underlines_;
    SDL_Rect inputMethodRect_{0, 0, 0, 0};
};

}  // namespace Platform
