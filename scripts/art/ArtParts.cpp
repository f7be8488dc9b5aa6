/*
 * Turns camps, ranks, types and ids into SVG text, keeping nothing between calls. Small helpers
 * print single elements, part functions join them into figures, and most public functions add
 * gradient definitions and wrap the result with Svg. Later elements paint over earlier ones, so
 * the order of concatenation is the layering. A fill such as url(#glow) needs that id among the
 * definitions of the same document, so whoever places a part must also supply its gradients.
 */
#include "ArtParts.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace Art {
namespace {

// Sizes the screens show these at, in design units (a board cell is 150).
constexpr int kCell = 150;
constexpr int kSupply = 160;
// The card's 240 by 320 has the same 3:4 shape as the 90 by 120 box that EffectCard draws in, so
// the drawing fills the picture without bars or stretching.
constexpr int kCardW = 240;
constexpr int kCardH = 320;

// Prints at most two decimals and drops what is not needed: 5.5 becomes "5.5" and 14 becomes "14".
// The trimming below expects a '.' as the decimal point, which is what the default C locale gives.
std::string F(double iValue) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", iValue);
    std::string s = buf;
    // Stops at the decimal point, which is still there at this stage, so 100 goes from "100.00" to
    // "100." and keeps its own zeros.
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s;
}

