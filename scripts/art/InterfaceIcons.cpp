// Icons, timing badges and attack lights of the interface. Icons are drawn in a 100 x 100 box:
// a symbol in white or in its material's colour, outlined in ink thick enough to read at 44 px.

#include "ArtParts.h"
#include "InterfaceParts.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Art::Ui {
namespace {

// Outline width in the 100-unit box for an icon shown iPixels wide: about 1.6 px on screen.
double Stroke(int iPixels) { return std::max(2.2, 160.0 / iPixels); }

// Pixel size and drawing box are set apart, so one symbol can be drawn at many sizes: a 44 x 44
// icon over a 100 x 100 box scales by 0.44. Where the two differ in ratio, SVG keeps the
// proportions and centres the drawing, leaving the spare room transparent.
std::string Doc(int iW, int iH, double iBoxW, double iBoxH, const std::string& iBody) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(iW) + "\" height=\"" + std::to_string(iH) +
           "\" viewBox=\"0 0 " + N(iBoxW) + " " + N(iBoxH) + "\">\n" + iBody + "\n</svg>\n";
}

// ---- symbols (100 x 100, centred) ------------------------------------------------------------

std::string Skull(double s) {
    // Later pieces paint over earlier ones, so sockets, nose and teeth have to follow the bone.
    // The teeth are bare strokes: an empty fill comes out of Sty as none.
    return Path("M50 16 Q78 16 80 44 Q81 58 70 64 L70 78 Q60 84 50 84 Q40 84 30 78 L30 64 Q19 58 20 44 Q22 16 50 16 Z",
                Sty("#F4F0E6", kInk, s)) +
           Ellipse(38, 48, 8, 9, Sty(kInk)) + Ellipse(62, 48, 8, 9, Sty(kInk)) + Path("M50 58 L45 67 L55 67 Z", Sty(kInk)) +
           Path("M40 76 L40 84 M50 77 L50 85 M60 76 L60 84", Sty("", kInk, s * 0.8));
}

std::string Bolt(double s) {
    return Path("M58 8 L24 56 L46 56 L38 92 L76 40 L54 40 L64 8 Z", Sty("#FFF2A8", kInk, s));
}

// The fill is a parameter because the shield backs different marks: pale blue under the arrow of
// FanJi, green or red under the two wave icons.
std::string Shield(const std::string& iFill, double s) {
    return Path("M50 10 Q66 18 84 18 L84 46 Q84 76 50 92 Q16 76 16 46 L16 18 Q34 18 50 10 Z", Sty(iFill, kInk, s));
}

std::string Horn(double s) {
    // The gold bell goes on after the tube to cover its wide end. The sound arcs carry no ink, so
    // they show only against a dark ground.
    return Path("M18 64 Q48 66 70 34 L82 42 Q72 78 22 78 Z", Sty(kPaper, kInk, s)) +
           Ellipse(76, 38, 6, 9, Sty(kGold, kInk, s * 0.8)) + Path("M20 64 Q14 71 22 78", Sty("", kInk, s)) +
           Path("M84 18 Q92 24 92 32 M78 12 Q94 16 98 32", Sty("", "#FFFFFF", s * 0.9));
}

// Each point is an offset from iX, reaching from iX - 14 to iX + 28. The pair drawn at 30 and 58
// therefore spans 16 to 86 and stays inside the box.
std::string Slash(double iX, double s) {
    return Path("M" + N(iX - 14) + " 88 Q" + N(iX + 2) + " 48 " + N(iX + 28) + " 10 Q" + N(iX + 16) + " 52 " + N(iX + 4) + " 90 Z",
                Sty("#FFFFFF", kInk, s));
}

std::string House(double s) {
    // The chimney comes last so that its foot lies over the roof slope, which falls from about y
    // 29 to 39 between x 64 and 74.
    return Path("M14 50 L50 16 L86 50 L76 50 L76 86 L24 86 L24 50 Z", Sty("#FFFFFF", kInk, s)) +
           Rect(42, 60, 16, 26, 3, Sty(kGold, kInk, s * 0.8)) + Rect(64, 20, 10, 18, 1, Sty("#FFFFFF", kInk, s * 0.8));
}

