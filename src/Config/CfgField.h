#pragma once

// Reading the fields of one table record. Each reader names the field in its error so
// that the manager can report table, line and field together.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BackFrame/Common/CmnFuncForBack.h"

namespace Velmont::CfgField {

// Throws unless the record has at least iCount fields.
void RequireCount(const CsvRecord& iData, size_t iCount);

int32_t Int(const CsvRecord& iData, size_t iIndex, const char* iName);
// An empty field gives iIfEmpty; anything else must be an integer.
int32_t IntOr(const CsvRecord& iData, size_t iIndex, const char* iName, int32_t iIfEmpty);
bool Bool(const CsvRecord& iData, size_t iIndex, const char* iName);
std::vector<int32_t> List(const CsvRecord& iData, size_t iIndex, const char* iName);
// Every '|'-separated piece must be a number: an empty field or piece fails.
std::vector<int32_t> StrictList(const CsvRecord& iData, size_t iIndex, const char* iName);
const std::string& Text(const CsvRecord& iData, size_t iIndex, const char* iName);

// Entry iIndex of a list column, or an error naming the column.
int32_t At(const std::vector<int32_t>& iList, size_t iIndex, const char* iName);

}  // namespace Velmont::CfgField