// Fill and stroke are pasted between quotes as they come. Several callers rely on that: a fill of
// #000000" fill-opacity="0.28 closes the quote early and adds a second attribute, whose last quote
// comes from here. Escaping the strings would break those calls.
std::string Attr(const std::string& iFill, const std::string& iStroke, double iWidth) {
    std::string a = " fill=\"" + iFill + "\"";
    // An empty stroke leaves out the width as well, so the default widths of the helpers below
    // matter only when a stroke colour is given.
    if (!iStroke.empty()) {
        a += " stroke=\"" + iStroke + "\" stroke-width=\"" + F(iWidth) + "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    }
    return a;
}

std::string PathE(const std::string& iD, const std::string& iFill, const std::string& iStroke = "", double iW = 2.2) {
    return "<path d=\"" + iD + "\"" + Attr(iFill, iStroke, iW) + "/>";
}
std::string CircleE(double iX, double iY, double iR, const std::string& iFill, const std::string& iStroke = "",
                    double iW = 2.2) {
    return "<circle cx=\"" + F(iX) + "\" cy=\"" + F(iY) + "\" r=\"" + F(iR) + "\"" + Attr(iFill, iStroke, iW) + "/>";
}
std::string EllipseE(double iX, double iY, double iRx, double iRy, const std::string& iFill,
                     const std::string& iStroke = "", double iW = 2.2) {
    return "<ellipse cx=\"" + F(iX) + "\" cy=\"" + F(iY) + "\" rx=\"" + F(iRx) + "\" ry=\"" + F(iRy) + "\"" +
           Attr(iFill, iStroke, iW) + "/>";
}
std::string RectE(double iX, double iY, double iW, double iH, double iR, const std::string& iFill,
                  const std::string& iStroke = "", double iSw = 2.2) {
    return "<rect x=\"" + F(iX) + "\" y=\"" + F(iY) + "\" width=\"" + F(iW) + "\" height=\"" + F(iH) + "\" rx=\"" +
           F(iR) + "\"" + Attr(iFill, iStroke, iSw) + "/>";
}
// The opacity applies to the group as a whole, so overlapping children fade as one picture. An
// opacity of 1 or more and an empty transform are left out of the tag.
std::string Group(const std::string& iTransform, const std::string& iBody, double iOpacity = 1.0) {
    std::string g = "<g";
    if (!iTransform.empty()) {
        g += " transform=\"" + iTransform + "\"";
    }
    if (iOpacity < 1.0) {
        g += " opacity=\"" + F(iOpacity) + "\"";
    }
    return g + ">" + iBody + "</g>";
}
// Places the centre at 40% of the height, so the light seems to come from above. An outer opacity
// of 0 makes a glow that fades to nothing, while the default of 1 gives a solid fill. The
// percentages follow the box of the filled shape, so one definition serves shapes of any size.
std::string Radial(const std::string& iId, const std::string& iInner, const std::string& iOuter,
                   double iOuterOpacity = 1.0) {
    return "<radialGradient id=\"" + iId + "\" cx=\"50%\" cy=\"40%\" r=\"65%\"><stop offset=\"0\" stop-color=\"" +
           iInner + "\"/><stop offset=\"1\" stop-color=\"" + iOuter + "\" stop-opacity=\"" + F(iOuterOpacity) +
           "\"/></radialGradient>";
}
std::string Linear(const std::string& iId, const std::string& iTop, const std::string& iBottom) {
    return "<linearGradient id=\"" + iId + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
           iTop + "\"/><stop offset=\"1\" stop-color=\"" + iBottom + "\"/></linearGradient>";
}

// A small deterministic generator, so the ground's tufts fall in the same places on every machine.
struct Rng {
    uint32_t state;
    double Next() {
        // Unsigned arithmetic wraps at 32 bits, which is part of the generator.
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in this kind of generator, and divides the
        // other 24 by 2^24, so the result is at least 0 and below 1. From state 0 the first result
        // is about 0.236.
        return static_cast<double>(state >> 8) / 16777216.0;
    }
};

const std::string kGold = "#F2C14E";
const std::string kInk = "#1E1A24";

// ---- piece parts ----------------------------------------------------------------------------

std::string Shadow() { return EllipseE(50, 90, 25, 5.5, "#000000\" fill-opacity=\"0.28"); }

// The top rank glows in its camp's own light, so the rank never hides the camp.
std::string Aura(const Palette& iPal) {
    // The caller must define "aura". Piece does so with the light and main colours of the camp.
    return CircleE(50, 54, 44, "url(#aura)") +
           Group("", CircleE(22, 30, 2.2, iPal.accent) + CircleE(80, 24, 1.8, iPal.accent) +
                         CircleE(84, 62, 2.0, "#FFFFFF") + CircleE(16, 66, 1.6, "#FFFFFF"),
                 0.9);
}

std::string Cape(const Palette& iPal) {
    // The hem runs from x 26 to 74, wider than the tunic's 34 to 66 and the robe's 30 to 70, so
    // the cape still shows at both sides once Body is painted over it.
    return PathE("M33 50 Q50 44 67 50 L74 86 Q50 93 26 86 Z", iPal.dark, iPal.line, 2.4);
}

std::string Wings(const Palette& iPal) {
    // The second path mirrors the first around x = 50 (40 becomes 60, 4 becomes 96), so a change
    // to one wing has to be made in both.
    return PathE("M40 52 Q18 30 4 38 Q14 46 10 56 Q20 54 22 64 Q30 58 40 62 Z", iPal.dark, iPal.line, 2.2) +
           PathE("M60 52 Q82 30 96 38 Q86 46 90 56 Q80 54 78 64 Q70 58 60 62 Z", iPal.dark, iPal.line, 2.2);
}

std::string Legs(const Palette& iPal) {
    // The legs run from y 74 to 88 and the tunic painted over them ends near 82, so just the feet
    // remain visible. Robed figures get no legs.
    return RectE(40, 74, 8.5, 14, 3, iPal.dark, iPal.line, 2.2) + RectE(51.5, 74, 8.5, 14, 3, iPal.dark, iPal.line, 2.2);
}

// Rank adds detail step by step: a gem on the chest from 2, shoulder pads from 3 and gold trim
// from 4. A rank 3 body therefore has the gem and pads with light trim. The robe is a longer shape
// with a centre seam and carries its trim band lower.
std::string Body(const Palette& iPal, int iRank, bool iRobe) {
    std::string out;
    if (iRobe) {
        out += PathE("M37 52 Q50 46 63 52 L70 86 Q50 91 30 86 Z", iPal.main, iPal.line, 2.4);
        out += PathE("M50 52 L50 88", "none", iPal.dark, 2.0);
    } else {
        out += PathE("M35 53 Q50 46 65 53 L66 80 Q50 85 34 80 Z", iPal.main, iPal.line, 2.4);
    }
    // Trim gets richer with rank: plain, then light, then gold.
    const std::string trim = iRank >= 4 ? kGold : (iRank >= 2 ? iPal.light : iPal.dark);
    out += PathE(iRobe ? "M33 78 Q50 83 67 78" : "M35 70 Q50 74 65 70", "none", trim, 3.2);
    if (iRank >= 2) {
        out += PathE("M50 57 L54 62 L50 67 L46 62 Z", iPal.accent, iPal.line, 1.4);
    }
    if (iRank >= 3) {
        out += EllipseE(35, 55, 7, 5, trim, iPal.line, 2.0) + EllipseE(65, 55, 7, 5, trim, iPal.line, 2.0);
    }
    return out;
}

std::string Hands(const Palette& iPal) {
    // The hand at x 70 sits where Prop puts most of its grips and shafts. Piece paints the prop
    // after the hands, so a shaft passes in front of the hand.
    return CircleE(70, 68, 4.2, iPal.skin, iPal.line, 1.8) + CircleE(31, 68, 4.2, iPal.skin, iPal.line, 1.8);
}

std::string Eyes(double iY, const std::string& iColor, double iR = 2.2) {
    // The eyes are 5.5 to either side of x = 50, the middle line of the heads, and a quarter
    // taller than wide.
    return EllipseE(44.5, iY, iR, iR * 1.25, iColor) + EllipseE(55.5, iY, iR, iR * 1.25, iColor);
}

// Camp 1 wears steel, camp 2 hoods; the type changes the headgear a little so classes differ.
std::string HumanHead(int iCamp, int iRank, int iType, const Palette& iPal) {
    std::string out;
    if (iCamp == 2) {
        out += PathE("M31 42 Q32 16 50 10 Q68 16 69 42 Q66 54 50 55 Q34 54 31 42 Z", iPal.dark, iPal.line, 2.4);
        out += CircleE(50, 38, 12, iPal.skin, iPal.line, 1.8);
        out += PathE("M36 34 Q50 20 64 34 Q58 28 50 28 Q42 28 36 34 Z", iPal.dark);
        // Type 4 has eyes in the accent colour under the hood, the others in dark ink. Types 1 and
        // 2 are told apart by a golden ring above the head and a gem on the brow.
        out += Eyes(39, iType == 4 ? iPal.accent : kInk);
        if (iType == 2) {
            out += PathE("M50 28.5 L52.5 32 L50 35.5 L47.5 32 Z", iPal.accent, iPal.line, 1.0);
        }
        if (iType == 1) {
            out += EllipseE(50, 11, 13, 3.5, "none", kGold, 2.4);
        }
    } else {
        out += CircleE(50, 37, 14, iPal.skin, iPal.line, 2.2);
        out += Eyes(39, kInk);
        // Type 3 hides the lower face behind a cloth, so the mouth is drawn for the other types
        // only.
        if (iType == 3) {
            out += PathE("M36 41 Q50 46 64 41 L63 49 Q50 53 37 49 Z", iPal.dark, iPal.line, 1.6);
        } else {
            out += PathE("M46 46 Q50 48 54 46", "none", iPal.line, 1.5);
        }
        // Type 2 wears a green cap in place of the helmet. The green is fixed, so it stays the
        // same whichever skin recolours the rest.
        if (iType == 2) {
            out += PathE("M35 34 Q36 20 50 19 Q64 20 65 34 Q58 27 50 27 Q42 27 35 34 Z", "#5E8C3A", iPal.line, 2.0);
        } else {
            out += PathE("M35 35 Q35 19 50 18 Q65 19 65 35 L60 33 L60 29 L40 29 L40 33 Z", iPal.light, iPal.line, 2.2);
            out += RectE(48.5, 19, 3, 10, 1, iPal.main);
        }
    }
    // From rank 4 camp 2 gets a golden crown and camp 1 a plume in its accent colour. It comes
    // last, so it lies over the hood or helmet.
    if (iRank >= 4) {
        if (iCamp == 2) {
            out += PathE("M38 16 L41 6 L45 12 L50 3 L55 12 L59 6 L62 16 Z", kGold, iPal.line, 1.8);
        } else {
            out += PathE("M50 18 Q46 6 54 2 Q52 10 60 12 Q54 14 52 19 Z", iPal.accent, iPal.line, 1.6);
        }
    }
    return out;
}

// The headgear is painted before the skull, which then covers its roots. Type picks the headgear,
// while camp and rank decide on the horns' size and the crown.
std::string MonsterHead(int iCamp, int iRank, int iType, const Palette& iPal) {
    std::string out;
    // Stretches just the horns of type group 0. The left tip lies at (26, 6) for a factor of 1 and
    // at (23.2, 3.9) for 1.35, and the right horn mirrors it around x = 50.
    const double big = iCamp >= 4 ? 1.35 : 1.0;
    // Horns, ears or a crest by type so waves of mixed types stay readable.
    switch (iType % 3) {
        case 0:
            out += PathE("M38 30 Q" + F(28 - 6 * big) + " " + F(22 - 8 * big) + " " + F(34 - 8 * big) + " " +
                             F(12 - 6 * big) + " Q36 22 42 26 Z",
                         iPal.light, iPal.line, 1.8);
            out += PathE("M62 30 Q" + F(72 + 6 * big) + " " + F(22 - 8 * big) + " " + F(66 + 8 * big) + " " +
                             F(12 - 6 * big) + " Q64 22 58 26 Z",
                         iPal.light, iPal.line, 1.8);
            break;
        case 1:
            out += PathE("M37 32 L28 18 L43 26 Z", iPal.main, iPal.line, 1.8) +
                   PathE("M63 32 L72 18 L57 26 Z", iPal.main, iPal.line, 1.8);
            break;
        default:
            out += PathE("M42 25 L46 14 L50 23 L54 12 L58 25 Z", iPal.accent, iPal.line, 1.6);
            break;
    }
    out += PathE("M35 40 Q35 22 50 22 Q65 22 65 40 Q65 52 50 54 Q35 52 35 40 Z", iPal.main, iPal.line, 2.4);
    out += PathE("M39 35 L47 38 L46 41 L39 39 Z", iPal.accent) + PathE("M61 35 L53 38 L54 41 L61 39 Z", iPal.accent);
    out += PathE("M43 47 L45 50 L47 47 M53 47 L55 50 L57 47", "none", "#FFFFFF", 1.4);
    // Camp 5 wears the crown at any rank, camp 4 from rank 4, and the others handled here from
    // rank 5.
    if (iCamp == 5 || (iCamp == 4 && iRank >= 4) || iRank >= 5) {
        out += PathE("M38 24 L40 12 L45 19 L50 8 L55 19 L60 12 L62 24 Z", kGold, iPal.line, 1.8);
    }
    return out;
}

}  // namespace

