/*
 * Turns text resources and language rows into strings ready to show. GetGameString picks the
 * column for the language in the player record, read afresh on each call, and its result can then
 * go through FillPlaceholders, which uses ReplaceAll to swap number marks for coloured values.
 * Nothing is kept between calls, and callers get strings of their own.
 */
#include "UIFrame/Common/CmnFuncForUIData.h"

#include "BackFrame/Common/CmnFuncForBack.h"
#include "BackFrame/Common/DataEnv.h"
#include "BackFrame/Common/DataErrors.h"
#include "Config/LanguageConfigMgr.h"
#include "PB/GameParameter.h"

namespace Velmont::CmnFuncForUI {
namespace {

// Values outside the enum (an old or edited save) read English, like SL_English itself.
const std::string& Column(const LanguageConfig& iRow, int32_t iLanguage) {
    switch (iLanguage) {
        case proto::SL_SChinese:
            return iRow.SChinese();
        case proto::SL_TChinese:
            return iRow.TChinese();
        case proto::SL_Japanese:
            return iRow.Japanese();
        case proto::SL_E_Yu:
            return iRow.EYu();
        case proto::SL_Xi_Yu:
            return iRow.XiYu();
        case proto::SL_Pu_Yu:
            return iRow.PuYu();
        case proto::SL_De_Yu:
            return iRow.DeYu();
        case proto::SL_Fa_Yu:
            return iRow.FaYu();
        default:
            return iRow.English();
    }
}

}  // namespace

std::string GetBytes(std::string_view iPath) {
    auto bytes = DataEnv::ReadTextResource(iPath);
    if (!bytes) {
        throw ResourceError("no text resource at \"" + std::string(iPath) + "\"");
    }
    return std::move(*bytes);
}

std::string GetGameString(int32_t id) {
    const LanguageConfig& row = LanguageConfigMgr::Instance().Get(id);
    const int32_t language = GameParameter::Instance().playerData.language();
    // A copy, not a reference: the loop below writes line breaks into it, and the config row must
    // keep its underscores for later lookups.
    std::string text = Column(row, language);
    for (char& c : text) {
        if (c == '_') {
            c = '\n';
        }
    }
    return text;
}

std::string ReplaceAll(std::string_view iText, std::string_view iFrom, std::string_view iTo) {
    // An empty search string is found at every position without moving pos forward, so the loop
    // below would never end.
    if (iFrom.empty()) {
        return std::string(iText);
    }
    std::string result;
    result.reserve(iText.size());
    size_t pos = 0;
    while (true) {
        const size_t hit = iText.find(iFrom, pos);
        if (hit == std::string_view::npos) {
            result.append(iText.substr(pos));
            return result;
        }
        result.append(iText.substr(pos, hit - pos));
        result.append(iTo);
        // Continues behind the match in the source text. With "a--b", "-" and "+-", the hits are
        // at 1 and 2 and the result is "a+-+-b".
        pos = hit + iFrom.size();
    }
}

std::string FillPlaceholders(std::string_view iText, const std::vector<int32_t>& iParas,
                             std::optional<int32_t> iNegativeMarkValue) {
    std::string result(iText);
    // The scan runs over the looked-up text; only the result changes.
    for (size_t i = 0; i < iText.size(); ++i) {
        if (iText[i] != '{') {
            continue;
        }
        // Without a closing brace the mark is the whole rest of the text. Even if that parses, as
        // in "{1", the target "{1}" built below does not match this unclosed piece.
        const size_t close = iText.find('}', i + 1);
        const std::string_view mark =
            iText.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
        const auto number = CmnFuncForBack::ParseInt(mark);
        if (!number) {
            continue;
        }
        int32_t value = 0;
        // Negative numbers are handled before the cast to size_t in the next branch, which would
        // turn them into huge indexes.
        if (*number < 0) {
            if (!iNegativeMarkValue) {
                continue;
            }
            value = *iNegativeMarkValue;
        } else if (static_cast<size_t>(*number) < iParas.size()) {
            value = iParas[static_cast<size_t>(*number)];
        } else {
            continue;
        }
        const std::string target = "{" + std::string(mark) + "}";
        // Fills all copies of this mark at once, so a repeated "{0}" later in the scan finds
        // nothing left to replace. With iParas {5, 3}, "{1}" becomes a coloured 3 and "{2}" stays.
        result = ReplaceAll(result, target, "<color=#60FF6B>" + std::to_string(value) + "</color>");
    }
    return result;
}

}  // namespace Velmont::CmnFuncForUI
