#pragma once

#include <stdexcept>

namespace Velmont {

// A broken rule inside the engine: a draw over an inverted range, a cell off the board, an
// empty pool, an event value read as the wrong kind. Raised on purpose where carrying on
// would read past the end of something; the message names what and where.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Velmont