// The colours are listed by position, so they must follow the order of the fields in Palette.
// Skins 1 and 2 exist for camps 1 and 2; another skin number gives the camp's standard colours,
// and the other camps ignore it. A camp outside 1 to 5 gets the last palette.
Palette CampPalette(int iCamp, int iSkin) {
    if (iCamp == 1) {
        if (iSkin == 1) return {"#C8793A", "#6E3A1E", "#E3A857", "#FFE27A", "#F4CDA6", "#2A160C"};
        if (iSkin == 2) return {"#E8EEF6", "#6F86A8", "#FFFFFF", "#7FD8FF", "#F6D7BC", "#223048"};
        return {"#3E7BD6", "#1E3F78", "#D8E6FA", "#F2C14E", "#F4CDA6", "#14203A"};
    }
    if (iCamp == 2) {
        if (iSkin == 1) return {"#2F8F6A", "#17483A", "#C9F2DE", "#FF8FD0", "#E9D3C0", "#0E221C"};
        if (iSkin == 2) return {"#3A3A46", "#15151C", "#B8B8CC", "#FF5C5C", "#DCC8C0", "#0A0A10"};
        return {"#7C48C8", "#3A1F66", "#E6D6FF", "#52E3A4", "#E9D3C0", "#1C1030"};
    }
    if (iCamp == 3) return {"#B8432F", "#5E1E16", "#F0B49A", "#FFD84A", "#D98E6E", "#2A0C08"};
    if (iCamp == 4) return {"#8E1F2C", "#420C14", "#E88A8A", "#FFB03A", "#C87A6A", "#1C0408"};
    if (iCamp == 5) return {"#2C2430", "#120E16", "#8C7A90", "#FF6A2A", "#9C8A90", "#000000"};
    return {"#6F8A5A", "#38472E", "#C6D6A8", "#E8F28A", "#A8B890", "#1A2414"};
}

// Width and height are the picture's pixels, the box is the space the body is drawn in: 150 pixels
// over a box of 100 magnify each unit 1.5 times. EffectCard cuts the body back out by searching
// for </defs> and </svg>, so both tags must stay in this form and order.
std::string Svg(int iWidth, int iHeight, int iBoxW, int iBoxH, const std::string& iDefs, const std::string& iBody) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(iWidth) + "\" height=\"" +
           std::to_string(iHeight) + "\" viewBox=\"0 0 " + std::to_string(iBoxW) + " " + std::to_string(iBoxH) +
           "\">\n<defs>" + iDefs + "</defs>\n" + iBody + "\n</svg>\n";
}

// Returns a bare fragment, without the svg wrapper or definitions. Some props fill with
// url(#glow), so the surrounding document has to define it.
std::string Prop(int iCamp, int iType, const Palette& iPal) {
    const std::string wood = "#8B5A2B";
    if (iCamp >= 3) {
        // Enemies carry crude versions of both camps' arms.
        return Prop(iType < 5 ? 1 : 2, iType % 5, iPal);
    }
    if (iCamp == 1) {
        // In order: a sword, a shield with a short blade, a bow with its arrow, crossed blades,
        // and a lance for type 4 and whatever lies beyond.
        switch (iType) {
            case 0:
                return PathE("M67 66 L67 26 L70.5 19 L74 26 L74 66 Z", iPal.light, iPal.line, 2.0) +
                       RectE(62, 64, 17, 4.5, 2, iPal.accent, iPal.line, 1.6) + CircleE(70.5, 74, 2.6, iPal.accent);
            case 1:
                return PathE("M66 64 L66 40 L69 36 L72 40 L72 64 Z", iPal.light, iPal.line, 1.8) +
                       PathE("M20 52 Q34 47 48 52 L48 68 Q48 81 34 88 Q20 81 20 68 Z", iPal.main, iPal.line, 2.6) +
                       PathE("M34 52 L34 86", "none", iPal.light, 3.0) + CircleE(34, 64, 4.2, iPal.accent, iPal.line, 1.6);
            case 2:
                return PathE("M71 24 Q90 54 71 84", "none", wood, 4.0) + PathE("M71 24 L71 84", "none", iPal.light, 1.2) +
                       PathE("M56 56 L88 56", "none", iPal.line, 2.0) + PathE("M88 56 L82 52 L82 60 Z", iPal.light, iPal.line, 1.2) +
                       PathE("M57 52 L61 56 L57 60", "none", iPal.accent, 1.8);
            case 3:
                return PathE("M62 76 L80 50 L83 52 L66 79 Z", iPal.light, iPal.line, 1.6) +
                       PathE("M80 76 L62 50 L59 52 L76 79 Z", iPal.light, iPal.line, 1.6) +
                       CircleE(64, 77, 2.4, iPal.accent) + CircleE(78, 77, 2.4, iPal.accent);
            default:
                return PathE("M71 90 L75 8 L79 90 Z", iPal.light, iPal.line, 1.8) +
                       PathE("M75 18 L92 22 L75 27 Z", iPal.accent, iPal.line, 1.4) +
                       PathE("M67 72 L75 56 L83 72 Z", iPal.main, iPal.line, 1.8);
        }
    }
    // In order: a staff with a glowing orb, a sunburst staff with a book, floating crystals, a
    // flask, and a scythe for the remaining types.
    switch (iType) {
        case 0:
            return RectE(71, 26, 3.5, 62, 1.5, wood, iPal.line, 1.6) + CircleE(72.75, 22, 10, "url(#glow)") +
                   CircleE(72.75, 22, 6, iPal.accent, iPal.line, 1.8) + CircleE(70.5, 20, 1.8, "#FFFFFF");
        // The braces are required: rays is initialised inside this case, and C++ does not allow a
        // jump to a later label past that in the same scope.
        case 1: {
            std::string rays;
            // One short stroke above the disc is repeated at steps of 45 degrees around (72.75,
            // 20), the centre of the ring drawn below; i = 2 lies at 90 degrees.
            for (int i = 0; i < 8; ++i) {
                rays += "<line x1=\"72.75\" y1=\"13\" x2=\"72.75\" y2=\"9\" transform=\"rotate(" + std::to_string(i * 45) +
                        " 72.75 20)\" stroke=\"" + kGold + "\" stroke-width=\"2\" stroke-linecap=\"round\"/>";
            }
            return RectE(71, 27, 3.5, 61, 1.5, "#E8E0C8", iPal.line, 1.6) + rays + CircleE(72.75, 20, 5.5, "none", kGold, 3.0) +
                   RectE(22, 58, 16, 19, 2, iPal.light, iPal.line, 1.8) + PathE("M30 58 L30 77", "none", iPal.dark, 1.4);
        }
        case 2:
            return Group("", CircleE(76, 30, 9, "url(#glow)") +
                                 PathE("M76 22 L81 30 L76 38 L71 30 Z", iPal.accent, iPal.line, 1.6) +
                                 PathE("M86 48 L89.5 53 L86 58 L82.5 53 Z", iPal.accent, iPal.line, 1.4) +
                                 PathE("M18 40 L21.5 45 L18 50 L14.5 45 Z", iPal.accent, iPal.line, 1.4));
        case 3:
            return RectE(70, 52, 7, 9, 1.5, iPal.light, iPal.line, 1.6) + CircleE(73.5, 68, 9, iPal.light, iPal.line, 2.0) +
                   PathE("M65.5 69 Q73.5 64 81.5 69 Q81 76 73.5 77 Q66 76 65.5 69 Z", iPal.accent) +
                   CircleE(76, 46, 1.8, iPal.accent) + CircleE(71, 41, 1.3, iPal.accent) + CircleE(70, 66, 1.5, "#FFFFFF");
        default:
            return PathE("M64 90 L75 16", "none", wood, 3.6) +
                   PathE("M75 16 Q52 8 36 28 Q54 18 74 24 Z", iPal.light, iPal.line, 1.8);
    }
}

