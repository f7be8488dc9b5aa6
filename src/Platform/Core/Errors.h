#pragma once

#include <stdexcept>

namespace Platform {

// Misuse of the framework that the caller can act on (the message names the object, scene or
// path involved).
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Platform
