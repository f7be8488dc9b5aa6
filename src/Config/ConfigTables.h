#pragma once

// All thirteen tables at once.

#include <cstddef>
#include <string>
#include <vector>

namespace Velmont::ConfigTables {

// Loads every table in the main menu's order; each table is read once per process.
void InitAll();
// Tests only: every manager forgets its rows.
void ResetAllForTesting();

struct TableSummary {
    std::string resource;
    size_t rows;
};
// Each table's resource path and number of rows, in the loading order.
std::vector<TableSummary> Summary();

}  // namespace Velmont::ConfigTables