// Draws the same prop a piece carries, so an emblem cannot drift from its figure. Only the outline
// colour is replaced; the rest comes from the camp's standard palette.
std::string ClassEmblem(int iCamp, int iType, const std::string& iColor) {
    Palette pal = CampPalette(iCamp);
    pal.line = iColor;
    return Prop(iCamp, iType, pal);
}

// Stacks the figure from back to front: aura, shadow, wings, cape, legs, body, hands, head, prop.
// Moving a line changes what covers what.
std::string Piece(int iCamp, int iRank, int iType, int iSkin) {
    const Palette pal = CampPalette(iCamp, iSkin);
    const bool human = iCamp == 1 || iCamp == 2;
    // Both gradients are defined for any piece, whether or not it uses them, since the need for
    // "glow" depends on the prop and for "aura" on the rank.
    std::string defs = Radial("aura", pal.light, pal.main, 0.0) + Radial("glow", "#FFFFFF", pal.accent, 0.0);
    std::string body;
    // Camp 6 returns early with its own drawing, so rank and type have no effect on it.
    if (iCamp == 6) {
        // A living stone: a pillar with a carved face.
        body += Shadow() + PathE("M32 88 L34 30 Q50 14 66 30 L68 88 Z", pal.main, pal.line, 2.6) +
                PathE("M34 50 L66 50 M34 70 L66 70", "none", pal.dark, 2.4) +
                PathE("M40 38 L47 41 M60 38 L53 41", "none", pal.line, 2.4) + Eyes(44, pal.accent, 2.4) +
                RectE(43, 56, 14, 6, 2, pal.dark) + CircleE(50, 30, 3, pal.accent);
        return Svg(kCell, kCell, 100, 100, defs, body);
    }
    std::string figure;
    if (iRank >= 5) {
        figure += Aura(pal);
    }
    figure += Shadow();
    if (iCamp == 5 || (iCamp == 4 && iRank >= 4)) {
        figure += Wings(pal);
    }
    if (iRank >= 3) {
        figure += Cape(pal);
    }
    // Camp 3 wears robes from type 5 on, the same types that Prop arms with camp 2's gear, so
    // clothes and weapon agree.
    const bool robe = iCamp == 2 || (iCamp == 3 && iType >= 5);
    if (!robe) {
        figure += Legs(pal);
    }
    figure += Body(pal, iRank, robe);
    figure += Hands(pal);
    figure += human ? HumanHead(iCamp, iRank, iType, pal) : MonsterHead(iCamp, iRank, iType, pal);
    figure += Prop(iCamp, iType, pal);
    // Leaders and bosses fill more of their square; rank grows a piece a little.
    double scale = 0.86 + 0.025 * iRank;
    // Camps 4 and up replace the rank's scale with full size. Below that, rank 2 gives 0.91 and
    // rank 4 gives 0.96.
    if (iCamp >= 4) {
        scale = 1.0;
    }
    // SVG applies the rightmost transform first: (50, 54) moves to the origin, the scale acts
    // there, and the figure moves back. It thus shrinks towards its middle and not towards the
    // corner of the square.
    body = Group("translate(50 54) scale(" + F(scale) + ") translate(-50 -54)", figure);
    return Svg(kCell, kCell, 100, 100, defs, body);
}

std::string Plate(char iSide) {
    std::string inner = "#3F8F8A";
    std::string outer = "#1C4A52";
    std::string rim = "#BFEDE4";
    // 'N' gives red and 'G' grey; any other letter keeps the teal colours set above.
    if (iSide == 'N') {
        inner = "#B9503F";
        outer = "#561A1C";
        rim = "#F5BDA9";
    } else if (iSide == 'G') {
        inner = "#8E8E8E";
        outer = "#474747";
        rim = "#D0D0D0";
    }
    const std::string defs = Radial("plate", inner, outer);
    const std::string body = RectE(4, 4, 92, 92, 16, "url(#plate)", rim, 2.5) +
                             RectE(10, 10, 80, 80, 12, "none", "#FFFFFF\" stroke-opacity=\"0.18", 1.5) +
                             EllipseE(50, 86, 30, 5, "#000000\" fill-opacity=\"0.18");
    return Svg(kCell, kCell, 100, 100, defs, body);
}

