#pragma once

#include "Platform/Text/Font.h"
#include "Platform/Text/RichText.h"
#include "Platform/Text/TextLayout.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectLayout.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct SDL_Surface;

namespace Platform {

// A text in a rectangle: font, size, colour, alignment, optional outline, line breaks and tabs,
// and the <color=#RRGGBB> / <size=N> markup (other tags show as typed). The text is laid out
// and drawn into a picture only when something it depends on changes; an unchanged text costs
// no layout and no drawing per frame.
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string iText) { text_ = std::move(iText); }

    // A text of the game's text table: the text becomes what the resolver gives for the id, in the
    // language of the moment; -1 (the default) means a fixed text. Copies resolve again.
    int TextId() const { return textId_; }
    // Throws PlatformError for an id the resolver does not know.
    void SetTextId(int iId);
    using TextResolver = std::function<std::optional<std::string>(int iId)>;
    // Installed by the game; without one, an id shows as "#<id>".
    static void SetTextResolver(TextResolver iResolver);
    static bool HasTextResolver();

    // The distribution's CJK font with DejaVu behind it when none is set.
    const FontPtr& GetFont() const;
    void SetFont(FontPtr iFont) { font_ = std::move(iFont); }
    int FontSize() const { return fontSize_; }
    // Clamped to 1..500.
    void SetFontSize(int iSize);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor iAlignment) { alignment_ = iAlignment; }
    bool GetRichText() const { return richText_; }
    void SetRichText(bool iRich) { richText_ = iRich; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float iSpacing) { lineSpacing_ = iSpacing; }
    // Lines break at the rectangle's width (on by default); off, they run on.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool iWrap) { wrap_ = iWrap; }
    // Whether what overflows the rectangle (glyphs, outline, shadow) is cut off at its edges;
    // off by default, the overflow shows.
    bool ClipToRect() const { return clipToRect_; }
    void SetClipToRect(bool iClip) { clipToRect_ = iClip; }

    bool HasOutline() const { return outline_; }
    void SetHasOutline(bool iOutline) { outline_ = iOutline; }
    Color OutlineColor() const { return outlineColor_; }
    // Also turns the outline on.
    void SetOutlineColor(Color iColor) {
        outlineColor_ = iColor;
        outline_ = true;
    }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutlineWidth(float iWidth) { outlineWidth_ = iWidth; }

    // A copy of the glyphs (and of the outline) in the shadow colour, drawn behind them and
    // moved by the shadow distance.
    bool HasShadow() const { return shadow_; }
    void SetHasShadow(bool iShadow) { shadow_ = iShadow; }
    Color ShadowColor() const { return shadowColor_; }
    // Also turns the shadow on.
    void SetShadowColor(Color iColor) {
        shadowColor_ = iColor;
        shadow_ = true;
    }
    // Design units, x right and y up: (1, -1), below and to the right, by default.
    Vec2 ShadowDistance() const { return shadowDistance_; }
    void SetShadowDistance(Vec2 iDistance) { shadowDistance_ = iDistance; }

    // The widest line without wrapping, and the height when wrapped at the rectangle's width
    // (design units).
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    // The styled runs the text shows (after markup), and its current layout in the rectangle.
    const std::vector<RichTextRun>& Runs() const;
    const TextLayoutResult& Layout() const;

    void Draw(RenderContext& ioContext, const DrawArgs& iArgs) override;

private:
    // What a layout depends on besides the string itself (kept beside it, so that checking an
    // unchanged text copies nothing).
    struct LayoutKey {
        bool rich = true;
        const Font* font = nullptr;
        int size = 0;
        float spacing = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float width = 0;
        float height = 0;
        unsigned backend = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    struct RenderKey {
        uint64_t layout = 0;  // the layout's serial number
        TextRgba color;
        bool outline = false;
        TextRgba outlineColor;
        float outlineWidth = 0;
        bool shadow = false;
        TextRgba shadowColor;
        Vec2 shadowDistance;
        float scale = 0;
        bool operator==(const RenderKey&) const = default;
    };

    // A cached value measured for a text and a key.
    struct Measured {
        std::string text;
        std::optional<LayoutKey> key;
        bool Matches(const std::string& iText, const LayoutKey& iKey) const { return key && *key == iKey && text == iText; }
        void Remember(const std::string& iText, const LayoutKey& iKey) {
            text = iText;
            key = iKey;
        }
    };

    LayoutKey CurrentLayoutKey(float iWidth, float iHeight, bool iWrap) const;
    const std::vector<RichTextRun>& CurrentRuns() const;

    std::string text_;
    int textId_ = -1;
    FontPtr font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
    bool wrap_ = true;
    bool clipToRect_ = false;
    bool outline_ = false;
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 2.0f;
    bool shadow_ = false;
    Color shadowColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 shadowDistance_{1.0f, -1.0f};

    mutable std::string runsText_;
    mutable bool runsRich_ = true;
    mutable bool runsValid_ = false;
    mutable std::vector<RichTextRun> runs_;
    mutable Measured layoutOf_;
    mutable TextLayoutResult layout_;
    mutable uint64_t layoutSerial_ = 0;
    mutable Measured widthOf_;
    mutable float preferredWidth_ = 0;
    mutable Measured heightOf_;
    mutable float preferredHeight_ = 0;
    std::optional<RenderKey> renderKey_;
    // The scale the last drawing asked for (0 before the first): a change means it is moving.
    float lastScale_ = 0.0f;
    std::shared_ptr<SDL_Surface> picture_;
    int pictureLeft_ = 0;
    int pictureTop_ = 0;
};

}  // namespace Platform
