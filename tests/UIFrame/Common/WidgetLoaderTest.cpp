// The loaders: the font, the texts and the logo pictures of the player's language, set when the
// object is created.

#include <gtest/gtest.h>

#include <string>

#include "Platform/Resources/Resources.h"
#include "Platform/Text/Font.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/FontLoader.h"
#include "UIFrame/Common/ImageLoader.h"
#include "UIFrame/Common/TextLoader.h"
#include "WidgetFixture.h"

namespace WidgetTest {
namespace {

namespace Cmn = Velmont::CmnFuncForUI;

using WidgetLoaderTest = WidgetFixture;

// Creates labels and logos for one language after another and checks which font, text and picture
// the loaders put on them. The language is written to the player record first, then the objects
// are built inside a BuildScope, so that the loaders wake with their fields set and read that
// language. The results are read after the scope closes, and the canvas is emptied before the next
// language. A last test asks for the font of numbers outside the table.
struct LanguageCase {
    proto::Language language;
    const char* font;
    bool chineseLogo;
};

// Font and logo are chosen separately: Japanese has its own font but the English logo, while the
// two Chinese languages have different fonts and share one logo.
constexpr LanguageCase kLanguages[] = {
    {proto::SL_SChinese, "Font/CN", true},  {proto::SL_TChinese, "Font/TCN", true},
    {proto::SL_English, "Font/EN", false},  {proto::SL_Japanese, "Font/JP", false},
    {proto::SL_E_Yu, "Font/EN", false},     {proto::SL_Xi_Yu, "Font/EN", false},
    {proto::SL_Pu_Yu, "Font/EN", false},    {proto::SL_De_Yu, "Font/EN", false},
    {proto::SL_Fa_Yu, "Font/EN", false},
};

TEST_F(WidgetLoaderTest, EachLanguageGetsItsFontTextsAndLogos) {
    // The four sprites are alike except for their names, one for each picture field of
    // ImageLoader, so a mix-up between any two fields fails a check.
    const Platform::SpritePtr en = Platform::Sprite::Solid("En", 8, 8, Platform::Color::White());
    const Platform::SpritePtr cn = Platform::Sprite::Solid("Cn", 8, 8, Platform::Color::White());
    const Platform::SpritePtr enSimple = Platform::Sprite::Solid("EnSimple", 8, 8, Platform::Color::White());
    const Platform::SpritePtr cnSimple = Platform::Sprite::Solid("CnSimple", 8, 8, Platform::Color::White());
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.font + std::to_string(c.language));
        // Has to come before the objects are built: a loader that woke earlier would have used the
        // previous language.
        Record().set_language(c.language);
        // Declared outside the block because the checks run after it, once the scope has ended and
        // the loaders have done their work.
        Platform::Text* fontText = nullptr;
        Platform::Text* labelText = nullptr;
        Platform::Image* logo = nullptr;
        Platform::Image* logoSimple = nullptr;
        {
            // Fields are wired before the objects wake, as a layout file does.
            Platform::BuildScope build;
            // Until the scope closes at the end of this block, the new components wait, so wiring
            // a field after AddComponent is still early enough.
            Platform::GameObject* label = Platform::GameObject::Create("Label", canvas);
            fontText = label->AddComponent<Platform::Text>();
            label->AddComponent<FontLoader>()->TextObject = fontText;
            Platform::GameObject* title = Platform::GameObject::Create("Title", canvas);
            labelText = title->AddComponent<Platform::Text>();
            auto* texts = title->AddComponent<TextLoader>();
            texts->TextObject = labelText;
            texts->TextID = 45;
            // Appended in this order after TextID, giving 45, 46, 47.
            texts->ExtraTexts = {46, 47};
            Platform::GameObject* logos = Platform::GameObject::Create("Logos", canvas);
            logo = Platform::GameObject::Create("Logo", logos)->AddComponent<Platform::Image>();
            logoSimple = Platform::GameObject::Create("LogoSimple", logos)->AddComponent<Platform::Image>();
            auto* images = logos->AddComponent<ImageLoader>();
            images->LogoImg = logo;
            images->LogoImgSimple = logoSimple;
            images->EnImg = en;
            images->CnImg = cn;
            images->EnImgSimple = enSimple;
            images->CnImgSimple = cnSimple;
        }
        // Compares the font objects, so loading the same path here must return the one the loader
        // set.
        EXPECT_EQ(fontText->GetFont(), Platform::Resources::Load<Platform::Font>(c.font));
        // The texts follow each other with nothing between them.
        EXPECT_EQ(labelText->GetText(), Cmn::GetGameString(45) + Cmn::GetGameString(46) + Cmn::GetGameString(47));
        EXPECT_EQ(logo->GetSprite(), c.chineseLogo ? cn : en);
        EXPECT_EQ(logoSimple->GetSprite(), c.chineseLogo ? cnSimple : enSimple);
        // Clears this language's objects, so that the next round starts with an empty canvas.
        Platform::DestroyChildren(canvas);
    }
    Record().set_language(proto::SL_English);
    // The loop takes both sides of its text check from the same table. This literal ties the
    // numbers to real English words and shows that no space is put between them.
    EXPECT_EQ(Cmn::GetGameString(45) + Cmn::GetGameString(46), "Story ModeWild Mode");
}

TEST_F(WidgetLoaderTest, ALanguageOutsideTheListTakesTheEnglishFont) {
    // The cast puts a number into the record that has no row in kLanguages.
    Record().set_language(static_cast<proto::Language>(42));
    // FontPath returns a C string, so the text is compared, not the address.
    EXPECT_STREQ(FontLoader::FontPath(Record().language()), "Font/EN");
    // Negative numbers need the fallback as well as large ones.
    EXPECT_STREQ(FontLoader::FontPath(-1), "Font/EN");
}

}  // namespace
}  // namespace WidgetTest
