// Buttons, frames, bars, icons, badges and lights of the interface.

#include "ArtParts.h"
#include "Catalogue.h"

namespace Art {

void AddInterface(std::vector<Picture>& /*ioOut*/, const std::filesystem::path& /*iTables*/) {}

}  // namespace Art