// Type 1 draws coins, type 2 logs, and any other type ore. A higher rank means more items, an
// extra ornament from rank 3, and a glow behind the pile from rank 5.
std::string Resource(int iType, int iRank) {
    std::string defs = Radial("glow", "#FFFFFF", "#FFF3B0", 0.0);
    std::string body = EllipseE(50, 86, 30, 6, "#000000\" fill-opacity=\"0.25");
    if (iRank >= 5) {
        body += CircleE(50, 58, 44, "url(#glow)");
    }
    const int count = iRank + 1;
    if (iType == 1) {
        // Coins stacked in columns that grow with rank.
        std::string coins;
        for (int i = 0; i < count; ++i) {
            // Front row of up to three stacks, the rest behind it, each row centred.
            const int column = i / 3;
            // At rank 4 there are five stacks: three in the first row and two in the second. The
            // second row is centred by its own count, which puts its stacks at x 41.5 and 58.5.
            const int inRow = column == 0 ? std::min(count, 3) : count - 3;
            const double x = 50 + ((i % 3) - (inRow - 1) / 2.0) * 17;
            // Stacks in the second row are one coin lower than in the first: at rank 4 they hold 5
            // coins against 6.
            for (int h = 0; h < 2 + iRank - column; ++h) {
                const double y = 80 - column * 10 - h * 6;
                coins += EllipseE(x, y, 9, 4, "#E0A526", "#6A4A08", 1.6);
            }
            // Half a unit above the last coin of the loop, so the bright face lies on the stack.
            // For rank 4 in the first row that is 49.5, with the last coin at 50.
            const double top = 80 - column * 10 - (1 + iRank - column) * 6 - 0.5;
            coins += EllipseE(x, top, 9, 4, "#FFD95A", "#6A4A08", 1.6) + EllipseE(x, top, 4.5, 1.8, "none", "#FFF3B0", 1.0);
        }
        // Enlarges around (50, 82), near the foot of the pile, so it grows upwards and stays on
        // its shadow.
        body += Group("translate(50 82) scale(1.3) translate(-50 -82)", coins);
        if (iRank >= 3) {
            body += PathE("M50 8 L55 18 L50 28 L45 18 Z", "#9BE7FF", "#1E4A5A", 1.6);
        }
    } else if (iType == 2) {
        // Logs piled as a pyramid.
        std::string logs;
        int placed = 0;
        // Lays rank + 2 logs in rows of 3, 2 and 1, so rank 4 completes the pyramid with six. From
        // the fourth row on, the max below keeps one log per row; without it those rows would
        // place nothing and this loop would not end at rank 5.
        for (int row = 0; placed < count + 1; ++row) {
            const int inRow = 3 - row;
            for (int k = 0; k < std::max(inRow, 1) && placed < count + 1; ++k, ++placed) {
                const double x = 50 + (k - (std::max(inRow, 1) - 1) / 2.0) * 19;
                const double y = 76 - row * 16;
                logs += RectE(x - 14, y - 8, 28, 16, 8, "#9C6535", "#3E2410", 1.8) + CircleE(x + 9, y, 7.5, "#E2B07A", "#3E2410", 1.6) +
                        CircleE(x + 9, y, 3.5, "none", "#9C6535", 1.2);
            }
        }
        body += Group("translate(50 84) scale(1.2) translate(-50 -84)", logs);
        if (iRank >= 3) {
            body += PathE("M30 30 Q34 20 44 22 Q38 28 30 30 Z", "#6FBF4A", "#2A5418", 1.4);
        }
    } else {
        // Ore chunks, and ingots from rank 3.
        const double xs[] = {35, 65, 50, 22, 78, 50};
        // Pairs with xs by index. The 6 in the loop condition is the length of both arrays, so the
        // three have to change together.
        const double ys[] = {74, 74, 62, 60, 58, 44};
        // Scales the outline of a chunk around its own centre; the distances between chunks stay
        // as they are.
        const double k = 1.45;
        for (int i = 0; i < count && i < 6; ++i) {
            const double x = xs[i];
            const double y = ys[i];
            body += PathE("M" + F(x - 11 * k) + " " + F(y + 6 * k) + " L" + F(x - 8 * k) + " " + F(y - 6 * k) + " L" +
                              F(x + 2 * k) + " " + F(y - 10 * k) + " L" + F(x + 11 * k) + " " + F(y - 3 * k) + " L" +
                              F(x + 9 * k) + " " + F(y + 7 * k) + " Z",
                          "#7D8A99", "#232A33", 2.0) +
                    PathE("M" + F(x - 5 * k) + " " + F(y - 4 * k) + " L" + F(x + 2 * k) + " " + F(y - 7 * k), "none", "#D8E4F0", 1.8);
        }
        if (iRank >= 3) {
            body += PathE("M36 30 L64 30 L59 20 L41 20 Z", "#B8C6D8", "#232A33", 1.8);
        }
    }
    return Svg(kCell, kCell, 100, 100, defs, body);
}

