#pragma once

// All thirteen tables at once.
namespace Velmont::ConfigTables {

// Loads every table in the main menu's order; each table is read once per process.
void InitAll();
// Tests only: every manager forgets its rows.
void ResetAllForTesting();

}  // namespace Velmont::ConfigTables
