#pragma once

// Checks shared by the screens' text tests: fixed words in a layout file, and whether a text
// fits the box its layout gives it.

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/Text/Utf8.h"
#include "Platform/UI/Text.h"

namespace TextsCheck {

// Letters of the scripts the game writes in; arrows, crosses and ticks are not words.
inline bool HasLetter(const std::string& iText) {
    for (char32_t c : Platform::Utf8::Decode(iText)) {
        if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
        if ((c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x52F)) return true;
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF)) return true;
    }
    return false;
}

// Chinese and Japanese lines break between any two characters.
inline bool IsCjk(const std::string& iText) {
    for (char32_t c : Platform::Utf8::Decode(iText)) {
        if (c >= 0x3000) return true;
    }
    return false;
}

// Texts that stay Chinese in every language on purpose.
inline bool FixedOnPurpose(const std::string& iText) {
    for (const char* text : {"当前", "解锁", "换肤", "皮肤点数不足！", "升级", "建造", "点击建筑棋子以查看详细信息", "黄金", "木材", "钢铁"}) {
        if (iText == text) return true;
    }
    return false;
}

// "line N: text" for every fixed word the file's `text:` keys hold (comments left out).
inline std::vector<std::string> FixedWords(const std::filesystem::path& iFile) {
    static const std::regex fixedText(R"re(\btext:\s*("([^"]*)"|'([^']*)'|([^,}\s][^,}]*)))re");
    std::vector<std::string> found;
    std::ifstream in(iFile);
    if (!in) return {"missing file"};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string code = line.rfind('#', 0) == 0 ? std::string() : line.substr(0, line.find(" #"));
        for (std::sregex_iterator it(code.begin(), code.end(), fixedText), end; it != end; ++it) {
            const std::string value = (*it)[2].matched ? (*it)[2].str() : (*it)[3].matched ? (*it)[3].str() : (*it)[4].str();
            // A count shown as "x" and a number is no word.
            const bool count = std::regex_match(value, std::regex(R"(x\d+)"));
            if (HasLetter(value) && !count && !FixedOnPurpose(value)) found.push_back("line " + std::to_string(number) + ": " + value);
        }
    }
    return found;
}

// Where a text sits, for messages: its parent's and its own name.
inline std::string Where(const Platform::Text& iText) {
    const Platform::GameObject* object = iText.GetGameObject();
    return (object->Parent() != nullptr ? object->Parent()->Name() + "/" : std::string()) + object->Name();
}

// Empty when the text's current content fits its box: one line within its width, or wrapped
// lines within its height with no word wider than the box. iRuler measures single words.
inline std::string FitProblem(const Platform::Text& iText, Platform::Text& iRuler) {
    const Platform::Rect& rect = iText.GetRect();
    const std::string where = Where(iText) + " (" + std::to_string(static_cast<int>(rect.Width())) + " x " +
                              std::to_string(static_cast<int>(rect.Height())) + "): " + iText.GetText();
    if (!iText.Wrap()) {
        if (iText.PreferredWidth() > rect.Width() + 2.0f) {
            return where + " (needs " + std::to_string(static_cast<int>(iText.PreferredWidth())) + " wide)";
        }
        return {};
    }
    if (iText.PreferredHeight() > rect.Height() + 2.0f) {
        return where + " (needs " + std::to_string(static_cast<int>(iText.PreferredHeight())) + " high)";
    }
    iRuler.SetWrap(false);
    iRuler.SetFont(iText.GetFont());
    iRuler.SetFontSize(iText.FontSize());
    std::istringstream words(iText.GetText());
    for (std::string word; words >> word;) {
        if (IsCjk(word)) continue;
        iRuler.SetText(word);
        if (iRuler.PreferredWidth() > rect.Width() + 2.0f) return where + " (the word " + word + ")";
    }
    return {};
}

// Empty when the rows a text sits in (horizontal groups, up to the first one with a fixed width)
// hold their children within that width: a label that grows with its text must not push the row
// past its box.
inline std::string RowProblem(const Platform::Text& iText) {
    for (const Platform::GameObject* row = iText.GetGameObject()->Parent(); row != nullptr; row = row->Parent()) {
        const auto* group = row->GetComponent<Platform::HorizontalLayoutGroup>();
        if (group == nullptr) return {};
        const auto* fitter = row->GetComponent<Platform::ContentSizeFitter>();
        if (fitter != nullptr && fitter->HorizontalFit() == Platform::ContentSizeFitter::FitMode::PreferredSize) continue;
        if (group->PreferredWidth() > row->GetRect().Width() + 2.0f) {
            return row->Name() + " (" + std::to_string(static_cast<int>(row->GetRect().Width())) + " wide, needs " +
                   std::to_string(static_cast<int>(group->PreferredWidth())) + ") with " + iText.GetText();
        }
        return {};
    }
    return {};
}

}  // namespace TextsCheck