// The id holds the camp in its hundreds and the kind in the last two digits: 203 is kind 3 of camp
// 2. An id below 100 means camp 0 and gives the demolish picture, whatever its last digits are.
std::string Building(int iId) {
    const int camp = iId / 100;
    const int kind = iId % 100;
    // Camp 0 uses camp 3's colours here, not the fallback palette CampPalette would return for it.
    const Palette pal = CampPalette(camp == 0 ? 3 : camp);
    std::string defs = Radial("glow", "#FFFFFF", pal.accent, 0.0);
    std::string body = EllipseE(50, 86, 36, 7, "#000000\" fill-opacity=\"0.25");
    const std::string stone = camp == 2 ? "#6C6478" : "#A89C88";
    const std::string roof = pal.main;
    if (camp == 0) {
        // Demolish: a hammer over rubble.
        body += PathE("M24 84 L32 72 L42 80 L52 70 L62 78 L74 70 L78 84 Z", stone, "#3A3026", 2.0) +
                Group("rotate(-35 50 50)", RectE(47, 26, 6, 50, 2, "#8B5A2B", "#3A2210", 1.8) +
                                               RectE(34, 16, 32, 14, 3, "#8E98A4", "#23282E", 2.2));
        return Svg(kCell, kCell, 100, 100, defs, body);
    }
    // In the case notes the first name is what camp 1 gets, the second what the other camps get.
    // Kinds without a case share the plain house at the end.
    switch (kind) {
        case 0:  // barracks / prospector's hut
            body += RectE(22, 48, 56, 36, 2, stone, pal.line, 2.2) + PathE("M16 50 L50 24 L84 50 Z", roof, pal.line, 2.4) +
                    RectE(43, 62, 14, 22, 6, pal.dark, pal.line, 1.8);
            body += camp == 1 ? PathE("M50 24 L50 6 M50 6 L64 10 L50 14", pal.accent, pal.line, 2.0)
                              : Group("rotate(30 70 62)", RectE(68, 50, 3, 26, 1, "#8B5A2B") + PathE("M60 52 Q70 44 80 52 L70 50 Z", "#9AA4B0", "#23282E", 1.4));
            break;
        case 1:  // watchtower / furnace
            if (camp == 1) {
                body += RectE(36, 28, 28, 56, 2, stone, pal.line, 2.2) +
                        PathE("M32 28 L32 18 L38 18 L38 22 L45 22 L45 18 L55 18 L55 22 L62 22 L62 18 L68 18 L68 28 Z", stone, pal.line, 2.2) +
                        RectE(45, 36, 10, 14, 5, pal.dark) + PathE("M50 18 L50 4 L62 8 L50 12", pal.accent, pal.line, 1.8);
            } else {
                body += RectE(60, 20, 12, 34, 2, stone, pal.line, 2.0) +
                        PathE("M20 84 L20 58 Q50 26 80 58 L80 84 Z", stone, pal.line, 2.4) +
                        PathE("M38 84 L38 68 Q50 56 62 68 L62 84 Z", "#FF8A2A", pal.line, 2.0) +
                        PathE("M44 84 Q50 66 56 84 Z", "#FFE066") + CircleE(66, 14, 4, "#9A9AA8\" fill-opacity=\"0.7");
            }
            break;
        case 2:  // command post / alchemy lab
            if (camp == 1) {
                body += PathE("M18 84 L50 26 L82 84 Z", roof, pal.line, 2.4) + PathE("M50 26 L50 84", "none", pal.light, 2.0) +
                        PathE("M42 84 L50 62 L58 84 Z", pal.dark) + PathE("M50 26 L50 8 L66 12 L50 17", pal.accent, pal.line, 1.8);
            } else {
                body += RectE(34, 36, 32, 48, 3, stone, pal.line, 2.2) + PathE("M30 38 L50 20 L70 38 Z", roof, pal.line, 2.2) +
                        CircleE(50, 56, 8, pal.accent, pal.line, 1.8) + RectE(47, 8, 6, 8, 1, pal.light, pal.line, 1.4) +
                        CircleE(50, 17, 5, pal.accent, pal.line, 1.6);
            }
            break;
        case 3:  // training yard / mine shaft
            if (camp == 1) {
                body += PathE("M14 76 L86 76 M14 66 L86 66", "none", "#8B5A2B", 3.0);
                // Places fence posts at x 16, 33, 50, 67 and 84. The last one meets the bound
                // exactly, so the <= matters.
                for (int x = 16; x <= 84; x += 17) {
                    body += RectE(x - 2, 58, 4, 26, 1, "#8B5A2B", "#3A2210", 1.2);
                }
                // The rings of the target go from large to small, as each one covers the middle of
                // the one before.
                body += CircleE(50, 38, 14, "#F2EEE4", pal.line, 2.2) + CircleE(50, 38, 9, pal.main) + CircleE(50, 38, 4, "#F2EEE4");
            } else {
                body += PathE("M16 84 Q16 40 50 36 Q84 40 84 84 Z", stone, pal.line, 2.4) +
                        PathE("M32 84 L32 54 L68 54 L68 84", "none", "#8B5A2B", 4.5) +
                        RectE(35, 57, 30, 27, 2, "#120E16") + PathE("M40 84 L60 84", "none", "#9AA4B0", 3.0) +
                        CircleE(50, 70, 3, pal.accent);
            }
            break;
        case 4:  // drill ground / laboratory
            if (camp == 1) {
                // The crossed swords are one upright sword drawn twice, turned 35 degrees each way
                // around (50, 46).
                body += EllipseE(50, 74, 34, 10, "#C8B27A", pal.line, 2.0) +
                        Group("rotate(35 50 46)", PathE("M48 70 L48 22 L50 16 L52 22 L52 70 Z", pal.light, pal.line, 1.8) + RectE(43, 60, 14, 4, 2, pal.accent)) +
                        Group("rotate(-35 50 46)", PathE("M48 70 L48 22 L50 16 L52 22 L52 70 Z", pal.light, pal.line, 1.8) + RectE(43, 60, 14, 4, 2, pal.accent));
            } else {
                body += RectE(24, 54, 52, 30, 2, stone, pal.line, 2.2) + PathE("M22 56 Q50 12 78 56 Z", pal.main, pal.line, 2.4) +
                        PathE("M50 40 L70 22", "none", pal.light, 4.0) + CircleE(40, 46, 4, pal.accent) + RectE(44, 66, 12, 18, 5, pal.dark);
            }
            break;
        case 5:  // statue of valor / moon totem
        // Kinds 5 and 6 share the statue or totem, and kind then picks the attribute: sword or
        // shield for camp 1, moon or wind swirl for the others.
        case 6:  // statue of the guardian / wind totem
            if (camp == 1) {
                body += RectE(30, 70, 40, 14, 2, stone, pal.line, 2.2) + RectE(36, 62, 28, 9, 2, stone, pal.line, 2.0);
                body += CircleE(50, 28, 8, "#CFC8B8", pal.line, 2.0) + PathE("M40 62 L42 40 Q50 34 58 40 L60 62 Z", "#CFC8B8", pal.line, 2.0);
                body += kind == 5 ? PathE("M62 58 L64 14 L67 10 L70 14 L68 58 Z", pal.light, pal.line, 1.6)
                                  : PathE("M28 40 Q38 36 48 40 L48 50 Q46 60 38 64 Q30 60 28 50 Z", pal.main, pal.line, 2.0);
                body += CircleE(50, 76, 3, kGold);
            } else {
                body += RectE(38, 30, 24, 54, 4, "#7A5434", pal.line, 2.2) + PathE("M38 50 L62 50 M38 68 L62 68", "none", "#3A2210", 2.0) +
                        Eyes(40, pal.accent, 2.4) + PathE("M26 34 L38 40 L38 30 Z M74 34 L62 40 L62 30 Z", pal.main, pal.line, 1.6);
                body += kind == 5 ? CircleE(50, 16, 14, "url(#glow)") + PathE("M44 8 A10 10 0 1 0 58 22 A8 8 0 1 1 44 8 Z", "#F2F0C8", pal.line, 1.6)
                                  : PathE("M36 20 Q50 6 62 16 Q52 14 48 22 Q58 24 60 30", "none", pal.accent, 3.0);
            }
            break;
        default:
            body += RectE(26, 48, 48, 36, 2, stone, pal.line, 2.2) + PathE("M20 50 L50 26 L80 50 Z", roof, pal.line, 2.4);
            break;
    }
    return Svg(kCell, kCell, 100, 100, defs, body);
}

