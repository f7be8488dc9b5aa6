#pragma once

#include <stdexcept>

namespace Platform {

// A skeletal animation was asked for by a name its data does not have (or with no data).
class AnimationNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Platform
