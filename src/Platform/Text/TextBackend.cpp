/*
 * Holds the one backend in use and a counter that goes up with each replacement, creating the
 * SDL_ttf backend when none is set.
 */
#include "Platform/Text/TextBackend.h"

#include "Platform/Text/TtfTextBackend.h"

namespace Platform {
namespace {

std::unique_ptr<TextBackend>& Slot() {
    static std::unique_ptr<TextBackend> backend;
    return backend;
}

unsigned& GenerationSlot() {
    static unsigned generation = 1;
    return generation;
}

}  // namespace

TextBackend& TextBackend::Current() {
    if (!Slot()) {
        Slot() = std::make_unique<TtfTextBackend>();
    }
    return *Slot();
}

void TextBackend::SetCurrent(std::unique_ptr<TextBackend> iBackend) {
    // This destroys the previous backend, so references obtained from Current() end here.
    Slot() = std::move(iBackend);
    ++GenerationSlot();
}

unsigned TextBackend::Generation() { return GenerationSlot(); }

}  // namespace Platform
