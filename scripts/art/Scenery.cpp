// Portraits, avatars, head pictures, backgrounds and logos.

#include "ArtParts.h"
#include "Catalogue.h"

namespace Art {

void AddScenery(std::vector<Picture>& /*ioOut*/, const std::filesystem::path& /*iTables*/) {}

}  // namespace Art