std::string Flag(double s) {
    // The cloth starts at x 29, the pole's right edge (22 + 7). Its lower edge repeats the upper
    // wave 38 units down, so a change to one curve needs the same change in the other.
    return Rect(22, 10, 7, 82, 3, Sty("#8B5A2B", kInk, s)) +
           Path("M29 16 Q46 8 60 16 Q74 24 86 16 L86 54 Q74 62 60 54 Q46 46 29 54 Z", Sty("#FFFFFF", kInk, s));
}

std::string Screen(double s) {
    // The stand has no fill to give it body, hence the heavier s + 2 line. Its post starts at y
    // 74, the cabinet's lower edge (20 + 54).
    return Rect(12, 20, 76, 54, 8, Sty("#F4F0E6", kInk, s)) + Rect(20, 27, 60, 40, 4, Sty("#2A3448")) +
           Path("M43 36 L60 47 L43 58 Z", Sty("#7FE0A0", kInk, s * 0.6)) + Path("M38 84 L62 84 M50 74 L50 84", Sty("", kInk, s + 2));
}

std::string Trophy(double s) {
    // Cup, stem and base overlap by a unit (the cup ends at 64 and the stem starts at 63, the stem
    // ends at 75 and the base starts at 74), so no gap opens between them.
    return Path("M30 18 L70 18 L68 46 Q64 62 50 64 Q36 62 32 46 Z", Sty(kGold, kInk, s)) +
           Path("M31 26 Q14 26 18 40 Q22 50 34 50 M69 26 Q86 26 82 40 Q78 50 66 50", Sty("", kInk, s)) +
           Rect(44, 63, 12, 12, 2, Sty(kGoldDark, kInk, s * 0.8)) + Rect(32, 74, 36, 10, 3, Sty("#8B5A2B", kInk, s)) +
           Path("M42 26 Q40 40 46 52", Sty("", "#FFFFFF", s, 1, 0.6));
}

// The hanger is painted first: the tunic then hides much of its lower bar at y 44 and leaves the
// hook standing clear above the collar.
std::string Wardrobe(double s) {
    // A hanger over a tunic.
    return Path("M50 12 Q58 12 58 19 Q58 24 50 28", Sty("", kInk, s)) + Path("M50 28 L18 44 L82 44 Z", Sty("", "#FFFFFF", s)) +
           Path("M30 40 L42 34 Q50 42 58 34 L70 40 L82 54 L72 62 L68 56 L68 88 L32 88 L32 56 L28 62 L18 54 Z",
                Sty("#E6D6FF", kInk, s)) +
           Path("M50 44 L50 88", Sty("", "#8E5BC9", s)) + Circle(50, 56, 4, Sty(kGold, kInk, s * 0.6));
}

std::string Scroll(double s) {
    // The slanted pen follows the sheet and its written lines because it crosses the sheet's right
    // edge and must lie on top.
    return Path("M24 20 L72 20 Q80 20 80 28 L80 80 L32 80 Q24 80 24 72 Z", Sty(kPaper, kInk, s)) +
           Path("M20 20 Q12 20 12 28 Q12 34 24 34 L24 20", Sty("#E8D8B0", kInk, s)) +
           Path("M36 36 L66 36 M36 48 L66 48 M36 60 L56 60", Sty("", "#8B6A3A", s)) +
           Path("M60 86 L90 40 L96 44 L68 90 Z", Sty("#FFFFFF", kInk, s * 0.8)) + Path("M60 86 L58 94 L66 90", Sty("", kInk, s * 0.8));
}

// An outlined line takes two strokes along one path: ink at s + 8, then the colour at 8 on top,
// leaving s / 2 of ink on each side. The shackle ends at y 42 while the body starts at 40, so the
// body has to be drawn afterwards to hide the ends.
std::string Padlock(double s) {
    // The body in the frames' gold, wide enough to read in a slot's corner.
    return Path("M30 42 L30 30 Q30 10 50 10 Q70 10 70 30 L70 42", Sty("", kInk, s + 8)) +
           Path("M30 42 L30 30 Q30 10 50 10 Q70 10 70 30 L70 42", Sty("", "#C8D0DC", 8)) +
           Rect(12, 40, 76, 54, 9, Sty(kFrameGold, kInk, s)) + Circle(50, 60, 6.5, Sty(kInk)) + Rect(46.5, 60, 7, 16, 2, Sty(kInk)) +
           Path("M20 48 L80 48", Sty("", "#F4E6C0", s * 0.8, 1, 0.8));
}

