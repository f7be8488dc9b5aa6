#pragma once

// Errors of layout files: the file, the line and column (1-based) and what is wrong.

#include <stdexcept>
#include <string>

namespace YAML {
class Node;
}

namespace Platform::Layout {

class LayoutError : public std::runtime_error {
public:
    LayoutError(std::string iFile, int iLine, int iColumn, std::string iProblem);

    const std::string& File() const { return file_; }
    int Line() const { return line_; }
    int Column() const { return column_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string file_;
    int line_;
    int column_;
    std::string problem_;
};

// Thrown by readers that see a node but not the file it came from; the loader turns it into a
// LayoutError with the file's name.
class NodeError : public std::runtime_error {
public:
    NodeError(const YAML::Node& iAt, std::string iProblem);
    NodeError(int iLine, int iColumn, std::string iProblem);

    int Line() const { return line_; }
    int Column() const { return column_; }
    const std::string& Problem() const { return problem_; }

private:
    int line_;
    int column_;
    std::string problem_;
};

}  // namespace Platform::Layout
