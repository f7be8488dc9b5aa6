/*
 * Turns the text fields of a record into typed values for the config rows. Each reader gets its
 * text through FieldAt, which checks the index; the typed ones then pass it to a CmnFuncForBack
 * parser and answer a failed parse with a FieldError that quotes the text. At differs: it reads a
 * list that is already parsed and throws a plain runtime_error.
 */
#include "Config/CfgField.h"

#include "BackFrame/Common/DataErrors.h"

namespace Velmont::CfgField {
namespace {

// Field 3 named Range becomes "3 (Range)".
std::string Label(size_t iIndex, const char* iName) {
    return std::to_string(iIndex) + " (" + iName + ")";
}

const std::string& FieldAt(const CsvRecord& iData, size_t iIndex, const char* iName) {
    if (iIndex >= iData.size()) {
        throw FieldError(Label(iIndex, iName), "missing: the record has only " + std::to_string(iData.size()) +
                                                   " fields");
    }
    return iData[iIndex];
}

}  // namespace

// A longer record passes. The error carries the field count in place of a label, since no single
// field is at fault.
void RequireCount(const CsvRecord& iData, size_t iCount) {
    if (iData.size() < iCount) {
        throw FieldError(std::to_string(iData.size()),
                         "the record has " + std::to_string(iData.size()) + " fields, needs " +
                             std::to_string(iCount));
    }
}

int32_t Int(const CsvRecord& iData, size_t iIndex, const char* iName) {
    const std::string& text = FieldAt(iData, iIndex, iName);
    auto value = CmnFuncForBack::ParseInt(text);
    if (!value) {
        throw FieldError(Label(iIndex, iName), "not a 32-bit integer: \"" + text + "\"");
    }
    return *value;
}

// Only a field with no characters takes the default; a field past the record's end still throws in
// FieldAt.
int32_t IntOr(const CsvRecord& iData, size_t iIndex, const char* iName, int32_t iIfEmpty) {
    if (FieldAt(iData, iIndex, iName).empty()) {
        return iIfEmpty;
    }
    return Int(iData, iIndex, iName);
}

bool Bool(const CsvRecord& iData, size_t iIndex, const char* iName) {
    const std::string& text = FieldAt(iData, iIndex, iName);
    auto value = CmnFuncForBack::ParseBool(text);
    if (!value) {
        throw FieldError(Label(iIndex, iName), "not \"true\" or \"false\": \"" + text + "\"");
    }
    return *value;
}

std::vector<int32_t> List(const CsvRecord& iData, size_t iIndex, const char* iName) {
    const std::string& text = FieldAt(iData, iIndex, iName);
    auto value = CmnFuncForBack::ParseList(text);
    if (!value) {
        throw FieldError(Label(iIndex, iName), "not a '|'-separated list of integers: \"" + text + "\"");
    }
    // *value is an lvalue, so without the move the list would be copied out of the optional.
    return std::move(*value);
}

std::vector<int32_t> StrictList(const CsvRecord& iData, size_t iIndex, const char* iName) {
    const std::string& text = FieldAt(iData, iIndex, iName);
    auto value = CmnFuncForBack::ParseStrictList(text);
    if (!value) {
        throw FieldError(Label(iIndex, iName),
                         "needs '|'-separated integers without empty pieces: \"" + text + "\"");
    }
    return std::move(*value);
}

// The reference points into iData, so a caller that outlives the record must copy the text.
const std::string& Text(const CsvRecord& iData, size_t iIndex, const char* iName) {
    return FieldAt(iData, iIndex, iName);
}

// The index is unsigned, so a negative number passed in turns huge and is refused too.
int32_t At(const std::vector<int32_t>& iList, size_t iIndex, const char* iName) {
    if (iIndex >= iList.size()) {
        throw std::runtime_error(std::string(iName) + " has " + std::to_string(iList.size()) +
                                " entries; entry " + std::to_string(iIndex) + " was asked for");
    }
    return iList[iIndex];
}

}  // namespace Velmont::CfgField