std::string Footprint(double s) {
    // Two soles walking up, and a gold plus for the steps added.
    auto sole = [&](double iX, double iY) {
        // Only the start is absolute; the lower-case curves are relative, so one outline serves
        // both feet. Their steps add up to zero (12 - 6 - 12 + 0 + 6 across, 14 + 22 - 4 - 24 - 8
        // down), which brings the outline back to its start. Keep that sum when reshaping the
        // sole.
        return Path("M" + N(iX) + " " + N(iY) + " q12 -2 12 14 q0 16 -6 22 q-8 6 -12 -4 q-4 -14 0 -24 q2 -7 6 -8 Z",
                    Sty("#FFFFFF", kInk, s)) +
               Ellipse(iX + 3, iY + 47, 6, 5, Sty("#FFFFFF", kInk, s * 0.8));
    };
    // The left foot sits 24 units lower than the right, which gives the stride. Its heel ends at
    // 40 + 47 + 5 = 92, near the bottom of the box.
    return sole(24, 40) + sole(46, 16) + Path("M68 66 L92 66 M80 54 L80 78", Sty("", kInk, s + 8)) +
           Path("M68 66 L92 66 M80 54 L80 78", Sty("", kGold, 8));
}

std::string Bulb(double s) {
    return Path("M50 10 Q76 10 76 38 Q76 52 64 62 L62 72 L38 72 L36 62 Q24 52 24 38 Q24 10 50 10 Z", Sty("#FFE27A", kInk, s)) +
           Rect(38, 72, 24, 8, 2, Sty("#C8D0DC", kInk, s * 0.8)) + Rect(41, 80, 18, 8, 3, Sty("#9AA4B0", kInk, s * 0.8)) +
           Path("M36 34 Q38 22 48 20", Sty("", "#FFFFFF", s, 1, 0.8)) + Path("M42 58 Q46 44 50 54 Q54 44 58 58", Sty("", "#C08A20", s * 0.7));
}

// Walks 16 points round the centre, alternating between two radii, which gives a star of eight
// rays closed by Z.
std::string Burst(const std::string& iFill, double s) {
    std::string d;
    for (int i = 0; i < 16; ++i) {
        // Steps of 22.5 degrees. Taking off a quarter turn puts the first point straight up, since
        // y grows downwards in SVG: i = 0 gives (50, 10) and i = 4 gives (90, 50).
        const double a = i * 3.14159265358979 / 8 - 3.14159265358979 / 2;
        // Even points are tips and odd ones notches, so the point count must stay even or two tips
        // would meet where the path closes.
        const double r = i % 2 == 0 ? 40 : 18;
        d += (i == 0 ? "M" : " L") + N(50 + r * std::cos(a)) + " " + N(50 + r * std::sin(a));
    }
    return Path(d + " Z", Sty(iFill, kInk, s)) + Circle(50, 50, 9, Sty("#FFFFFF"));
}

std::string Tower(double s) {
    // The battlements' lower edge and the wall's top share y 34, so moving one means moving the
    // other.
    return Rect(34, 34, 32, 52, 2, Sty("#D8CFC0", kInk, s)) +
           Path("M30 34 L30 20 L38 20 L38 26 L46 26 L46 20 L54 20 L54 26 L62 26 L62 20 L70 20 L70 34 Z", Sty("#D8CFC0", kInk, s)) +
           Rect(44, 60, 12, 26, 6, Sty("#5A4030", kInk, s * 0.7)) + Sparkle(80, 22, 12, "#FFF2A8") + Sparkle(18, 52, 8, "#FFF2A8");
}

std::string Bars(double s) {
    // Each bar's y and height add up to 84 (56 + 28, 38 + 46, 20 + 64), which stands them on one
    // floor. The ink base line at 86 goes over their feet.
    return Rect(18, 56, 16, 28, 2, Sty("#FFFFFF", kInk, s)) + Rect(42, 38, 16, 46, 2, Sty("#FFFFFF", kInk, s)) +
           Rect(66, 20, 16, 64, 2, Sty("#FFE27A", kInk, s)) + Path("M12 86 L88 86", Sty("", kInk, s + 1));
}

