#pragma once

#include <stdexcept>
#include <string>

namespace Velmont {

// A table could not be loaded: names the table, the 1-based line and the field.
class TableLoadError : public std::runtime_error {
public:
    TableLoadError(std::string table, int line, std::string field, const std::string& detail);

    const std::string& Table() const { return table_; }
    int Line() const { return line_; }
    const std::string& Field() const { return field_; }

private:
    std::string table_;
    int line_;
    std::string field_;
};

// Raised by a row constructor; the manager adds the table and the line.
class FieldError : public std::runtime_error {
public:
    FieldError(std::string field, const std::string& detail);

    const std::string& Field() const { return field_; }

private:
    std::string field_;
};

// An id asked of a table or of a query is not there.
class MissingIdError : public std::runtime_error {
public:
    MissingIdError(const std::string& table, long long id);
};

// A resource path that names nothing, or a path that is not allowed.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Velmont