// Each picture sits on the same round medal. Ids 1 to 7 have their own symbol, and any other id
// shows the hourglass.
std::string Supply(int iId) {
    const std::string ink = "#3A2410";
    const std::string paper = "#FFF4DC";
    std::string defs = Radial("medal", "#F6C667", "#B06A1E");
    std::string body = CircleE(50, 50, 46, "url(#medal)", "#5A3210", 2.5) + CircleE(50, 50, 39, "none", "#FFE7A8", 1.8);
    switch (iId) {
        case 1:  // a horn calls the muster
            body += PathE("M26 58 Q46 60 66 34 L74 40 Q66 70 30 70 Z", paper, ink, 2.4) + EllipseE(70, 37, 5, 7, "#E0A526", ink, 2.0) +
                    PathE("M28 58 Q24 64 30 70", "none", ink, 2.4);
            break;
        case 2:  // two cards, one a copy
            body += RectE(26, 28, 30, 40, 4, paper, ink, 2.4) + RectE(44, 34, 30, 40, 4, "#FFE3A0", ink, 2.4) +
                    PathE("M59 46 L59 62 M51 54 L67 54", "none", ink, 3.0);
            break;
        case 3:  // a winged boot
            body += PathE("M36 26 L50 26 L50 58 L70 62 Q74 72 64 74 L34 74 Z", paper, ink, 2.4) +
                    PathE("M50 34 Q66 24 78 28 Q68 34 72 38 Q62 40 50 44 Z", "#FFFFFF", ink, 2.0);
            break;
        case 4:  // chevrons of promotion
            for (int i = 0; i < 3; ++i) {
                // Puts the chevrons at y 36, 50 and 64, with the top one in white.
                const double y = 36 + i * 14;
                body += PathE("M30 " + F(y + 10) + " L50 " + F(y) + " L70 " + F(y + 10) + " L70 " + F(y + 16) + " L50 " +
                                  F(y + 6) + " L30 " + F(y + 16) + " Z",
                              i == 0 ? "#FFFFFF" : paper, ink, 2.2);
            }
            break;
        case 5:  // turning arrows of retraining
            // The second arrow is the first turned half way round (50, 50): (66, 38) becomes (34,
            // 62). The head points follow the same rule, so both arrows must be edited together.
            body += PathE("M30 50 A20 20 0 0 1 66 38", "none", ink, 5.0) + PathE("M62 28 L72 40 L58 42 Z", ink) +
                    PathE("M70 50 A20 20 0 0 1 34 62", "none", paper, 5.0) + PathE("M38 72 L28 60 L42 58 Z", paper);
            break;
        case 6:  // a sack of gathered goods
            body += PathE("M38 34 Q50 40 62 34 L58 42 Q74 54 70 70 Q50 80 30 70 Q26 54 42 42 Z", "#D8B07A", ink, 2.4) +
                    PathE("M38 34 L44 26 L50 32 L56 26 L62 34", "none", ink, 2.2) + CircleE(50, 60, 7, "#F2C14E", ink, 1.8);
            break;
        case 7:  // market scales
            body += PathE("M50 24 L50 74 M38 74 L62 74 M28 36 L72 36", "none", ink, 3.0) +
                    PathE("M20 54 L28 36 L36 54 Z", "none", ink, 1.8) + PathE("M64 54 L72 36 L80 54 Z", "none", ink, 1.8) +
                    PathE("M18 54 Q28 62 38 54 Z", paper, ink, 2.0) + PathE("M62 54 Q72 62 82 54 Z", paper, ink, 2.0);
            break;
        default:  // an hourglass for delay
            body += PathE("M34 24 L66 24 L66 28 Q66 42 54 50 Q66 58 66 72 L66 76 L34 76 L34 72 Q34 58 46 50 Q34 42 34 28 Z", paper, ink, 2.4) +
                    PathE("M40 32 L60 32 Q58 40 50 46 Q42 40 40 32 Z", "#E0A526") + PathE("M42 72 Q50 60 58 72 Z", "#E0A526") +
                    PathE("M30 24 L70 24 M30 76 L70 76", "none", ink, 4.0);
            break;
    }
    return Svg(kSupply, kSupply, 100, 100, defs, body);
}

// Builds the card from back to front: background, window, corner gems, figures, then the badge. A
// negative related type means there is no class to show, and camp 0 means the card belongs to both
// camps and takes the neutral green palette.
std::string EffectCard(int iId, int iCamp, bool iUnique, int iRelatedType) {
    const Palette pal = iCamp == 0 ? Palette{"#5E7A46", "#2C3C20", "#DCE8C4", "#F2C14E", "#F4CDA6", "#182010"}
                                   : CampPalette(iCamp);
    const std::string edge = iUnique ? kGold : pal.light;
    // "glow" is defined here for the figures as well, because pieceBody cuts away the definitions
    // Piece made. A prop in the window therefore shines in the card's accent colour.
    std::string defs = Linear("card", pal.main, pal.dark) + Radial("halo", "#FFFFFF", pal.main, 0.0) +
                       Radial("aura", pal.light, pal.main, 0.0) + Radial("glow", "#FFFFFF", pal.accent, 0.0);
    std::string body = RectE(2, 2, 86, 116, 9, "url(#card)", edge, iUnique ? 3.2 : 2.2);
    body += RectE(8, 8, 74, 74, 6, pal.dark + "\" fill-opacity=\"0.55", edge + "\" stroke-opacity=\"0.7", 1.4);
    body += CircleE(45, 44, 34, "url(#halo)");
    if (iUnique) {
        // The two loops give the four corners, 8 units in from the edges of the 90 by 120 card.
        for (double cx : {8.0, 82.0}) {
            for (double cy : {8.0, 112.0}) {
                body += PathE("M" + F(cx) + " " + F(cy - 5) + " L" + F(cx + 5) + " " + F(cy) + " L" + F(cx) + " " + F(cy + 5) +
                                  " L" + F(cx - 5) + " " + F(cy) + " Z",
                              kGold, pal.line, 1.0);
            }
        }
    }
    auto pieceBody = [](int iCamp, int iType) {
        // The inner drawing of a rank-3 piece, placed into the card's window.
        std::string piece = Piece(iCamp, 3, iType);
        // Relies on the text Svg writes: the drawing lies between the first </defs> and the last
        // </svg>. The 7 is the length of "</defs>".
        const size_t open = piece.find("</defs>");
        const size_t close = piece.rfind("</svg>");
        return piece.substr(open + 7, close - open - 7);
    };
    if (iRelatedType >= 0 && iCamp == 0) {
        // A card of both camps shows one of each.
        body += Group("translate(4 20) scale(0.56)", pieceBody(1, iRelatedType)) +
                Group("translate(30 20) scale(0.56)", pieceBody(2, iRelatedType));
    } else if (iRelatedType >= 0) {
        // A piece is 100 units wide, so a scale of 0.74 makes it fill the window of 74 units that
        // starts at (8, 8).
        body += Group("translate(8 8) scale(0.74)", pieceBody(iCamp, iRelatedType));
    }
    // The motif badge: what the effect does.
    const int motif = (iId % 100 >= 50) ? (iId % 50) / 5 : -1;
    const std::string ink = pal.line;
    std::string symbol;
    switch (motif) {
        case 0:
            // Motif 0 is a skull for camp 2 and a shield for the others.
            symbol = iCamp == 2 ? PathE("M45 92 Q36 96 37 104 Q38 110 45 112 Q52 110 53 104 Q54 96 45 92 Z", "#E8E0F0", ink, 1.6) +
                                      CircleE(41.5, 102, 2, ink) + CircleE(48.5, 102, 2, ink)
                                : PathE("M37 93 Q45 90 53 93 L53 102 Q52 109 45 113 Q38 109 37 102 Z", "#D8E6FA", ink, 1.8);
            break;
        case 1:
            symbol = PathE("M45 90 Q54 100 51 108 Q49 113 45 113 Q38 112 38 105 Q38 99 43 96 Q43 101 46 102 Q48 96 45 90 Z", "#FF8A2A", ink, 1.6);
            break;
        case 2:
            symbol = PathE("M45 112 L36 102 Q33 96 38 93 Q43 91 45 96 Q47 91 52 93 Q57 96 54 102 Z", "#FF5A6A", ink, 1.6);
            break;
        case 3:
            symbol = PathE("M36 108 Q40 94 56 92 Q50 98 54 100 Q46 102 50 104 Q42 106 36 108 Z", "#FFFFFF", ink, 1.6);
            break;
        default:
            // Without a numbered motif the id range decides: 200, 201 and the rest of the 200s
            // have three symbols, ids below 200 share the horn, and those from 300 on get a star.
            if (iId >= 200 && iId < 300) {
                symbol = iId == 200 ? PathE("M34 105 Q34 94 45 94 Q56 94 56 105 Q56 110 45 110 Q34 110 34 105 Z", "#D89A50", ink, 1.8) +
                                      PathE("M40 99 L43 104 M45 98 L48 103 M50 99 L53 104", "none", ink, 1.4)
                       : iId == 201 ? PathE("M45 92 Q56 98 45 112 Q34 98 45 92 Z M45 96 L45 110", "#7FD07A", ink, 1.6)
                                    : PathE("M38 92 L46 92 L46 104 L55 106 Q56 112 50 112 L38 112 Z", "#E8D0A0", ink, 1.8);
            } else if (iId < 200) {
                symbol = PathE("M33 110 Q36 98 50 96 L57 91 L57 107 L50 102 Q40 102 36 111 Z", "#F2C14E", ink, 1.8) +
                         EllipseE(57, 99, 2.2, 8, "#FFE27A", ink, 1.4);
            } else {
                symbol = PathE("M45 90 L48 98 L56 99 L50 104 L52 112 L45 107.5 L38 112 L40 104 L34 99 L42 98 Z", kGold, ink, 1.4);
            }
            break;
    }
    if (iRelatedType < 0) {
        // No class to show: the motif fills the window.
        body += Group("translate(45 44) scale(2.6) translate(-45 -101)", symbol);
    }
    // The symbol needs no transform here, as its coordinates already lie on the badge. Coming
    // last, the badge covers the lower edge of the window.
    body += CircleE(45, 101, 13, pal.dark, edge, 2.0) + symbol;
    return Svg(kCardW, kCardH, 90, 120, defs, body);
}