std::string Cards(double s) {
    // One card is turned both ways about (50, 80), a point below its foot, so the copies spread
    // like a held hand. The upright card follows to cover where they cross.
    const std::string card = Rect(36, 20, 30, 44, 5, Sty("#E6D6FF", kInk, s));
    return Group("rotate(-22 50 80)", card) + Group("rotate(22 50 80)", card) +
           Rect(35, 16, 30, 46, 5, Sty("#FFFFFF", kInk, s)) + Sparkle(50, 39, 11, kGold);
}

std::string MapGlass(double s) {
    // The handle starts at (72, 62), about 14 units from the lens centre at (62, 52), which is the
    // lens radius. Moving or resizing the lens means moving that point too.
    return Path("M14 24 L36 16 L60 24 L84 16 L84 72 L60 80 L36 72 L14 80 Z", Sty(kPaper, kInk, s)) +
           Path("M36 16 L36 72 M60 24 L60 80", Sty("", "#B89A6A", s * 0.8)) + Path("M22 60 Q34 40 46 52", Sty("", "#C0392B", s * 0.8)) +
           Circle(62, 52, 14, Sty("#BFE4FF", kInk, s)) + Path("M72 62 L88 80", Sty("", kInk, s + 6)) +
           Path("M56 46 Q60 42 66 44", Sty("", "#FFFFFF", s * 0.8));
}

std::string Check(double s) {
    // The path is open and must stay unfilled, or SVG would fill it as a triangle. Ink at s + 10
    // under gold at 10 makes the outline.
    return Path("M22 52 L42 72 L78 30", Sty("", kInk, s + 10)) + Path("M22 52 L42 72 L78 30", Sty("", "#FFE27A", 10));
}

std::string CrossedBlades(double s) {
    // Drawn upright and centred on x 50, then turned by 40 degrees each way about the box centre,
    // so the pair comes out mirrored.
    const std::string blade = Path("M48 78 L48 22 L50 14 L52 22 L52 78 Z", Sty("#FFFFFF", kInk, s)) +
                              Rect(40, 70, 20, 6, 2, Sty(kGold, kInk, s * 0.8));
    return Group("rotate(40 50 50)", blade) + Group("rotate(-40 50 50)", blade);
}

std::string Coins(double s) {
    std::string out;
    for (int i = 0; i < 3; ++i) {
        // The stack is built from the bottom up, at y 72, 58 and 44, so each coin covers the top
        // of the one below. The darker ellipse 4 units lower shows as the coin's edge.
        const double y = 72 - i * 14;
        out += Ellipse(46, y + 4, 28, 10, Sty("#B07A1E", kInk, s)) + Ellipse(46, y, 28, 10, Sty(kGold, kInk, s));
    }
    out += Circle(72, 34, 18, Sty("#F6C667", kInk, s)) + Circle(72, 34, 11, Sty("", "#B07A1E", s * 0.8)) +
           Sparkle(30, 24, 9, "#FFFFFF");
    return out;
}

std::string Logs(double s) {
    // The corner radius of 11 is half the height of 22, giving round ends. The pale cut face is
    // centred on x 80, where the bar stops (14 + 66), and so has to be painted after it.
    auto log = [&](double y) {
        return Rect(14, y - 11, 66, 22, 11, Sty("#9A6232", kInk, s)) + Ellipse(80, y, 9, 11, Sty("#E8C48A", kInk, s)) +
               Ellipse(80, y, 4, 5, Sty("", "#9A6232", s * 0.6)) + Path("M26 " + N(y - 3) + " L52 " + N(y - 3), Sty("", "#6A3E1A", s * 0.7));
    };
    return log(66) + log(40) + Path("M36 30 Q34 16 44 12 Q44 22 52 24 Z", Sty("#5E9E3A", kInk, s * 0.8));
}

std::string Ingot(double s) {
    // The nearer bar comes after the back one and its top face, and overlaps the lower part of
    // them.
    return Path("M16 64 L28 40 L72 40 L84 64 Z", Sty("#8FA8C4", kInk, s)) + Path("M28 40 L72 40 L66 30 L34 30 Z", Sty("#C8D8EA", kInk, s)) +
           Path("M22 78 L34 56 L80 56 L90 78 Z", Sty("#6C8FB0", kInk, s)) + Path("M36 60 L76 60", Sty("", "#FFFFFF", s * 0.8, 1, 0.7));
}

