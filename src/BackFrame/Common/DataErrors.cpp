/*
 * Builds the message texts of the data errors and keeps their parts for callers to read.
 */
#include "BackFrame/Common/DataErrors.h"

namespace Velmont {

// The base is initialised before the members, so the message is built from the arguments before
// they are moved. An empty field drops the ", field" part.
TableLoadError::TableLoadError(std::string table, int line, std::string field, const std::string& detail)
    : std::runtime_error("table \"" + table + "\", line " + std::to_string(line) +
                         (field.empty() ? std::string() : ", field " + field) + ": " + detail),
      table_(std::move(table)), line_(line), field_(std::move(field)) {}

FieldError::FieldError(std::string field, const std::string& detail)
    : std::runtime_error(field + ": " + detail), field_(std::move(field)) {}

MissingIdError::MissingIdError(const std::string& table, long long id)
    : std::runtime_error("table \"" + table + "\" has no id " + std::to_string(id)) {}

}  // namespace Velmont
