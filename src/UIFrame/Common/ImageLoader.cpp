/*
 * Picks both pictures once, on creation, from the player record's language, without reacting to a
 * later change; an unbound image is skipped.
 */
#include "UIFrame/Common/ImageLoader.h"

#include "PB/GameParameter.h"

void ImageLoader::Awake() {
    const int language = GameParameter::Instance().playerData.language();
    const bool chinese = language == proto::SL_SChinese || language == proto::SL_TChinese;
    if (Platform::Image* logo = LogoImg.Get()) logo->SetSprite(chinese ? CnImg : EnImg);
    if (Platform::Image* logo = LogoImgSimple.Get()) logo->SetSprite(chinese ? CnImgSimple : EnImgSimple);
}