// Covers just the three names that Icon tests before calling; another name gives an empty symbol,
// which would leave a bare medallion.
std::string Symbol(const std::string& iName, double s) {
    if (iName == "Atk") return Sword("#FFFFFF", kGold, s);
    if (iName == "HP") return Heart("#FFFFFF", s);
    if (iName == "Spd") return Wing("#FFFFFF", s);
    return "";
}

// A medallion icon: its colour and the symbol on it.
struct Badge {
    std::string main, light, rim;
    bool gilt;
};

// Scales about the box centre instead of the origin, so the symbol stays in the middle of the
// disc. At 0.78 a point at y 10 lands on 50 + 0.78 * (10 - 50) = 18.8. Outlines inside the symbol
// shrink by the same factor.
std::string OnMedallion(const Badge& iBadge, const std::string& iSymbol, double iScale) {
    return Medallion(iBadge.main, iBadge.light, iBadge.rim, iBadge.gilt) +
           Group("translate(50 50) scale(" + N(iScale) + ") translate(-50 -50)", iSymbol);
}

}  // namespace

// Picks a drawing by exact name and returns a complete SVG document. Most branches only fill body
// and share the square 100 x 100 box at the end; those needing another box return on their own. A
// new name needs its own branch, as the last one yields an empty string.
std::string Icon(const std::string& iName, int iW, int iH) {
    // The shorter side decides, because it limits the scale of the square box: a 96 x 44 icon is
    // drawn at 0.44 and gets 160 / 44 = 3.64 units of outline.
    const double s = Stroke(std::min(iW, iH));
    const Badge red{"#A8302A", "#E0604A", "#5A1A16", false};
    const Badge green{"#2E7A4E", "#5CB87A", "#163C26", false};
    const Badge blue{"#2A62A8", "#5A9AE0", "#14305A", false};
    const Badge slate{"#465468", "#7A8CA6", "#222A36", false};
    const Badge violet{"#5E3F96", "#9A72D6", "#2C1A4A", true};
    const Badge brown{"#7A5230", "#B88A52", "#3A2412", false};
    std::string body;
    // The outer test has already narrowed the name to three, so the last arm of the choice below
    // can only mean Spd.
    if (iName == "Atk" || iName == "HP" || iName == "Spd") {
        const Badge& b = iName == "Atk" ? red : iName == "HP" ? green : blue;
        body = OnMedallion(b, Symbol(iName, s), 0.78);
    } else if (iName == "RestStep") {
        body = OnMedallion(blue, Footprint(s), 0.8);
    } else if (iName == "Gold") {
        body = Coins(s);
    } else if (iName == "Wood") {
        body = Logs(s);
    } else if (iName == "Iron") {
        body = Ingot(s);
    } else if (iName == "Old_Gold" || iName == "Old_Wood" || iName == "Old_Iron") {
        // Cost icons are wide and tiny: the material alone, centred at the box's height.
        const std::string kind = iName.substr(4);
        // The box here is 160 wide and 100 high, so when the icon is at least 1.6 times as wide as
        // high, its height sets the scale. At 20 px high the outline is 160 / 20 = 8 units.
        const double so = Stroke(iH);
        const std::string glyph = kind == "Gold" ? Coins(so) : kind == "Wood" ? Logs(so) : Ingot(so);
        // A shift of 30 centres the 100-unit glyph in the 160-unit box: (160 - 100) / 2.
        return Doc(iW, iH, 160, 100, Group("translate(30 0)", glyph));
    } else if (iName == "Retry") {
        body = TurnArrow(true, "#FFFFFF", s) + Path("M44 40 L62 52 L44 64 Z", Sty(kGold, kInk, s * 0.8));
    } else if (iName == "Reset") {
        body = TurnArrow(false, "#FFFFFF", s) + Circle(50, 52, 9, Sty(kGold, kInk, s * 0.8));
    } else if (iName == "Menu") {
        body = House(s);
    } else if (iName == "AdRetry") {
        body = Screen(s);
    } else if (iName == "GiveUp") {
        body = Flag(s);
    } else if (iName == "Skin") {
        body = OnMedallion(violet, Wardrobe(s), 0.72);
    } else if (iName == "Career") {
        // Borrows the blue badge's colours but switches the gold ring on, leaving the shared badge
        // plain for the other icons.
        body = OnMedallion(Badge{blue.main, blue.light, blue.rim, true}, Trophy(s), 0.72);
    } else if (iName == "Setting") {
        body = OnMedallion(Badge{slate.main, slate.light, slate.rim, true}, Gear(50, 50, 38, "#E4E8EE", s), 0.72);
    } else if (iName == "AboutUs") {
        body = OnMedallion(Badge{green.main, green.light, green.rim, true}, Scroll(s), 0.7);
    } else if (iName == "BtnEffect") {
        body = OnMedallion(violet, Cards(s), 0.78);
    } else if (iName == "BtnSetting") {
        body = OnMedallion(slate, Gear(50, 50, 38, "#E4E8EE", s), 0.72);
    } else if (iName == "BtnDamage") {
        body = OnMedallion(red, Bars(s), 0.72);
    } else if (iName == "StageInfo") {
        body = OnMedallion(blue, MapGlass(s), 0.74);
    } else if (iName == "Tips") {
        body = Bulb(s);
    } else if (iName == "Skill") {
        body = OnMedallion(violet, Burst("#FFE27A", s), 0.8);
    } else if (iName == "BldEft") {
        body = OnMedallion(brown, Tower(s), 0.74);
    } else if (iName == "SkinLock") {
        body = Padlock(s);
    } else if (iName == "WaveIcon" || iName == "WaveClear") {
        const bool clear = iName == "WaveClear";
        // Three layers: the shield, a translucent white half that lights its right side, then the
        // mark shrunk to 0.62 about the centre so that it clears the rim.
        body = Shield(clear ? "#3F9A5A" : "#B8503C", s) +
               Path("M50 18 Q63 24 76 24 L76 46 Q76 70 50 83", Sty("", "#FFFFFF", s * 0.8, 1, 0.35)) +
               Group("translate(50 50) scale(0.62) translate(-50 -50)", clear ? Check(s) : CrossedBlades(s));
    } else if (iName == "NoBuild") {
        // An empty plot: a worn stone pad, its outline dashed, a faint hammer where a building goes.
        body = Rect(8, 8, 84, 84, 12, Sty("#3A3A40", "", 0, 0.55)) +
               Rect(8, 8, 84, 84, 12, Sty("", "#E8DCC0", 3) + " stroke-dasharray=\"10 7\"") +
               Group("rotate(-30 50 50)", Rect(46, 34, 8, 44, 3, Sty("#E8DCC0")) + Rect(32, 22, 36, 16, 4, Sty("#E8DCC0")), 0.5) +
               Path("M44 50 L56 50 M50 44 L50 56", Sty("", "#FFFFFF", 3, 1, 0.6));
    } else if (iName == "CharaTypeBG_1" || iName == "CharaTypeBG_2") {
        const bool unique = iName == "CharaTypeBG_1";
        // The border is centred on the rectangle's edge, so with the edge at 4 and a width of 5 it
        // reaches out to 1.5 and is not cut off by the box.
        body = "<defs>" + Radial("ct", unique ? "#8A62C8" : "#5A6A80", unique ? "#3A2460" : "#2A3444") + "</defs>" +
               Rect(4, 4, 92, 92, 16, Sty("url(#ct)", unique ? kGold : "#9AAAC0", 5)) +
               Rect(12, 12, 76, 76, 10, Sty("", "#FFFFFF", 2, 1, 0.25));
    } else if (iName == "RankUp") {
        // A short badge: a dark pill with gold chevrons pointing up.
        body = Rect(3, 3, 94, 44, 22, Sty("#2E5A36", kInk, 3)) + Rect(7, 7, 86, 36, 18, Sty("", kGold, 2)) +
               Path("M34 34 L50 18 L66 34", Sty("", kInk, 11)) + Path("M34 34 L50 18 L66 34", Sty("", kGold, 6.5)) +
               Sparkle(20, 25, 7, "#FFF2A8") + Sparkle(80, 25, 7, "#FFF2A8");
        // Returns here because the pill is drawn in a 100 x 50 box; falling through to the square
        // box would leave its lower half empty.
        return Doc(iW, iH, 100, 50, body);
    } else {
        return "";
    }
    return Doc(iW, iH, 100, 100, body);
}

