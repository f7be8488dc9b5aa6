#pragma once

#include <stdexcept>

namespace Platform {

// An animator or clip was set up inconsistently: an unknown or duplicate state, a parameter used
// with another kind than it was declared with, a clip whose keys do not fit its curve.
class AnimatorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Platform
