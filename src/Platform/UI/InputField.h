#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"

#include <SDL.h>

#include <string>
#include <string_view>

namespace Platform {

class Text;

// A one-line text entry. Pressing it selects it (OnSelect) and gives it the keyboard; typed
// text comes from SDL text input (the frame loop hands window events to HandleSdlEvent) or from
// TypeText. Enter, a press elsewhere or another field taking the keyboard end the edit
// (OnEndEdit with the text); Escape ends it with the text it had when the edit began. Control
// characters and line breaks are never typed in, and the character limit counts code points.
// The text shows as typed: its Text component draws no markup.
class InputField : public Component, public PointerHandler {
public:
    InputField();

    const std::string& GetText() const { return text_; }
    // Cut to the character limit; raises OnValueChanged when it changes.
    void SetText(std::string iText);
    int CharacterLimit() const { return characterLimit_; }
    // 0: no limit. A lower limit cuts the text at once.
    void SetCharacterLimit(int iLimit);

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* iText);
    // Shown while the text is empty.
    Text* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Text* iPlaceholder);

    Event<const std::string&>& OnEndEdit() { return onEndEdit_; }
    Event<>& OnSelect() { return onSelect_; }
    Event<const std::string&>& OnValueChanged() { return onValueChanged_; }

    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    // Typing, as the keyboard does it.
    void TypeText(std::string_view iUtf8);
    void Backspace();
    void Submit();
    void Cancel();

    // The field that has the keyboard, or null.
    static InputField* Focused();
    // Text input and editing keys for the focused field; true when the event was used.
    static bool HandleSdlEvent(const SDL_Event& iEvent);

    void OnPointerDown(const PointerEvent& iEvent) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    void EndEdit();

    std::string text_;
    std::string textAtSelect_;
    int characterLimit_ = 0;
    Handle<Text> textComponent_;
    Handle<Text> placeholder_;
    Event<const std::string&> onEndEdit_;
    Event<> onSelect_;
    Event<const std::string&> onValueChanged_;
    bool pointerWasDown_ = false;
    bool caretShown_ = false;
};

}  // namespace Platform