// The style table decides which names exist, and an unknown one gives an empty string. The symbol
// chain ends in a plain else that stands for ZhanHou, so a name added to the table without its own
// branch would be drawn with a horn.
std::string TimingBadge(const std::string& iName) {
    struct Style {
        std::string main, dark;
    };
    // Built once, on the first call, and kept for the program's life, so the reference taken from
    // it below stays valid.
    static const std::map<std::string, Style> kStyles = {
        {"WangYu", {"#5B4A7A", "#2C2240"}},  {"XianShou", {"#D9A21E", "#6A4A08"}}, {"ZhanSha", {"#B83A2E", "#561410"}},
        {"FanJi", {"#2F6FB0", "#14305A"}},   {"LianJi", {"#D8662A", "#662A0C"}},   {"ZhanHou", {"#3F8F52", "#163C20"}},
    };
    const auto found = kStyles.find(iName);
    if (found == kStyles.end()) {
        return "";
    }
    const Style& st = found->second;
    // Outline in the symbol's own 100-unit box. The later scale of 0.56 brings it down to 2.24
    // units, close to the 2.5 and 3 used on the ribbon.
    const double s = 4.0;
    std::string symbol;
    if (iName == "WangYu") {
        // The last breath: a skull.
        symbol = Skull(s);
    } else if (iName == "XianShou") {
        // First to move: a bolt.
        symbol = Bolt(s);
    } else if (iName == "ZhanSha") {
        // The finishing blow: a blade driven down through a drop.
        symbol = Path("M18 90 L10 82 L22 70 L30 78 Z", Sty("#8B5A2B", kInk, s)) + Path("M12 64 L36 88", Sty("", kInk, s + 7)) +
                 Path("M12 64 L36 88", Sty("", kGold, 7)) + Path("M28 72 L78 10 L92 8 L90 22 L28 76 Z", Sty("#FFFFFF", kInk, s)) +
                 Path("M68 54 Q58 70 68 80 Q78 70 68 54 Z", Sty("#FF5A4A", kInk, s * 0.8));
    } else if (iName == "FanJi") {
        // Striking back: a shield with an arrow turned back.
        symbol = Shield("#D8E6FA", s) + Path("M66 40 Q66 26 50 26 Q34 26 34 44 Q34 60 52 62", Sty("", kInk, s + 6)) +
                 Path("M66 40 Q66 26 50 26 Q34 26 34 44 Q34 60 52 62", Sty("", "#F2C14E", 6)) +
                 Path("M50 52 L62 62 L50 72 Z", Sty(kGold, kInk, s * 0.7));
    } else if (iName == "LianJi") {
        // Two strikes in a row.
        symbol = Slash(30, s) + Slash(58, s);
    } else {
        // The battle cry: a horn sounding.
        symbol = Horn(s);
    }
    std::string body = "<defs>" + LinearV("tb", st.main, st.dark) + "</defs>";
    // Ribbon tails behind a plaque, the symbol in the middle.
    body += Path("M4 14 L30 14 L30 50 L4 50 L14 32 Z", Sty(st.dark, kInk, 2.5)) +
            Path("M146 14 L120 14 L120 50 L146 50 L136 32 Z", Sty(st.dark, kInk, 2.5));
    // The plaque spans x 20 to 130 and hides the tails' inner ends at 30 and 120, so it must come
    // after them.
    body += Rect(20, 6, 110, 48, 14, Sty("url(#tb)", kInk, 3)) + Rect(25, 10, 100, 40, 10, Sty("", kGold, 1.8, 1, 0.85));
    // Scaled to 56 units and moved by (47, 2), the symbol's centre falls on (47 + 28, 2 + 28) =
    // (75, 30), the middle of the badge. A new scale needs a new shift.
    body += Group("translate(47 2) scale(0.56)", symbol);
    return Doc(150, 60, 150, 60, body);
}

