#pragma once

// Shows the logo pictures of the player's language when it is created: the Chinese ones for
// either Chinese, the English ones for every other language.

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"

class ImageLoader : public Platform::Component {
public:
    Platform::Handle<Platform::Image> LogoImg;
    Platform::Handle<Platform::Image> LogoImgSimple;
    Platform::SpritePtr EnImg;
    Platform::SpritePtr CnImg;
    Platform::SpritePtr EnImgSimple;
    Platform::SpritePtr CnImgSimple;

    static void Fields(Platform::Layout::FieldList<ImageLoader>& f) {
        f.Bind("LogoImg", &ImageLoader::LogoImg)
            .Bind("LogoImgSimple", &ImageLoader::LogoImgSimple)
            .Bind("EnImg", &ImageLoader::EnImg)
            .Bind("CnImg", &ImageLoader::CnImg)
            .Bind("EnImgSimple", &ImageLoader::EnImgSimple)
            .Bind("CnImgSimple", &ImageLoader::CnImgSimple);
    }

protected:
    void Awake() override;
};
