#include "Platform/UI/Text.h"

#include "Platform/Core/Errors.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/Text/TextBackend.h"
#include "Platform/Text/TextRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
Text::TextResolver& Resolver() {
    static Text::TextResolver resolver;
    return resolver;
}
}  // namespace

void Text::SetTextResolver(TextResolver iResolver) { Resolver() = std::move(iResolver); }

bool Text::HasTextResolver() { return static_cast<bool>(Resolver()); }

void Text::SetTextId(int iId) {
    textId_ = iId < 0 ? -1 : iId;
    if (textId_ < 0) return;
    if (!Resolver()) {
        text_ = "#" + std::to_string(textId_);
        return;
    }
    std::optional<std::string> text = Resolver()(textId_);
    if (!text) throw PlatformError("Text: no text with id " + std::to_string(textId_));
    text_ = std::move(*text);
}

namespace {

TextRgba ToRgba(Color iColor) {
    return TextRgba{ChannelToByte(iColor.r), ChannelToByte(iColor.g), ChannelToByte(iColor.b), ChannelToByte(iColor.a)};
}

// Pixels per design unit, snapped to eighths of an octave so that a text that is being scaled
// by an animation is redrawn a few times, not every frame; the renderer stretches the rest.
float SnapScale(float iScale) {
    if (!std::isfinite(iScale) || iScale <= 0.0f) {
        return 1.0f;
    }
    const float clamped = std::clamp(iScale, 1.0f / 64.0f, 16.0f);
    return std::exp2(std::round(std::log2(clamped) * 8.0f) / 8.0f);
}

// Half an octave, a little over so that a picture on the grid counts as within it.
constexpr float kHalfOctave = 1.41422f;

}  // namespace

const FontPtr& Text::GetFont() const {
    static const FontPtr fallback = Font::Default();
    return font_ ? font_ : fallback;
}

void Text::SetFontSize(int iSize) { fontSize_ = std::clamp(iSize, 1, RichText::kMaxSize); }

Text::LayoutKey Text::CurrentLayoutKey(float iWidth, float iHeight, bool iWrap) const {
    LayoutKey key;
    key.rich = richText_;
    key.font = GetFont().get();
    key.size = fontSize_;
    key.spacing = lineSpacing_;
    key.alignment = alignment_;
    key.wrap = iWrap;
    key.width = iWidth;
    key.height = iHeight;
    key.backend = TextBackend::Generation();
    return key;
}

const std::vector<RichTextRun>& Text::CurrentRuns() const {
    if (!runsValid_ || runsText_ != text_ || runsRich_ != richText_) {
        runs_ = richText_ ? RichText::Parse(text_) : RichText::Plain(text_);
        runsText_ = text_;
        runsRich_ = richText_;
        runsValid_ = true;
    }
    return runs_;
}

const std::vector<RichTextRun>& Text::Runs() const { return CurrentRuns(); }

const TextLayoutResult& Text::Layout() const {
    const Vec2 size = GetGameObject() != nullptr ? GetRect().Size() : Vec2{};
    const LayoutKey key = CurrentLayoutKey(size.x, size.y, wrap_);
    if (!layoutOf_.Matches(text_, key)) {
        TextLayoutSettings settings{key.size, key.spacing, key.alignment, key.wrap, key.width, key.height};
        TextLayout::LayoutInto(CurrentRuns(), *GetFont(), settings, TextBackend::Current(), layout_);
        layoutOf_.Remember(text_, key);
        ++layoutSerial_;
    }
    return layout_;
}

float Text::PreferredWidth() const {
    LayoutKey key = CurrentLayoutKey(0, 0, false);
    key.alignment = TextAnchor::UpperLeft;
    if (!widthOf_.Matches(text_, key)) {
        TextLayoutSettings settings{key.size, key.spacing, key.alignment, false, 0, 0};
        preferredWidth_ = TextLayout::PreferredWidth(CurrentRuns(), *GetFont(), settings, TextBackend::Current());
        widthOf_.Remember(text_, key);
    }
    return preferredWidth_;
}

float Text::PreferredHeight() const {
    const float width = GetGameObject() != nullptr ? GetRect().Size().x : 0.0f;
    LayoutKey key = CurrentLayoutKey(width, 0, wrap_);
    key.alignment = TextAnchor::UpperLeft;
    if (!heightOf_.Matches(text_, key)) {
        TextLayoutSettings settings{key.size, key.spacing, key.alignment, key.wrap, key.width, 0};
        preferredHeight_ = TextLayout::PreferredHeight(CurrentRuns(), *GetFont(), settings, TextBackend::Current());
        heightOf_.Remember(text_, key);
    }
    return preferredHeight_;
}

