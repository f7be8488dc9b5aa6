/*
 * Passes the surface held at that moment to DrawPicture.
 */
#include "Platform/UI/RawImage.h"


namespace Platform {

void RawImage::Draw(RenderContext& ioContext, const DrawArgs& iArgs) { DrawPicture(ioContext, iArgs, texture_); }

}  // namespace Platform
