// Speakers' portraits, the player card's heads and the role-playing avatars.
//
// A portrait is a bust drawn in a 200 x 300 box: a big head as on the pieces, the camp's colours
// on the clothes, and one thing that tells the person at a glance (a helm, a hood, a witch's hat,
// a scythe, a lute). Champions who lead enemy waves wear the wave leaders' crimson, the two camps'
// commanders the bosses' black and ember, as their pieces do.

#include "ArtParts.h"
#include "SceneryParts.h"

#include <map>

namespace Art::Scene {
namespace {

enum class Garb { Plate, Leather, Robe };
// Long, Ponytail and Braid have a part behind the head in HairBack. Long and Swept have their own
// fringe in HairFront, Short, Ponytail and Braid share the default one, and Bald draws nothing in
// either.
enum class Hair { Short, Long, Ponytail, Braid, Bald, Swept };
// The hat also decides what is left out: Hood, Mitre, Veil and SkullHelm hide the ears, while
// Helm, Hood, Mitre and SkullHelm suppress the fringe. A new hat needs a decision in Face,
// HairFront, Rim and VeilBack as well as its drawing in Headgear.
enum class Hat { None, Helm, Hood, WitchHat, Mitre, Veil, SkullHelm, Circlet };
// Each thing is drawn on one side of the body: Shield, Lantern and Lyre by HeldFront, the others
// by HeldBehind. The function that does not handle a value returns an empty string for it.
enum class Held { None, Sword, Bow, Shield, Staff, Scythe, Lantern, Lyre, Banner };
// Chooses brows and mouth in Face. Singing also replaces the open eyes, whatever glowEyes says.
enum class Mood { Kind, Stern, Sinister, Calm, Singing, Proud };

// The whole description of one person. The drawing functions below only read it, so a look is
// filled in completely first and then handed to Defs and Bust.
struct Look {
    int camp = 1;  // 1 the Rose, 2 the Veil: the halo and the emblem
    // Its line colour outlines the parts of the bust, and its accent lights the staff and the
    // lantern. The halo and the rim light take their colours from the camp's own palette instead.
    Palette pal;   // clothes
    std::string skin = "#F4CDA6";
    std::string hair = "#6B4423";
    std::string iris = "#3A5A8C";
    // Also dyes the helm's plume, the witch hat's round pin and the banner's cloth. Plume and pin
    // fall back to the accent when it is empty.
    std::string cape;    // empty: none
    // Read for Garb::Plate only.
    std::string tabard;  // over the breastplate; empty: bare steel
    Garb garb = Garb::Plate;
    Hair hairStyle = Hair::Short;
    Hat hat = Hat::None;
    Held held = Held::None;
    Mood mood = Mood::Kind;
    bool female = false;
    bool beard = false;
    std::string beardColor = "#6B4423";
    // Swaps white, pupil and lashes for a coloured iris inside a soft glow.
    bool glowEyes = false;
    bool fangs = false;
    bool scar = false;
    bool gaunt = false;
};

const std::string kGold = "#F2C14E";
const std::string kInk = "#1E1A24";

// Outlines shared by a part and the rim light behind it.
const char* const kTorso = "M22 302 Q24 234 62 214 Q100 204 138 214 Q176 234 178 302 Z";
// Wider than the torso, 16 to 184 against 22 to 178, so a cape shows on both sides of the
// shoulders.
const char* const kCape = "M16 300 Q22 236 50 206 Q100 190 150 206 Q178 236 184 300 Z";
// Shared by the hood and the mitre, both in VeilBack and in Rim.
const char* const kHoodBack = "M40 160 Q36 80 100 70 Q164 80 160 160 L150 210 L50 210 Z";
const char* const kVeilBack = "M44 140 Q40 76 100 72 Q160 76 156 140 L172 250 Q140 236 132 200 L68 200 Q60 236 28 250 Z";
const char* const kMitre = "M62 104 L66 40 L84 58 L100 8 L116 58 L134 40 L138 104 Q100 92 62 104 Z";
const char* const kWitchCone = "M60 100 Q74 70 96 20 Q104 2 134 6 Q116 16 114 36 L140 100 Z";

// The starting point of every look. Camp 2 swaps plate for a robe and gets paler skin and green
// eyes; for camp 1 the defaults of Look stand. Callers then overwrite what makes the person
// different.
Look Base(int iCamp) {
    Look l;
    l.camp = iCamp;
    l.pal = CampPalette(iCamp);
    if (iCamp == 2) {
        l.garb = Garb::Robe;
        l.skin = "#E9D3C0";
        l.iris = "#2F9E74";
    }
    return l;
}

// The people of the story, as the chats describe them.
std::map<std::string, Look> Cast() {
    // The keys are the exact speaker names LookOf searches for, letter case included. A name that
    // does not match one is drawn by Stranger instead of failing.
    std::map<std::string, Look> cast;
    // These two palettes lend colours only. The camp field stays 1 or 2, so halo, rim and emblem
    // still show whose side the person is on.
    const Palette crimson = CampPalette(4);
    const Palette ember = CampPalette(5);
    {  // the Rose's second: steady, loyal, bare-headed in blue steel
        Look l = Base(1);
        l.hairStyle = Hair::Short;
        l.hair = "#5A3418";
        l.iris = "#6A4A2A";
        l.held = Held::Sword;
        l.cape = l.pal.dark;
        l.tabard = l.pal.main;
        cast["Aldric"] = l;
    }
    {  // captain of the scouts: leather, a ponytail and a bow
        Look l = Base(1);
        l.garb = Garb::Leather;
        // For leather, main fills the torso while light colours the collar and the strap across
        // the chest.
        l.pal.main = "#4F6FA8";
        l.pal.light = "#B88A5A";
        l.female = true;
        l.hairStyle = Hair::Ponytail;
        l.hair = "#B5502A";
        l.iris = "#3C7A4A";
        l.held = Held::Bow;
        l.cape = "#2E5B3A";
        cast["Maelis"] = l;
    }
    {  // the High Marshal: the boss's black steel, grey beard, the Rose's banner
        Look l = Base(1);
        // The whole palette is replaced first and single colours are changed afterwards; the other
        // way round the lighter tone would be lost.
        l.pal = ember;
        l.pal.light = "#A89AAE";
        l.hairStyle = Hair::Short;
        l.hair = "#9A9AA2";
        l.beard = true;
        l.beardColor = "#B4B4BA";
        l.mood = Mood::Stern;
        l.scar = true;
        l.held = Held::Banner;
        // HeldBehind cuts the banner from this colour too, so cape and cloth match.
        l.cape = "#8E1F2C";
        l.iris = "#5A4A3A";
        cast["Corvane"] = l;
    }
    {  // the Rose's first blade: proud, golden-haired, a leader's crimson
        Look l = Base(1);
        l.hairStyle = Hair::Swept;
        l.hair = "#E0B048";
        l.mood = Mood::Proud;
        l.held = Held::Sword;
        l.cape = crimson.main;
        l.tabard = crimson.main;
        l.iris = "#4A7AB8";
        cast["Gareth"] = l;
    }
    {  // the Rose's shield: a helm, a braid and a great shield
        Look l = Base(1);
        l.female = true;
        l.hairStyle = Hair::Braid;
        l.hair = "#E8C87A";
        // The helm suppresses the fringe, so the braid from HairBack is the hair that shows.
        l.hat = Hat::Helm;
        l.held = Held::Shield;
        l.mood = Mood::Stern;
        l.cape = crimson.main;
        cast["Ysolde"] = l;
    }
    {  // the Rose's hawk: a marksman's hood, stubble, a bow
        Look l = Base(1);
        l.garb = Garb::Leather;
        l.pal.main = "#5A6E8A";
        l.pal.light = "#A87A4A";
        l.hat = Hat::Hood;
        l.hair = "#4A3020";
        l.beard = true;
        l.beardColor = "#4A3020";
        l.mood = Mood::Sinister;
        l.held = Held::Bow;
        l.cape = crimson.main;
        cast["Bram"] = l;
    }
    {  // the Prophet's voice: silver hair under a veil, a jade gem, calm
        Look l = Base(2);
        l.female = true;
        l.hairStyle = Hair::Long;
        l.hair = "#E4E0EE";
        l.hat = Hat::Veil;
        l.mood = Mood::Calm;
        l.held = Held::Staff;
        cast["Seraphine"] = l;
    }
    {  // warden of the crypts: a deep hood, a gaunt face and a jade lantern
        Look l = Base(2);
        l.hat = Hat::Hood;
        l.skin = "#D8CCC4";
        l.gaunt = true;
        // The glow takes its colour from iris, here the green that Base gives camp 2.
        l.glowEyes = true;
        l.mood = Mood::Stern;
        l.held = Held::Lantern;
        cast["Morrow"] = l;
    }
    {  // the Pale Prophet: pale, a tall black mitre, ember eyes
        Look l = Base(2);
        l.pal = ember;
        l.pal.main = "#3A2E40";
        l.skin = "#E4E0DA";
        l.hat = Hat::Mitre;
        l.gaunt = true;
        l.glowEyes = true;
        // Feeds the eyeglow gradient, which lights both the eyes and the jewel on the mitre.
        l.iris = ember.accent;
        l.mood = Mood::Sinister;
        l.held = Held::Staff;
        l.cape = "#120E16";
        cast["Vhalzar"] = l;
    }
    {  // the witch in black lace
        Look l = Base(2);
        // Main fills the robe and the hat alike, so both darken together.
        l.pal.main = "#2A2030";
        l.pal.dark = "#140E18";
        l.female = true;
        l.hairStyle = Hair::Long;
        l.hair = "#6A3AA8";
        l.hat = Hat::WitchHat;
        l.mood = Mood::Sinister;
        l.cape = crimson.main;
        cast["Morwen"] = l;
    }
    {  // the reaper: a horned skull helm, grey skin, a scythe
        Look l = Base(2);
        // Replaces the robe that Base gives camp 2. With no tabard set, the breastplate stays bare
        // in the light colour.
        l.garb = Garb::Plate;
        l.pal.main = "#4A3A5A";
        l.pal.light = "#9A8AA8";
        l.skin = "#A8B4A0";
        l.hat = Hat::SkullHelm;
        l.fangs = true;
        l.glowEyes = true;
        l.iris = crimson.accent;
        l.mood = Mood::Sinister;
        l.held = Held::Scythe;
        l.cape = crimson.main;
        cast["Othrak"] = l;
    }
    {  // the singing sister: a nun's veil, closed eyes, a lyre
        Look l = Base(2);
        l.female = true;
        l.hairStyle = Hair::Long;
        l.hair = "#2A1A3A";
        l.hat = Hat::Veil;
        // Closes the eyes and opens the mouth, so the iris colour is not drawn.
        l.mood = Mood::Singing;
        l.held = Held::Lyre;
        l.cape = crimson.main;
        cast["Vesna"] = l;
    }
    return cast;
}

// Someone the story adds later: a traveller of either camp, always the same for the same name.
Look Stranger(const std::string& iName) {
    // Each trait reads the same hash at another shift. For h = 712: even, so camp 1; 712 >> 3 is
    // 89 and 89 % 5 is 4, the last hair colour; 712 >> 6 is 11, odd, so female with long hair; 712
    // >> 7 is 5 and 5 % 3 is 2, so no hat; 712 >> 9 is 1, so something is held, a sword for camp
    // 1. Changing a shift, the colour list or Hash gives existing strangers new looks.
    const uint32_t h = Hash(iName);
    Look l = Base(h % 2 == 0 ? 1 : 2);
    static const char* kHair[] = {"#3A2A1A", "#7A4A26", "#C8A060", "#2A2A30", "#A04A2A"};
    l.hair = kHair[(h >> 3) % 5];
    l.female = (h >> 6) % 2 == 1;
    l.hairStyle = l.female ? Hair::Long : Hair::Short;
    l.hat = (h >> 7) % 3 == 0 ? Hat::Hood : Hat::None;
    // Depends on l.camp, which Base has already set.
    l.held = (h >> 9) % 2 == 0 ? Held::None : (l.camp == 1 ? Held::Sword : Held::Staff);
    return l;
}

// ---- parts, back to front --------------------------------------------------------------------

std::string Backlight() { return CircleE(100, 150, 98, "url(#halo)"); }

// A light edge around the silhouette, so dark clothes stay apart from a dark screen.
std::string Rim(const Look& iL) {
    // Taken from the camp's palette and not from the look's own, so someone in borrowed dark
    // colours still gets the camp's light.
    const std::string light = StrokeA(CampPalette(iL.camp).light, 0.5);
    // The cape covers the torso's outline, so one of the two is enough. The stroke reaches 4 units
    // outside the path and the part drawn over it later reaches 1.5 with its own outline, which
    // leaves about 2.5 units of light.
    std::string out = PathE(iL.cape.empty() ? kTorso : kCape, "none", light, 8);
    if (iL.hat == Hat::Veil) {
        // The outlines here must be the ones VeilBack and Headgear draw, or the light comes loose
        // from the shape.
        out += PathE(kVeilBack, "none", light, 7);
    } else if (iL.hat == Hat::Hood || iL.hat == Hat::Mitre) {
        out += PathE(kHoodBack, "none", light, 7);
    }
    if (iL.hat == Hat::Mitre) {
        out += PathE(kMitre, "none", light, 7);
    } else if (iL.hat == Hat::WitchHat) {
        // The brim repeats the ellipse of Headgear's witch hat; move or resize both together.
        out += PathE(kWitchCone, "none", light, 7) + EllipseE(100, 102, 70, 13, "none", light, 7);
    }
    return out;
}

std::string CapeBack(const Look& iL) {
    // Without this return, an empty colour would still draw the cape's outline.
    if (iL.cape.empty()) {
        return "";
    }
    return PathE(kCape, iL.cape, iL.pal.line, 3);
}

// Things carried behind the body. Bust draws the torso later, so shafts and blades can simply run
// down behind the shoulder.
std::string HeldBehind(const Look& iL) {
    const std::string wood = "#8B5A2B";
    const std::string& line = iL.pal.line;
    switch (iL.held) {
        case Held::Sword:
            // The blade has no hilt: it stops at 236, where the plate shoulder from Torso covers
            // its end.
            return PathE("M150 236 L150 74 L156 62 L162 74 L162 236 Z", "#D8E2EE", line, 2.6) +
                   PathE("M156 70 L156 228", "none", "#FFFFFF", 1.4);
        case Held::Bow:
            // The stave is stroked twice on one curve, wide in wood and narrow in a lighter tone,
            // for a highlight along the middle. The string follows, then two arrows over the other
            // shoulder.
            return PathE("M160 56 Q196 150 150 262", "none", wood, 7) + PathE("M160 56 Q196 150 150 262", "none", "#C89050", 2.5) +
                   PathE("M160 56 L150 262", "none", "#F4EEDD", 1.2) +
                   PathE("M40 214 L58 96 M48 216 L70 100", "none", wood, 3.5) +
                   PathE("M58 96 L52 84 L64 88 Z M70 100 L66 86 L76 92 Z", "#F4EEDD", line, 1.6);
        case Held::Staff:
            // The dark shaft needs camp 2 and an accent spelled exactly "#FF6A2A". The test
            // compares text, so the same colour written in small letters would give a wooden
            // shaft. The glow around the gem needs the orb gradient from Defs.
            return RectE(154, 70, 8, 232, 3, iL.camp == 2 && iL.pal.accent == "#FF6A2A" ? "#2A2024" : wood, line, 2.4) +
                   CircleE(158, 62, 24, "url(#orb)") + CircleE(158, 62, 12, iL.pal.accent, line, 2.6) +
                   CircleE(154, 58, 3.5, "#FFFFFF") +
                   PathE("M140 76 Q158 90 176 76", "none", kGold, 3);
        case Held::Scythe:
            return PathE("M184 300 L148 36", "none", wood, 7) + PathE("M184 300 L148 36", "none", line, 1.2) +
                   PathE("M150 40 Q96 8 30 56 Q92 32 146 60 Z", "#C8D0D8", line, 2.6) +
                   PathE("M140 44 Q96 24 48 50", "none", "#FFFFFF", 1.4);
        case Held::Banner:
            // The cloth is filled with the cape's colour, so whoever carries a banner needs a cape
            // set.
            return RectE(156, 20, 6, 282, 2, "#5A4A3A", line, 2) + CircleE(159, 18, 6, kGold, line, 2) +
                   PathE("M162 30 L196 36 L188 60 L196 84 L162 90 Z", iL.cape, line, 2.4) +
                   CircleE(176, 60, 7, kGold, line, 1.6) + CircleE(176, 60, 3, iL.cape);
        default:
            return "";
    }
}

std::string HairBack(const Look& iL) {
    const std::string& line = iL.pal.line;
    switch (iL.hairStyle) {
        case Hair::Long:
            // Falls to 236, below the shoulder line. It lies over the veil's back and under the
            // torso because Bust adds it between the two.
            return PathE("M48 140 Q44 80 100 78 Q156 80 152 140 L160 236 Q132 226 128 196 L72 196 Q68 226 40 236 Z", iL.hair, line, 3);
        case Hair::Ponytail:
            return PathE("M140 112 Q176 120 172 170 Q168 210 150 228 Q158 188 146 150 Z", iL.hair, line, 3);
        case Hair::Braid:
            // An open line cannot have both a fill and an outline, so it is stroked twice: 13 wide
            // in the line colour, then 8 wide in the hair colour, leaving an edge of 2.5 on each
            // side.
            return PathE("M54 150 Q46 180 56 204 Q48 220 58 236", "none", line, 13) +
                   PathE("M54 150 Q46 180 56 204 Q48 220 58 236", "none", iL.hair, 8);
        default:
            return "";
    }
}

std::string Torso(const Look& iL) {
    const Palette& p = iL.pal;
    std::string out = PathE(kTorso, p.main, p.line, 3);
    // The neck starts at 180 while the head's ellipse reaches down to 188, so Face, drawn later,
    // hides its upper edge.
    out += RectE(86, 180, 28, 34, 8, iL.skin, p.line, 2.6);
    switch (iL.garb) {
        case Garb::Plate: {
            out += PathE("M70 216 Q100 238 130 216 L128 302 L72 302 Z", p.light, p.line, 2.6);
            if (!iL.tabard.empty()) {
                out += PathE("M80 224 Q100 240 120 224 L120 302 L80 302 Z", iL.tabard, p.line, 2.4) +
                       PathE("M84 230 Q100 244 116 230 M84 230 L84 302 M116 230 L116 302", "none", kGold, 2);
            }
            out += PathE("M76 232 Q100 250 124 232", "none", kGold, 3);
            // The shoulder plates mirror each other around x = 100: 24 and 176, 78 and 122. They
            // come after the breastplate so that they overlap its sides.
            out += PathE("M24 246 Q22 212 50 208 Q74 208 78 230 Q60 236 24 246 Z", p.light, p.line, 2.6) +
                   PathE("M176 246 Q178 212 150 208 Q126 208 122 230 Q140 236 176 246 Z", p.light, p.line, 2.6);
            out += PathE("M84 206 Q100 216 116 206 L118 214 Q100 226 82 214 Z", kGold, p.line, 2);
            break;
        }
        case Garb::Leather:
            out += PathE("M80 210 Q100 226 120 210 L116 222 Q100 234 84 222 Z", p.light, p.line, 2.2);
            // The strap is outlined by stroking twice, 9 wide and then 6, which leaves 1.5 on each
            // side.
            out += PathE("M58 220 L140 302", "none", p.line, 9) + PathE("M58 220 L140 302", "none", p.light, 6);
            out += CircleE(98, 258, 5, kGold, p.line, 1.8);
            break;
        case Garb::Robe:
            // The trim meets at 262, and the line below carries it on to the hem. Bust sets a
            // robe's emblem lower, at 276, to clear that point.
            out += PathE("M70 212 L100 262 L130 212", "none", p.dark, 10) + PathE("M70 212 L100 262 L130 212", "none", p.light, 3);
            out += PathE("M100 262 L100 302", "none", p.light, 3);
            out += PathE("M60 214 Q52 190 72 184 L84 206 Z M140 214 Q148 190 128 184 L116 206 Z", p.dark, p.line, 2.4);
            break;
    }
    return out;
}

// What a camp wears on its chest: the Rose's flower, the Veil's eye.
std::string Emblem(const Look& iL, double iX, double iY, double iS) {
    const std::string& line = iL.pal.line;
    std::string e;
    if (iL.camp == 1) {
        // Five petals, each drawn pointing up from the origin and turned by 0, 72, 144, 216 and
        // 288 degrees. The element is written by hand because EllipseE takes no transform.
        for (int i = 0; i < 5; ++i) {
            e += "<ellipse cx=\"0\" cy=\"-5\" rx=\"4\" ry=\"6\" fill=\"#D8343E\" stroke=\"" + line +
                 "\" stroke-width=\"1.4\" transform=\"rotate(" + std::to_string(i * 72) + ")\"/>";
        }
        e += CircleE(0, 0, 3.5, kGold, line, 1.2);
    } else {
        e += PathE("M-10 0 Q0 -8 10 0 Q0 8 -10 0 Z", "#E6D6FF", line, 1.6) + CircleE(0, 0, 3.6, iL.pal.accent, line, 1.2);
    }
    // The emblem is drawn around the origin, scaled and then moved, so iX and iY give its centre
    // at any size. Outlines scale too. On the shield, at x = 56 and scale 2.2, the eye's half
    // width of 10 becomes 22 and it spans 34 to 78.
    return Group("translate(" + F(iX) + " " + F(iY) + ") scale(" + F(iS) + ")", e);
}

// Builds the head from back to front: ears, skin, eyes, brows, nose, mouth, then the marks that
// lie over them. Features are placed by fixed coordinates around x = 100, so moving the head means
// moving them all.
std::string Face(const Look& iL) {
    const std::string& line = iL.pal.line;
    std::string out;
    // Ears first, the head over them.
    if (iL.hat != Hat::Hood && iL.hat != Hat::Mitre && iL.hat != Hat::Veil && iL.hat != Hat::SkullHelm) {
        // The ears reach out to 47 and 153 while the head ends at 54 and 146, or 56 and 144 for a
        // woman, so only their outer edge stays visible.
        out += EllipseE(55, 146, 8, 11, iL.skin, line, 2.6) + EllipseE(145, 146, 8, 11, iL.skin, line, 2.6);
    }
    const double rx = iL.female ? 44 : 46;
    out += EllipseE(100, 140, rx, 48, iL.skin, line, 3);
    if (iL.gaunt) {
        out += PathE("M70 158 Q74 170 80 174 M130 158 Q126 170 120 174", "none", line, 1.4);
    }
    // Women blush in every mood, men only when kind.
    if (iL.female || iL.mood == Mood::Kind) {
        out += EllipseE(74, 164, 8, 4.5, FillA("#FF8A8A", 0.35)) + EllipseE(126, 164, 8, 4.5, FillA("#FF8A8A", 0.35));
    }
    // Eyes: big and round as on the pieces; closed for a singer.
    if (iL.mood == Mood::Singing) {
        out += PathE("M74 148 Q82 154 90 148 M110 148 Q118 154 126 148", "none", kInk, 3);
    } else {
        const std::string& iris = iL.iris;
        // The eyes sit 18 units either side of the middle. The white glint is shifted left in
        // both, as if lit from one side.
        for (double x : {82.0, 118.0}) {
            if (iL.glowEyes) {
                out += EllipseE(x, 146, 10, 8, "url(#eyeglow)");
                out += EllipseE(x, 146, 6, 5, iris, line, 1.6) + CircleE(x - 1.5, 144.5, 1.6, "#FFFFFF");
            } else {
                // White, iris, pupil and glint, each over the last; another order would bury the
                // smaller circles.
                out += EllipseE(x, 146, 7.5, 9, "#FFFFFF", line, 2) + EllipseE(x + 0.5, 147.5, 5.2, 6.5, iris) +
                       CircleE(x + 0.5, 148, 2.6, kInk) + CircleE(x - 1.8, 144.5, 1.8, "#FFFFFF");
            }
            if (iL.female && !iL.glowEyes) {
                // For the left eye, x = 82, this gives "M73 139 Q82 133 91 139", a lash line
                // arched over the eye.
                out += PathE("M" + F(x - 9) + " 139 Q" + F(x) + " 133 " + F(x + 9) + " 139", "none", kInk, 2.4);
            }
        }
    }
    // Brows tell the mood.
    switch (iL.mood) {
        case Mood::Stern:
        case Mood::Sinister:
            // In SVG y grows downwards, so the inner ends at 134 lie lower than the outer ones at
            // 128, which makes the frown.
            out += PathE("M70 128 L92 134 M130 128 L108 134", "none", line, 4);
            break;
        case Mood::Proud:
            out += PathE("M72 130 Q82 124 92 130 M108 128 Q118 122 128 126", "none", line, 3.4);
            break;
        default:
            // Kind, Calm and Singing share these soft arches and differ in the mouth.
            out += PathE("M72 131 Q82 126 92 131 M108 131 Q118 126 128 131", "none", line, 3);
            break;
    }
    out += PathE("M100 152 Q104 160 99 163", "none", line, 2.2);
    // The mouth.
    switch (iL.mood) {
        case Mood::Kind:
            out += PathE("M89 172 Q100 180 111 172", "none", line, 2.6);
            break;
        case Mood::Stern:
            out += PathE("M90 175 L110 175", "none", line, 2.8);
            break;
        case Mood::Sinister:
            // The right corner ends at 168 and the left at 172, so the smile is crooked.
            out += PathE("M86 172 Q100 180 116 168", "none", line, 2.6);
            break;
        case Mood::Calm:
            out += PathE("M92 173 Q100 177 108 173", "none", line, 2.4);
            break;
        case Mood::Singing:
            out += EllipseE(100, 174, 6, 7.5, "#6A2A3A", line, 2.2);
            break;
        case Mood::Proud:
            out += PathE("M88 170 Q102 180 114 168", "none", line, 2.6) + PathE("M110 169 L115 166", "none", line, 2);
            break;
    }
    if (iL.female && (iL.mood == Mood::Sinister)) {
        // Painted lips over the crooked smile drawn just above.
        out += PathE("M88 171 Q100 178 114 169 Q100 184 88 171 Z", "#B0203A", line, 1.4);
    }
    if (iL.fangs) {
        out += PathE("M92 175 L95 182 L98 176 M104 176 L107 182 L110 175", "#FFFFFF", line, 1.4);
    }
    if (iL.scar) {
        // Crosses the eye at x = 118, so it has to come after the eyes.
        out += PathE("M114 130 L126 160", "none", "#B85A5A", 2.4) + PathE("M116 138 L122 136 M119 147 L125 145", "none", "#B85A5A", 1.6);
    }
    if (iL.beard) {
        // The beard covers most of the mouth drawn earlier, so a short line at 178 stands in for
        // it and the mood is left mainly to the brows.
        out += PathE("M60 150 Q62 196 100 202 Q138 196 140 150 Q132 172 116 176 Q100 168 84 176 Q68 172 60 150 Z", iL.beardColor,
                     line, 2.6) +
               PathE("M84 168 Q100 160 116 168 Q100 166 84 168 Z", iL.beardColor, line, 2.2) +
               PathE("M92 178 Q100 182 108 178", "none", line, 2.2);
    }
    return out;
}

std::string HairFront(const Look& iL) {
    const std::string& line = iL.pal.line;
    // These hats cover the forehead, and a fringe would add hair they are meant to hide. The veil,
    // the witch's hat and the circlet keep it.
    if (iL.hat == Hat::Hood || iL.hat == Hat::Mitre || iL.hat == Hat::SkullHelm || iL.hat == Hat::Helm) {
        return "";
    }
    switch (iL.hairStyle) {
        case Hair::Bald:
            return "";
        case Hair::Swept:
            return PathE("M54 136 Q48 88 96 84 Q150 82 148 132 Q142 112 124 104 Q132 116 128 120 Q104 100 78 112 Q64 118 54 136 Z",
                         iL.hair, line, 3) +
                   PathE("M70 104 Q98 90 130 100", "none", "#FFF0B0", 2.2);
        case Hair::Long:
            return PathE("M54 138 Q50 88 100 86 Q150 88 146 138 Q136 110 112 106 Q104 118 96 106 Q68 110 54 138 Z", iL.hair, line, 3);
        // Short, Ponytail and Braid look alike from the front; HairBack tells them apart.
        default:
            return PathE("M54 132 Q52 86 100 86 Q148 86 146 132 Q132 112 116 114 Q106 102 94 112 Q76 106 54 132 Z", iL.hair, line, 3);
    }
}

std::string Headgear(const Look& iL) {
    const Palette& p = iL.pal;
    const std::string& line = p.line;
    switch (iL.hat) {
        case Hat::Helm:
            return PathE("M52 140 Q50 84 100 80 Q150 84 148 140 L138 136 L138 118 Q100 108 62 118 L62 136 Z", "#D8E2EE", line, 3) +
                   PathE("M100 80 L100 116", "none", "#8A98AC", 5) +
                   PathE("M62 118 Q100 108 138 118", "none", kGold, 3.4) +
                   PathE("M100 80 Q96 52 120 40 Q114 58 132 66 Q112 68 104 82 Z", iL.cape.empty() ? p.accent : iL.cape, line, 2.4);
        case Hat::Hood: {
            const std::string hood = p.dark;
            // The front edge of the hood, left open for the face; its back comes from VeilBack.
            // The second path lays a shadow of 35 percent black under the rim.
            return PathE("M44 150 Q40 76 100 68 Q160 76 156 150 Q150 114 136 104 Q100 92 64 104 Q50 114 44 150 Z", hood, line, 3) +
                   PathE("M64 104 Q100 92 136 104 Q118 100 100 100 Q82 100 64 104 Z", FillA("#000000", 0.35));
        }
        case Hat::WitchHat:
            // Cone first, then the brim over its foot, then the lace band and the pin. Rim repeats
            // the cone and the brim.
            return PathE(kWitchCone, p.main, line, 3) +
                   EllipseE(100, 102, 70, 13, p.main, line, 3) +
                   PathE("M62 96 Q100 108 138 96", "none", "#8A6AB8", 4) +
                   PathE("M66 92 Q72 86 78 92 Q84 86 90 92 Q96 86 102 92 Q108 86 114 92 Q120 86 126 92 Q132 86 136 92", "none", "#C8B8E0",
                         1.6) +
                   CircleE(120, 94, 5, iL.cape.empty() ? p.accent : iL.cape, line, 1.6);
        case Hat::Mitre:
            // The hood's edge goes under the tall cap. The glow over the jewel uses the eyes'
            // gradient, so both shine in the iris colour.
            return PathE("M40 156 Q36 80 100 72 Q164 80 160 156 Q152 116 138 106 Q100 94 62 106 Q48 116 40 156 Z", p.dark, line, 3) +
                   PathE(kMitre, p.main, line, 3) +
                   PathE("M100 24 L100 92 M78 64 L76 98 M122 64 L124 98", "none", p.accent, 2.4) +
                   PathE("M100 52 L108 64 L100 76 L92 64 Z", p.accent, line, 2) + CircleE(100, 64, 12, "url(#eyeglow)");
        case Hat::Veil:
            return PathE("M50 124 Q56 82 100 78 Q144 82 150 124 Q140 100 100 98 Q60 100 50 124 Z", p.dark, line, 3) +
                   PathE("M58 112 Q100 96 142 112", "none", kGold, 3) +
                   PathE("M100 98 L106 106 L100 114 L94 106 Z", p.accent, line, 1.8);
        case Hat::SkullHelm:
            // Both horns come before the skull, which covers their roots.
            return PathE("M66 110 Q40 80 30 46 Q52 64 70 90 Z", "#E8E0C8", line, 2.6) +
                   PathE("M134 110 Q160 80 170 46 Q148 64 130 90 Z", "#E8E0C8", line, 2.6) +
                   PathE("M52 142 Q48 84 100 80 Q152 84 148 142 L134 134 Q134 120 118 120 L108 128 L92 128 L82 120 Q66 120 66 134 Z",
                         "#E8E0C8", line, 3) +
                   PathE("M100 84 L100 112", "none", "#B8AE98", 3) + PathE("M86 96 L92 104 M114 96 L108 104", "none", "#B8AE98", 2.4);
        case Hat::Circlet:
            return PathE("M58 120 Q100 108 142 120", "none", kGold, 4) + CircleE(100, 112, 4.5, p.accent, line, 1.6);
        default:
            return "";
    }
}

// Long hair that hangs in front of the hood or veil's sides.
std::string HairSides(const Look& iL) {
    // Only the veil and the witch's hat get these strands. Under a hood, long hair shows only as
    // far as HairBack draws it.
    if (iL.hairStyle != Hair::Long || (iL.hat != Hat::Veil && iL.hat != Hat::WitchHat)) {
        return "";
    }
    const std::string& line = iL.pal.line;
    return PathE("M56 110 Q48 150 52 196 L64 190 Q60 150 66 122 Z", iL.hair, line, 2.4) +
           PathE("M144 110 Q152 150 148 196 L136 190 Q140 150 134 122 Z", iL.hair, line, 2.4);
}

// The part of the headgear that hangs behind the head, for hood and mitre as well as the veil. It
// must be drawn before HairBack and Face, or it would cover them.
std::string VeilBack(const Look& iL) {
    if (iL.hat == Hat::Veil) {
        return PathE(kVeilBack, iL.pal.dark,
                     iL.pal.line, 3);
    }
    if (iL.hat == Hat::Hood || iL.hat == Hat::Mitre) {
        return PathE(kHoodBack, iL.pal.dark, iL.pal.line, 3);
    }
    return "";
}

std::string HeldFront(const Look& iL) {
    const std::string& line = iL.pal.line;
    switch (iL.held) {
        case Held::Shield:
            // Spans 18 to 94 and hides half the chest, so it carries the emblem itself and Bust
            // leaves out the one on the body.
            return PathE("M18 222 Q56 206 94 222 L94 262 Q94 294 56 310 Q18 294 18 262 Z", iL.pal.main, line, 3.4) +
                   PathE("M26 226 Q56 214 86 226 L86 262 Q86 288 56 302 Q26 288 26 262 Z", "none", kGold, 2.4) +
                   Emblem(iL, 56, 254, 2.2);
        case Held::Lantern:
            // The glow is drawn before the glass, which is 85 percent opaque, so a little of it
            // shines through.
            return PathE("M150 196 L150 214", "none", line, 2.6) + RectE(134, 214, 32, 8, 2, "#3A3040", line, 2) +
                   CircleE(150, 246, 30, "url(#orb)") + RectE(136, 222, 28, 40, 6, FillA(iL.pal.accent, 0.85), line, 2.6) +
                   PathE("M150 222 L150 262 M136 242 L164 242", "none", "#3A3040", 2.4) + RectE(132, 262, 36, 8, 2, "#3A3040", line, 2);
        case Held::Lyre:
            // Frame, strings and foot, then two notes floating on either side of the head.
            return PathE("M124 300 Q112 250 128 218 Q140 236 150 236 Q160 236 172 218 Q188 250 176 300 Z", kGold, line, 2.6) +
                   PathE("M132 232 L132 296 M142 238 L142 296 M152 238 L152 296 M162 238 L162 296 M170 232 L170 296", "none", "#FFF4DC",
                         1.4) +
                   RectE(126, 286, 48, 10, 3, "#8B5A2B", line, 2) +
                   PathE("M166 120 Q176 114 176 104 L176 90 L186 94 M176 104 Q176 112 168 114 Z", "#FFFFFF", line, 1.6) +
                   PathE("M28 176 Q36 170 36 162 L36 150 L44 154 M36 162 Q36 168 30 170 Z", "#FFFFFF", line, 1.4);
        default:
            return "";
    }
}

// The gradients the parts refer to by name: halo in Backlight, orb for staff and lantern, eyeglow
// for glowing eyes and the mitre's jewel. All three are always written, so a part can use them
// without asking. Defs and Bust must get the same look, or the glows take another person's
// colours.
std::string Defs(const Look& iL) {
    const Palette camp = CampPalette(iL.camp);
    // The last stop repeats the camp's main colour at opacity 0, so the halo fades out without
    // shifting towards another tint.
    return Radial("halo", {{0, camp.light, 0.7}, {0.65, camp.main, 0.4}, {1, camp.main, 0}}) +
           Radial("orb", {{0, "#FFFFFF", 0.9}, {0.5, iL.pal.accent, 0.5}, {1, iL.pal.accent, 0}}) +
           Radial("eyeglow", {{0, iL.iris, 0.9}, {1, iL.iris, 0}});
}

std::string Bust(const Look& iL) {
    // SVG paints in document order, so this sum is the stacking from back to front. Rim has to
    // stay ahead of the shapes it outlines, and Face ahead of the fringe and the headgear.
    return Backlight() + Rim(iL) + CapeBack(iL) + HeldBehind(iL) + VeilBack(iL) + HairBack(iL) + Torso(iL) +
           (iL.held == Held::Shield ? "" : Emblem(iL, 100, iL.garb == Garb::Robe ? 276 : 262, 1.4)) + Face(iL) + HairFront(iL) +
           Headgear(iL) + HairSides(iL) + HeldFront(iL);
}

Look LookOf(const std::string& iSpeaker) {
    // Built once, at the first call, and shared by later ones. The look is returned as a copy, so
    // callers cannot change the cast.
    static const std::map<std::string, Look> cast = Cast();
    const auto it = cast.find(iSpeaker);
    return it == cast.end() ? Stranger(iSpeaker) : it->second;
}

// The head pictures a player can wear: each camp's soldier, scout, mage and priest.
Look HeadLook(int iIndex) {
    // The index must not be negative, as it picks from the table below. Above 7 the traits repeat
    // but the camp stays 2: index 9 has the traits of head 1 on camp 2's clothes.
    Look l = Base(iIndex < 4 ? 1 : 2);
    static const char* kHair[] = {"#7A4A26", "#C8A060", "#3A2A1A", "#B5502A", "#E4E0EE", "#2A1A3A", "#6A3AA8", "#4A3020"};
    l.hair = kHair[iIndex % 8];
    switch (iIndex % 8) {
        case 0: l.hat = Hat::Helm; l.cape = l.pal.dark; break;
        case 1: l.female = true; l.hairStyle = Hair::Ponytail; break;
        // Copies the hair colour, so it relies on l.hair being set above.
        case 2: l.beard = true; l.beardColor = l.hair; l.mood = Mood::Stern; break;
        case 3: l.female = true; l.hairStyle = Hair::Braid; l.hat = Hat::Circlet; l.garb = Garb::Leather; break;
        case 4: l.hat = Hat::Hood; l.mood = Mood::Calm; break;
        case 5: l.female = true; l.hairStyle = Hair::Long; l.hat = Hat::Veil; l.mood = Mood::Calm; break;
        case 6: l.female = true; l.hairStyle = Hair::Long; l.hat = Hat::Circlet; break;
        default: l.hairStyle = Hair::Short; l.mood = Mood::Proud; break;
    }
    return l;
}

// A round medallion around a bust's head.
std::string Medallion(const Look& iL, int iSize) {
    const Palette camp = CampPalette(iL.camp);
    // Adds to the bust's own gradients the disc and the circle that cuts the bust. These ids are
    // fixed, so they are unique within one document only.
    const std::string defs = Defs(iL) + Linear("disc", {{0, camp.main}, {1, camp.dark}}) +
                             "<clipPath id=\"round\"><circle cx=\"100\" cy=\"138\" r=\"70\"/></clipPath>";
    std::string body = CircleE(100, 138, 72, "url(#disc)");
    body += "<g clip-path=\"url(#round)\">" + Bust(iL) + "</g>";
    // The ring covers radius 69 to 73 and so hides both the cut edge at 70 and the disc's edge at
    // 72.
    body += CircleE(100, 138, 71, "none", camp.line, 4) + CircleE(100, 138, 66.5, "none", StrokeA(camp.light, 0.6), 2);
    // The view is centred on the medallion, 26 + 74 = 100 and 64 + 74 = 138, with one unit left
    // outside the ring.
    return Doc(iSize, iSize, "26 64 148 148", defs, body);
}

}  // namespace

std::string Portrait(const std::string& iSpeaker) {
    const Look look = LookOf(iSpeaker);
    // The 200 x 300 drawing box is shown at twice its size, in the same proportions.
    return Doc(400, 600, "0 0 200 300", Defs(look), Bust(look));
}

std::string PlayerHead(int iIndex) { return Medallion(HeadLook(iIndex), 184); }

// Splits the id into its digits: 532 calls Piece(5, 3, 2).
std::string AvatarPiece(int iId) { return Piece(iId / 100, (iId / 10) % 10, iId % 10); }

std::string AvatarHead(int iId, int iSize) {
    // The piece itself, framed close around its head, so the panel shows the hero that fights.
    const int camp = iId / 100;
    const Palette pal = CampPalette(camp);
    std::string piece = Piece(camp, (iId / 10) % 10, iId % 10);
    // Piece returns a whole document, which is taken apart here so that its content can sit inside
    // another. It must contain a plain <defs> tag, its closing tag and a closing </svg>; the
    // positions are used without a check.
    const size_t open = piece.find("<defs>");
    const size_t openEnd = piece.find("</defs>");
    const size_t close = piece.rfind("</svg>");
    // 6 and 7 are the lengths of the opening and closing defs tags. With the tags at 100 and 150
    // the definitions are the 44 characters from 106, and the body starts at 157.
    const std::string pieceDefs = piece.substr(open + 6, openEnd - open - 6);
    const std::string pieceBody = piece.substr(openEnd + 7, close - openEnd - 7);
    // Head, crown and the held arm stay inside, so the six leaders differ by what they carry.
    // A warm back for the crimson leaders, an ember one for the black bosses, so the piece stands out.
    const std::vector<Stop> disc = camp == 5 ? std::vector<Stop>{{0, "#FFB070"}, {0.55, "#B8442A"}, {1, "#4A140C"}}
                                             : std::vector<Stop>{{0, "#F8ECCC"}, {0.55, "#C8A878"}, {1, "#6A5038"}};
    // The piece's definitions share one document with disc and round, so a piece must not use
    // those two ids. The centre at 0.4 of the height puts the brightest spot a little above the
    // middle.
    const std::string defs = pieceDefs + Radial("disc", disc, 0.5, 0.4, 0.6) +
                             "<clipPath id=\"round\"><circle cx=\"50\" cy=\"46\" r=\"42\"/></clipPath>";
    std::string body = CircleE(50, 46, 43, "url(#disc)");
    // Transforms apply from right to left: the point 50, 46 goes to the origin, the piece grows by
    // 1.08 and moves back, so that point stays put while x = 90 lands on 93.2. The clip belongs to
    // the outer group and is not enlarged.
    body += "<g clip-path=\"url(#round)\">" + Group("translate(50 46) scale(1.08) translate(-50 -46)", pieceBody) + "</g>";
    // The dark ring covers radius 41.1 to 43.9, hiding the cut at 42 and the disc's edge at 43.
    // The gold one lies just inside it.
    body += CircleE(50, 46, 42.5, "none", pal.line, 2.8) + CircleE(50, 46, 39.6, "none", StrokeA(kGold, 0.85), 1.6);
    return Doc(iSize, iSize, "5 1 90 90", defs, body);
}

}  // namespace Art::Scene