void Text::Draw(RenderContext& ioContext, const DrawArgs& iArgs) {
    const Color color = GetColor();
    if (color.a <= 0.0f || iArgs.alpha <= 0.0f || text_.empty()) {
        return;
    }
    const Affine2 toWorld = GetRect().LocalToWorld();
    const float worldPerUnit = std::sqrt(std::fabs(toWorld.Determinant()));
    if (!(worldPerUnit > 0.0f)) {
        return;
    }
    const TextLayoutResult& layout = Layout();
    const float wanted = SnapScale(worldPerUnit * ioContext.Scale());
    RenderKey key{layoutSerial_,    ToRgba(color),         outline_,        ToRgba(outlineColor_),
                  outlineWidth_,    shadow_,               ToRgba(shadowColor_), shadowDistance_,
                  wanted};
    if (wanted != lastScale_ && lastScale_ > 0.0f) {
        // The scale is moving (a pop, a zoom): a picture drawn at most half an octave larger
        // is shrunk instead of drawn again; otherwise the picture is drawn on the half-octave
        // grid, rounded up, so that a moving text is drawn a few times from few glyph sizes.
        // Once the scale rests, the text is drawn again at its own scale.
        RenderKey kept = key;
        kept.scale = renderKey_ ? renderKey_->scale : 0.0f;
        if (renderKey_ && *renderKey_ == kept && kept.scale >= wanted && kept.scale <= wanted * kHalfOctave) {
            key.scale = kept.scale;
        } else {
            key.scale = std::min(16.0f, std::exp2(std::ceil(std::log2(wanted) * 2.0f - 1e-4f) / 2.0f));
        }
    }
    lastScale_ = wanted;
    if (!renderKey_ || !(*renderKey_ == key)) {
        TextRenderStyle style;
        style.color = key.color;
        style.outline = key.outline;
        style.outlineColor = key.outlineColor;
        style.outlineWidth = key.outlineWidth;
        style.shadow = key.shadow;
        style.shadowColor = key.shadowColor;
        style.shadowDistanceX = key.shadowDistance.x;
        style.shadowDistanceY = key.shadowDistance.y;
        style.scale = key.scale;
        RenderedText rendered = TextRenderer::Render(layout, *GetFont(), style, TextBackend::Current());
        picture_ = std::shared_ptr<SDL_Surface>(rendered.surface.release(), SDL_FreeSurface);
        pictureLeft_ = rendered.left;
        pictureTop_ = rendered.top;
        renderKey_ = key;
    }
    if (!picture_) {
        return;
    }
    // The picture's corners in the rectangle's own space (y up from the rectangle's top edge).
    const RectF box = GetRect().LocalRect();
    const float perPixel = 1.0f / renderKey_->scale;
    const float x0 = box.x + static_cast<float>(pictureLeft_) * perPixel;
    const float x1 = x0 + static_cast<float>(picture_->w) * perPixel;
    const float y1 = box.YMax() - static_cast<float>(pictureTop_) * perPixel;
    const float y0 = y1 - static_cast<float>(picture_->h) * perPixel;
    const Color tint(1, 1, 1, iArgs.alpha);
    const Quad quad{{toWorld.Apply({x0, y0}), toWorld.Apply({x1, y0}), toWorld.Apply({x1, y1}), toWorld.Apply({x0, y1})}};
    if (!clipToRect_ || (x0 >= box.x && x1 <= box.XMax() && y0 >= box.y && y1 <= box.YMax())) {
        ioContext.DrawPicture(picture_, quad, tint);
        return;
    }
    if (toWorld.b == 0.0f && toWorld.c == 0.0f) {
        // Upright: the same pixels as without the cut, limited to the rectangle.
        ioContext.PushClip(GetRect().WorldCorners().Bounds());
        ioContext.DrawPicture(picture_, quad, tint);
        ioContext.PopClip();
        return;
    }
    // Turned: the part of the picture inside the rectangle, cut in the text's own space.
    const float cx0 = std::fmax(x0, box.x);
    const float cx1 = std::fmin(x1, box.XMax());
    const float cy0 = std::fmax(y0, box.y);
    const float cy1 = std::fmin(y1, box.YMax());
    if (!(cx1 > cx0) || !(cy1 > cy0)) {
        return;
    }
    const float width = x1 - x0;
    const float height = y1 - y0;
    const PictureRegion region{(cx0 - x0) / width, (y1 - cy1) / height, (cx1 - x0) / width, (y1 - cy0) / height};
    const Quad part{
        {toWorld.Apply({cx0, cy0}), toWorld.Apply({cx1, cy0}), toWorld.Apply({cx1, cy1}), toWorld.Apply({cx0, cy1})}};
    ioContext.DrawPictureRegion(picture_, part, tint, region);
}

}  // namespace Platform