// Layers horizontal streaks that point right. The camp gives the colours and the type the shape,
// and the three gradients are defined once for all shapes to share by id.
std::string AttackLight(int iCamp, int iType) {
    const Palette pal = CampPalette(iCamp);
    // The remainder of a negative number is negative or zero in C++, so 5 is added and the
    // remainder taken again. Type 7 gives 2, type 5 gives 0 and type -1 gives 4, so any value
    // lands on one of the five shapes.
    const int kind = ((iType % 5) + 5) % 5;
    // Gradient offsets run over each shape's own bounding box, not the canvas, so a shorter streak
    // still fades from clear at its tail to white at its tip.
    std::string defs = LinearH("lt", Stop(0, pal.main, 0) + Stop(0.45, pal.main, 0.85) + Stop(0.8, pal.light) + Stop(1, "#FFFFFF"));
    defs += LinearH("lc", Stop(0, "#FFFFFF", 0) + Stop(0.6, "#FFFFFF", 0.9) + Stop(1, "#FFFFFF"));
    defs += LinearH("lg", Stop(0, pal.light, 0) + Stop(0.7, pal.light, 0.3) + Stop(1, pal.accent, 0.6));
    std::string body = "<defs>" + defs + "</defs>";
    // Every light: a soft glow in the camp's accent, a body fading to the left, a white core.
    auto streak = [](double iY, double iHalf, double iHeadX) {
        // The outline leaves a point at x 6, swells to its full half height 18 units before the
        // head, then rounds off at iHeadX. The lower half mirrors the upper. With (36, 30, 214) it
        // covers y 6 to 66, inside the 72-unit canvas.
        return "M6 " + N(iY) + " Q" + N(iHeadX * 0.55) + " " + N(iY - iHalf * 0.7) + " " + N(iHeadX - 18) + " " + N(iY - iHalf) +
               " Q" + N(iHeadX) + " " + N(iY - iHalf * 0.8) + " " + N(iHeadX) + " " + N(iY) + " Q" + N(iHeadX) + " " +
               N(iY + iHalf * 0.8) + " " + N(iHeadX - 18) + " " + N(iY + iHalf) + " Q" + N(iHeadX * 0.55) + " " +
               N(iY + iHalf * 0.7) + " 6 " + N(iY) + " Z";
    };
    switch (kind) {
        case 1:  // a broad wave
            body += Path(streak(36, 30, 214), Sty("url(#lg)"));
            body += Path(streak(36, 22, 210), Sty("url(#lt)", pal.line, 1.5, 1, 0.4));
            body += Path(streak(36, 10, 206), Sty("url(#lc)"));
            break;
        case 2:  // a needle with a head
            body += Path(streak(36, 16, 204), Sty("url(#lg)"));
            body += Path(streak(36, 9, 196), Sty("url(#lt)"));
            // The head goes between the body and the core, so the white core runs on over it up to
            // x 196.
            body += Path("M176 22 L216 36 L176 50 L186 36 Z", Sty(pal.light, pal.line, 2)) + Path(streak(36, 4, 196), Sty("url(#lc)"));
            break;
        case 3:  // twin streaks meeting at the tip
            body += Path(streak(36, 26, 214), Sty("url(#lg)"));
            // Both streaks are drawn level and then turned about the tip at (214, 36), so they
            // meet there and part towards the tail. Five degrees over 208 units moves the tail
            // ends about 18 units off the centre line, one down and one up.
            body += Group("rotate(-5 214 36)", Path(streak(36, 11, 212), Sty("url(#lt)")) + Path(streak(36, 5, 208), Sty("url(#lc)")));
            body += Group("rotate(5 214 36)", Path(streak(36, 11, 212), Sty("url(#lt)")) + Path(streak(36, 5, 208), Sty("url(#lc)")));
            break;
        case 4:  // a trail of sparks
            body += Path(streak(36, 24, 212), Sty("url(#lg)"));
            body += Path(streak(36, 15, 208), Sty("url(#lt)")) + Path(streak(36, 6, 204), Sty("url(#lc)"));
            body += Sparkle(70, 18, 7, pal.accent) + Sparkle(110, 56, 8, pal.accent) + Sparkle(150, 14, 9, "#FFFFFF") +
                    Sparkle(40, 50, 5, pal.accent);
            break;
        default:  // a cut: the streak with a crescent at its head
            body += Path(streak(36, 26, 214), Sty("url(#lg)"));
            body += Path(streak(36, 16, 210), Sty("url(#lt)")) + Path(streak(36, 6, 206), Sty("url(#lc)"));
            // Two curves share the same end points but bend by different amounts. At mid height
            // the outer one reaches x 197 and the inner one 186, leaving a crescent 11 units
            // thick. The zero width makes Sty leave out the stroke.
            body += Path("M172 6 Q222 36 172 66 Q200 36 172 6 Z", Sty(pal.light, "", 0, 0.9));
            break;
    }
    return Doc(220, 72, 220, 72, body);
}

}  // namespace Art::Ui
