#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Surface;

// A quick decoder for the plain PNG files the build renders (8-bit RGB or RGBA, not interlaced, no
// palette and no transparent colour). It gives the pixels the general loader gives, straight into
// an ARGB8888 surface. Anything else, or anything it finds wrong with the file (a bad checksum, a
// short or overlong image stream, an unknown critical chunk), it declines and leaves to the
// general loader, so that such files load and fail exactly as they always have.
namespace Platform::PngDecoder {

// The decoded picture (the caller owns it), or nullptr when the bytes are not for the quick path.
SDL_Surface* Decode(const uint8_t* iBytes, size_t iSize);

}  // namespace Platform::PngDecoder
