#pragma once

#include <stdexcept>

namespace Platform {

// A store, login, compliance or advert service refused a call (not started, misused).
class ServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Platform