std::string Tile(int iVariant) {
    // The variant alone sets the starting state, and the large factor keeps neighbouring variants
    // from starting close together. The product wraps at 32 bits. Positions are drawn from this
    // one sequence, so an added Next call moves whatever is placed after it.
    Rng rng{static_cast<uint32_t>(iVariant) * 2654435761u + 12345u};
    std::string defs = Linear("ground", "#7FA65A", "#6F9650");
    std::string body = RectE(0, 0, 100, 100, 0, "url(#ground)") + RectE(1, 1, 98, 98, 3, "none", "#3E5A2A\" stroke-opacity=\"0.35", 1.4);
    // Gives 3, 4 or 5 tufts: variant 4 has four. With the pebble and flower rules below, the mix
    // of counts repeats after 12 variants.
    const int tufts = 3 + iVariant % 3;
    for (int i = 0; i < tufts; ++i) {
        // Keeps the centre between 12 and 88, so the strokes, which reach at most 4 units to the
        // side, stay within the tile.
        const double x = 12 + rng.Next() * 76;
        const double y = 14 + rng.Next() * 72;
        body += PathE("M" + F(x - 3) + " " + F(y + 2) + " L" + F(x - 1) + " " + F(y - 3) + " M" + F(x) + " " + F(y + 2) + " L" +
                          F(x + 1) + " " + F(y - 4) + " M" + F(x + 3) + " " + F(y + 2) + " L" + F(x + 4) + " " + F(y - 2),
                      "none", "#557D3A\" stroke-opacity=\"0.8", 1.3);
    }
    const int pebbles = 1 + iVariant % 2;
    for (int i = 0; i < pebbles; ++i) {
        const double x = 14 + rng.Next() * 72;
        const double y = 14 + rng.Next() * 72;
        body += EllipseE(x, y, 2.4 + rng.Next() * 1.6, 1.6 + rng.Next(), "#B8B49A\" fill-opacity=\"0.75");
    }
    // Variants 0, 4, 8 and so on get a pair of small flowers, so most tiles stay plain.
    if (iVariant % 4 == 0) {
        const double x = 20 + rng.Next() * 60;
        const double y = 20 + rng.Next() * 60;
        body += CircleE(x, y, 1.6, "#F6F0C0") + CircleE(x + 3, y + 1, 1.3, "#F6F0C0");
    }
    return Svg(kCell, kCell, 100, 100, defs, body);
}

// A selectable cell gets a light wash with a bright frame, any other a dark veil with hatching.
// Both fills are partly transparent, so the tile below still shows through.
std::string TileMark(bool iSelectable) {
    std::string body;
    if (iSelectable) {
        body = RectE(4, 4, 92, 92, 10, "#FFF6B8\" fill-opacity=\"0.22", "#FFF2A0", 3.5) +
               RectE(9, 9, 82, 82, 7, "none", "#FFFFFF\" stroke-opacity=\"0.5", 1.5);
    } else {
        std::string hatch;
        // Each line rises from (k, 100) to (k + 100, 0). Starting at -100 covers the upper left
        // corner too, and k ends at 96, near the lower right one. All lines form a single path, so
        // where strokes meet they do not darken twice.
        for (int k = -100; k < 100; k += 14) {
            hatch += "M" + std::to_string(k) + " 100 L" + std::to_string(k + 100) + " 0 ";
        }
        // The hatch lines run across the full square, so the clip trims them to the rounded shape
        // of the veil. The frame is drawn after the clipped group and lies over the cut ends.
        body = RectE(2, 2, 96, 96, 8, "#1A1418\" fill-opacity=\"0.45") +
               "<clipPath id=\"c\"><rect x=\"2\" y=\"2\" width=\"96\" height=\"96\" rx=\"8\"/></clipPath>" +
               "<g clip-path=\"url(#c)\">" + PathE(hatch, "none", "#000000\" stroke-opacity=\"0.3", 4.0) + "</g>" +
               RectE(2, 2, 96, 96, 8, "none", "#A04040\" stroke-opacity=\"0.6", 2.0);
    }
    return Svg(kCell, kCell, 100, 100, "", body);
}

}  // namespace Art
