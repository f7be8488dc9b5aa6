// Backgrounds, camp cards, logos and the loading screen's runner and road.
//
// The Rose's lands are blue dawn over green hills and a castle; the Veil's a violet night, a pale
// moon and a cathedral's spires over mist. Backgrounds keep their detail near the top and fade to
// a quiet ground where the board and the panels sit.

#include "ArtParts.h"
#include "SceneryParts.h"

#include <cmath>
#include <cstdio>

namespace Art::Scene {
namespace {

// Builds SVG text by joining shapes back to front, so whatever is appended later covers what came
// before. Backdrop and CampCard share one route: SkyOf picks the colours, Landscape returns the
// shapes, and LandscapeDefs returns the gradients those shapes name by id. Both halves need the
// same camp and storm flag, or the sky and ground would not match the hills and buildings.
// Scattered details come from an Rng seeded with the picture's own arguments. The logos, the
// runner and the road tile build their bodies on their own, and each public function ends by
// passing its parts to Doc.
const std::string kGold = "#F2C14E";

// iA blended toward iB by iT (0..1); both "#RRGGBB".
std::string Mix(const std::string& iA, const std::string& iB, double iT) {
    // Reads two hex digits after the '#': channel 1 of "#2E4A2A" is "4A", or 74. A string without
    // hex digits there makes std::stoi throw.
    auto channel = [](const std::string& c, int i) { return std::stoi(c.substr(1 + 2 * i, 2), nullptr, 16); };
    // Exactly '#', six digits and the closing null; a blend outside 0..1 could give values that
    // need more digits.
    char buf[8];
    int v[3];
    for (int i = 0; i < 3; ++i) {
        // The added 0.5 rounds to nearest for positive values. With 46 toward 0 by 0.4 this is 46
        // - 18.4 + 0.5 = 28.1, so 28, written as 1C.
        v[i] = static_cast<int>(channel(iA, i) + (channel(iB, i) - channel(iA, i)) * iT + 0.5);
    }
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", v[0], v[1], v[2]);
    return buf;
}

// SkyOf fills this by position from nine plain strings, so moving a field would silently swap
// colours in each of its lists.
struct Sky {
    std::string top, mid, horizon;   // sky gradient
    std::string far, near;           // hills
    std::string groundTop, groundBottom;
    std::string building;            // silhouettes
    std::string light;               // sun or moon
};

// Storm colours exist for camps 1 and 2; the other sets ignore iStorm. A camp outside 0..2 takes
// the dusk set, which is how camp 3 gets its colours.
Sky SkyOf(int iCamp, bool iStorm) {
    Sky s;
    if (iCamp == 1) {
        s = {"#1E3F78", "#4F7FC8", "#F2D8A0", "#7E9CC8", "#4F7F4A", "#5E8C4A", "#2E4A2A", "#2A3A5E", "#FFF0C0"};
        if (iStorm) {
            s = {"#0E1830", "#26385E", "#8A5A4A", "#3E4E6E", "#2E4A34", "#34502E", "#141E16", "#141C30", "#E0D8C0"};
        }
    } else if (iCamp == 2) {
        s = {"#120A24", "#3A1F66", "#3E8A78", "#4A3478", "#2E2448", "#3A3050", "#16121E", "#1A1028", "#E8F4E8"};
        if (iStorm) {
            s = {"#08040E", "#22103A", "#6A2A3A", "#2E1E48", "#1C1430", "#241C30", "#0A080E", "#0C0814", "#F0D8D0"};
        }
    } else if (iCamp == 0) {
        // Training grounds in daylight.
        s = {"#5A9AD8", "#8EC0E8", "#E8F0D8", "#9AB8A0", "#6F9A50", "#7FA65A", "#4E7238", "#5A4A3A", "#FFF8D8"};
    } else {
        // The neutral dusk of the login screen: both camps' colours meet.
        s = {"#1A1838", "#3E3474", "#C89A8A", "#5A5088", "#2E3450", "#3A3C58", "#181A24", "#1E1C34", "#FFE8C8"};
    }
    return s;
}

// A ridge line across the width: a closed path down to iBottom.
std::string Ridge(Rng& ioRng, double iW, double iBase, double iAmp, double iBottom, const std::string& iFill, int iSteps = 16) {
    std::string d = "M0 " + F(iBottom) + " L0 " + F(iBase);
    // Each ridge takes two numbers from the shared generator. Taking more or fewer here would move
    // everything Landscape scatters afterwards.
    const double phase = ioRng.In(0, 6.28);
    const double phase2 = ioRng.In(0, 6.28);
    double prevX = 0;
    double prevY = iBase;
    for (int i = 1; i <= iSteps; ++i) {
        const double x = iW * i / iSteps;
        const double t = static_cast<double>(i) / iSteps;
        // The weights 0.6 and 0.4 add up to 1, so the points stay within iAmp of iBase. The two
        // waves run about 1.3 and 3.1 times across the width, which keeps the line from looking
        // regular.
        const double y = iBase - iAmp * (0.6 * std::sin(t * 6.28 * 1.3 + phase) + 0.4 * std::sin(t * 6.28 * 3.1 + phase2));
        // The control point lies midway between two points and 0.15 of the amplitude higher, as y
        // grows downward. With an amplitude of 22 it is lifted 3.3, so the segments swell upward
        // like hilltops.
        d += " Q" + F(prevX + (x - prevX) / 2) + " " + F((prevY + y) / 2 - iAmp * 0.15) + " " + F(x) + " " + F(y);
        prevX = x;
        prevY = y;
    }
    d += " L" + F(iW) + " " + F(iBottom) + " Z";
    return PathE(d, iFill);
}

// A castle on its hill: keep, two towers, flags.
std::string Castle(double iX, double iBase, double iS, const std::string& iFill, const std::string& iFlag) {
    std::string d;
    // Takes its centre, width and height in the castle's own units and returns a closed subpath;
    // iS and iX turn these into picture coordinates.
    auto tower = [&](double cx, double w, double h) {
        const double x0 = iX + (cx - w / 2) * iS;
        const double x1 = iX + (cx + w / 2) * iS;
        const double top = iBase - h * iS;
        std::string t = "M" + F(x0) + " " + F(iBase) + " L" + F(x0) + " " + F(top);
        const int merlons = 3;
        // Three merlons need two gaps between them, so the top splits into five equal slices. A
        // 40-wide keep at scale 1 gets slices of 8, and the even ones rise 4 units.
        const double mw = (x1 - x0) / (merlons * 2 - 1);
        for (int m = 0; m < merlons * 2 - 1; ++m) {
            const double xa = x0 + m * mw;
            const double y = (m % 2 == 0) ? top - 4 * iS : top;
            t += " L" + F(xa) + " " + F(y) + " L" + F(xa + mw) + " " + F(y);
        }
        t += " L" + F(x1) + " " + F(iBase) + " Z ";
        return t;
    };
    // The towers overlap but run in the same direction, so SVG's default nonzero fill merges them
    // into one silhouette without holes.
    d += tower(0, 40, 46) + tower(-30, 16, 62) + tower(30, 16, 62) + tower(0, 14, 74);
    std::string out = PathE(d, iFill);
    for (double cx : {-30.0, 30.0, 0.0}) {
        // Poles start on the merlon tops: 74 + 4 = 78 for the middle tower and 62 + 4 = 66 for the
        // side ones. If a tower's height changes, these must follow. Comparing with 0 is exact
        // because cx comes straight from the list.
        const double top = iBase - (cx == 0 ? 78 : 66) * iS;
        out += PathE("M" + F(iX + cx * iS) + " " + F(top) + " L" + F(iX + cx * iS) + " " + F(top - 12 * iS), "none", iFill, 1.2 * iS);
        out += PathE("M" + F(iX + cx * iS) + " " + F(top - 12 * iS) + " L" + F(iX + (cx + 10) * iS) + " " + F(top - 9 * iS) + " L" +
                         F(iX + cx * iS) + " " + F(top - 6 * iS) + " Z",
                     iFlag);
    }
    // Lit windows.
    out += RectE(iX - 3 * iS, iBase - 30 * iS, 6 * iS, 9 * iS, 3 * iS, FillA("#FFD880", 0.8));
    out += RectE(iX - 32 * iS, iBase - 48 * iS, 4 * iS, 7 * iS, 2 * iS, FillA("#FFD880", 0.7));
    return out;
}

// A cathedral of the Veil: a nave, spires, one glowing rose window.
std::string Cathedral(double iX, double iBase, double iS, const std::string& iFill, const std::string& iGlow) {
    // The walls rise to 0.62 of the height and the roof runs from there to a point. The middle
    // spire of 96 therefore has walls of about 59.5.
    auto spire = [&](double cx, double w, double h) {
        return "M" + F(iX + (cx - w / 2) * iS) + " " + F(iBase) + " L" + F(iX + (cx - w / 2) * iS) + " " + F(iBase - h * 0.62 * iS) +
               " L" + F(iX + cx * iS) + " " + F(iBase - h * iS) + " L" + F(iX + (cx + w / 2) * iS) + " " + F(iBase - h * 0.62 * iS) +
               " L" + F(iX + (cx + w / 2) * iS) + " " + F(iBase) + " Z ";
    };
    std::string d = spire(0, 34, 96) + spire(-26, 16, 70) + spire(26, 16, 70) + spire(-44, 12, 48) + spire(44, 12, 48);
    // The nave is a box 100 wide and 28 high, traced in the same direction as the spires so that
    // the overlaps stay filled.
    d += "M" + F(iX - 50 * iS) + " " + F(iBase) + " L" + F(iX - 50 * iS) + " " + F(iBase - 28 * iS) + " L" + F(iX + 50 * iS) + " " +
         F(iBase - 28 * iS) + " L" + F(iX + 50 * iS) + " " + F(iBase) + " Z";
    std::string out = PathE(d, iFill);
    // The outer disc needs a gradient with the id window in the same document, which LandscapeDefs
    // supplies. With radius 10 it fits inside the middle spire, which is 34 wide.
    out += CircleE(iX, iBase - 44 * iS, 10 * iS, "url(#window)") + CircleE(iX, iBase - 44 * iS, 5 * iS, FillA(iGlow, 0.9));
    out += RectE(iX - 4 * iS, iBase - 18 * iS, 8 * iS, 18 * iS, 4 * iS, FillA(iGlow, 0.55));
    return out;
}

// One outline goes up the left side, out along the branches and down the right side. iBase is the
// foot and the tip is 56 units above it. The stroke in the fill colour thickens the thin branch
// ends.
std::string DeadTree(double iX, double iBase, double iS, const std::string& iFill) {
    const std::string d = "M" + F(iX - 3 * iS) + " " + F(iBase) + " L" + F(iX - 1.5 * iS) + " " + F(iBase - 30 * iS) + " L" +
                          F(iX - 14 * iS) + " " + F(iBase - 46 * iS) + " L" + F(iX - 1 * iS) + " " + F(iBase - 36 * iS) + " L" +
                          F(iX + 1 * iS) + " " + F(iBase - 56 * iS) + " L" + F(iX + 3 * iS) + " " + F(iBase - 40 * iS) + " L" +
                          F(iX + 16 * iS) + " " + F(iBase - 50 * iS) + " L" + F(iX + 3 * iS) + " " + F(iBase - 30 * iS) + " L" +
                          F(iX + 3 * iS) + " " + F(iBase) + " Z";
    return PathE(d, iFill, iFill, 1.5 * iS);
}

// The crown reaches down to 8 units above the base and the trunk starts at 9, so the one-unit
// overlap leaves no gap between them.
std::string PineTree(double iX, double iBase, double iS, const std::string& iFill) {
    return PathE("M" + F(iX) + " " + F(iBase - 40 * iS) + " L" + F(iX + 11 * iS) + " " + F(iBase - 8 * iS) + " L" + F(iX - 11 * iS) +
                     " " + F(iBase - 8 * iS) + " Z M" + F(iX - 2 * iS) + " " + F(iBase - 9 * iS) + " L" + F(iX + 2 * iS) + " " +
                     F(iBase - 9 * iS) + " L" + F(iX + 2 * iS) + " " + F(iBase) + " L" + F(iX - 2 * iS) + " " + F(iBase) + " Z",
                 iFill);
}

// The sides are 10 units high. The curve's control point is at 17, but a quadratic curve passes
// halfway to it, so the stone peaks at 13.5.
std::string Grave(double iX, double iBase, double iS, const std::string& iFill) {
    return PathE("M" + F(iX - 5 * iS) + " " + F(iBase) + " L" + F(iX - 5 * iS) + " " + F(iBase - 10 * iS) + " Q" + F(iX) + " " +
                     F(iBase - 17 * iS) + " " + F(iX + 5 * iS) + " " + F(iBase - 10 * iS) + " L" + F(iX + 5 * iS) + " " + F(iBase) + " Z",
                 iFill);
}

// A landscape iW x iH: sky, light, far and near hills, the camp's building, the ground.
// iHorizon is where the hills meet the sky (a share of the height).
// iDetail adds a few things on the near ground, iRoad a road to the camp's building.
std::string Landscape(int iCamp, double iW, double iH, double iHorizon, bool iStorm, uint32_t iSeed, bool iDetail = false,
                      bool iRoad = false) {
    const Sky s = SkyOf(iCamp, iStorm);
    // One generator feeds the stars, clouds, ridges, trees and ground details in turn. Adding or
    // removing a draw in the middle changes the layout of everything after it, even with the same
    // seed.
    Rng rng{iSeed};
    const double hy = iH * iHorizon;
    // Sizes are set for a 540-wide scene, half of a 1080 picture. On the 444-wide card a unit is
    // about 0.82, so the details shrink with it.
    const double unit = iW / 540;
    // Each layer stops where the next covers it: full-screen fills are what the render pays for.
    std::string body = RectE(0, 0, iW, hy + 24 * unit, 0, "url(#sky)");
    // Stars at night, a few clouds by day.
    if (iCamp != 0 && iCamp != 1) {
        for (int i = 0; i < 40; ++i) {
            body += CircleE(rng.In(0, iW), rng.In(0, hy * 0.8), rng.In(0.4, 1.4) * iW / 540, FillA("#FFFFFF", rng.In(0.3, 0.8)));
        }
    }
    const double lx = iCamp == 1 || iCamp == 0 ? iW * 0.72 : iW * 0.26;
    // Camp 1 has a low sun. On the 540 x 1080 menu scene its centre is near y 417 with radius
    // 37.8, and the far ridge, painted later around y 420, hides its lower part.
    const double ly = iCamp == 1 ? hy * 0.92 : hy * 0.42;
    const double lr = iW * (iCamp == 1 ? 0.07 : 0.085);
    // The halo is painted before the disc and fades to nothing at 3.2 times its radius, using the
    // lightglow gradient.
    body += CircleE(lx, ly, lr * 3.2, "url(#lightglow)");
    body += CircleE(lx, ly, lr, FillA(s.light, iStorm ? 0.55 : 0.95));
    if (iCamp == 2 || iCamp == 3) {
        body += CircleE(lx + lr * 0.35, ly - lr * 0.15, lr * 0.82, FillA(s.mid, 0.35));  // the moon's shade
    }
    if (iCamp == 1 || iCamp == 0) {
        for (int i = 0; i < 4; ++i) {
            const double cx = rng.In(0, iW);
            const double cy = rng.In(hy * 0.15, hy * 0.7);
            const double cw = rng.In(0.12, 0.22) * iW;
            // The three ellipses are opaque and the opacity belongs to their group, so the cloud
            // fades as one shape and the overlaps do not show as brighter patches.
            body += Group("", EllipseE(cx, cy, cw, cw * 0.18, "#FFFFFF") + EllipseE(cx - cw * 0.35, cy - cw * 0.08, cw * 0.4, cw * 0.2, "#FFFFFF") +
                                  EllipseE(cx + cw * 0.3, cy - cw * 0.1, cw * 0.45, cw * 0.22, "#FFFFFF"),
                          iStorm ? 0.12 : 0.35);
        }
    }
    if (iStorm) {
        // Storm clouds and a bolt.
        for (int i = 0; i < 6; ++i) {
            // Centres may lie a tenth of the width outside the picture, so some clouds are cut by
            // its edge.
            const double cx = rng.In(-0.1, 1.1) * iW;
            const double cy = rng.In(0.02, 0.35) * hy;
            body += EllipseE(cx, cy, iW * rng.In(0.18, 0.32), iW * rng.In(0.05, 0.09), FillA("#05060C", 0.45));
        }
        const double bx = iW * 0.6;
        // The bolt is measured in hundredths of the horizon's height: it starts at 10 and ends at
        // 72, so it stops above the hills whatever the picture's shape. The stroke has a floor of
        // 1.5, which the 444-wide card meets, since 444 / 300 is 1.48.
        const double bs = hy / 100;
        body += PathE("M" + F(bx) + " " + F(hy * 0.1) + " L" + F(bx - 8 * bs) + " " + F(hy * 0.1 + 30 * bs) + " L" + F(bx + 2 * bs) + " " +
                          F(hy * 0.1 + 30 * bs) + " L" + F(bx - 10 * bs) + " " + F(hy * 0.1 + 62 * bs),
                      "none", StrokeA("#F8F0FF", 0.85), std::max(1.5, iW / 300));
    }
    // The far ridge goes before the building and the near ridge after it, so the building stands
    // on one and has its foot hidden by the other.
    body += Ridge(rng, iW, hy - 34 * unit, 22 * unit, hy + 20 * unit, s.far, 10);
    // The camp's building stands on the far ridge; under a play screen's high horizon it keeps to
    // the side, clear of the row of wave icons.
    const bool side = iHorizon < 0.3;
    if (iCamp == 1) {
        body += Castle(iW * (side ? 0.14 : 0.3), hy - 16 * unit, 1.3 * unit, s.building, "#D8343E");
    } else if (iCamp == 2) {
        body += Cathedral(iW * (side ? 0.86 : 0.66), hy - 14 * unit, 1.5 * unit, s.building, "#52E3A4");
    } else if (iCamp == 3) {
        // With both camps in view the buildings are drawn smaller, one at each side, and the side
        // flag is not used.
        body += Castle(iW * 0.22, hy - 12 * unit, 1.0 * unit, s.building, "#D8343E");
        body += Cathedral(iW * 0.8, hy - 12 * unit, 1.1 * unit, s.building, "#52E3A4");
    } else {
        // Training: a fence along the yard.
        for (int i = 0; i < 14; ++i) {
            // The half step centres each post in its fourteenth of the width, leaving equal half
            // gaps at both edges.
            const double x = iW * (i + 0.5) / 14;
            body += RectE(x - 2 * unit, hy - 26 * unit, 4 * unit, 22 * unit, unit, s.building);
        }
        body += RectE(0, hy - 22 * unit, iW, 3 * unit, 0, s.building) + RectE(0, hy - 13 * unit, iW, 3 * unit, 0, s.building);
    }
    body += Ridge(rng, iW, hy, 10 * unit, hy + 20 * unit, s.near, 14);
    // Trees or graves on the near ridge.
    for (int i = 0; i < 7; ++i) {
        // Position and size are drawn before the kind is chosen, so this loop uses the same number
        // of draws for each camp.
        const double x = rng.In(0.02, 0.98) * iW;
        const double sc = rng.In(0.6, 1.0) * unit;
        // In the shared scene the right half takes the dead trees and graves and the left half the
        // pines, matching the cathedral on the right and the castle on the left.
        if (iCamp == 2 || (iCamp == 3 && x > iW / 2)) {
            body += i % 2 == 0 ? DeadTree(x, hy + 8 * unit, sc, s.groundBottom) : Grave(x, hy + 10 * unit, sc * 1.2, s.groundBottom);
        } else {
            body += PineTree(x, hy + 8 * unit, sc, s.groundBottom);
        }
    }
    // The ground starts 6 units below the horizon and covers the ridges' lower edges at 20 and the
    // sky's at 24, as well as the feet of the trees. Painted any earlier, it would leave those
    // edges showing.
    body += RectE(0, hy + 6 * unit, iW, iH - hy, 0, "url(#ground)");
    if (iRoad) {
        // A road winds from the bottom to the building on the ridge.
        const double bx = iCamp == 1 ? iW * 0.3 : (iCamp == 2 ? iW * 0.66 : iW * 0.5);
        const double top = hy + 6 * unit;
        const std::string road = iCamp == 1 ? "#B8A47A" : (iCamp == 2 ? "#4A4058" : "#7A6A6A");
        // Narrow far away, wide at the bottom edge.
        std::string left;
        std::string right;
        // t runs from 0 at the ridge to 1 at the bottom. The start 0.3 or 0.66 repeats the
        // building's place for a low horizon, so the two must change together.
        const int steps = 40;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const double x = bx + (iW * 0.5 - bx) * t + iW * 0.2 * std::sin(t * 3.4) * t;
            // The power bunches the points near the horizon, and the extra 4 carries the road past
            // the bottom edge so no strip of ground shows below it.
            const double y = top + (iH + 4 - top) * std::pow(t, 1.25);
            // The half width grows from 2 units at the ridge to 82 at the bottom, slowly at first,
            // which gives the sense of distance.
            const double half = (2 + 80 * std::pow(t, 1.4)) * unit;
            left += (i == 0 ? "M" : " L") + F(x - half) + " " + F(y);
            // The right edge is put in front of what is already there. Joined after the left edge,
            // the text runs down one side and back up the other as a single closed outline.
            right = " L" + F(x + half) + " " + F(y) + right;
        }
        body += PathE(left + right + " Z", FillA(road, 0.5));
    }
    if (iDetail) {
        const double top = hy + 6 * unit;
        for (int i = 0; i < 16; ++i) {
            const double x = rng.In(0.03, 0.97) * iW;
            const double y = top + rng.In(0.04, 0.5) * (iH - top);
            // Things lower on the ground are nearer and so larger: from 0.68 units at 0.04 of the
            // ground's depth to 1.6 units at 0.5, the lowest they are placed.
            const double sc = unit * (0.6 + 2.0 * (y - top) / (iH - top));
            if (iCamp == 1) {
                // Flowers and grass tufts of the meadow.
                body += PathE("M" + F(x - 3 * sc) + " " + F(y) + " L" + F(x - 1 * sc) + " " + F(y - 5 * sc) + " M" + F(x) + " " + F(y) + " L" +
                                  F(x + 1 * sc) + " " + F(y - 6 * sc) + " M" + F(x + 3 * sc) + " " + F(y) + " L" + F(x + 4 * sc) + " " +
                                  F(y - 4 * sc),
                              "none", StrokeA("#2E5A2A", 0.7), 1.2 * sc);
                // Every third tuft has a flower, and parity picks its colour: 0, 6 and 12 are
                // pale, 3, 9 and 15 are red.
                if (i % 3 == 0) {
                    body += CircleE(x + 6 * sc, y - 2 * sc, 1.4 * sc, FillA(i % 2 == 0 ? "#F6F0C0" : "#E86A7A", 0.85));
                }
            } else {
                // Stones and graves of the Veil's fields.
                body += i % 4 == 0 ? Grave(x, y, sc, FillA("#0E0A14", 0.7))
                                   : EllipseE(x, y, 4 * sc, 1.8 * sc, FillA(iCamp == 2 ? "#5A5068" : "#5A5868", 0.6));
            }
        }
    }
    // Mist over the Veil's ground; soft light patches on the Rose's.
    if (iCamp == 2 || iCamp == 3) {
        // Appended last, so the mist also veils the trees, the road and the details.
        body += EllipseE(iW * 0.3, hy + 14 * unit, iW * 0.5, 10 * unit, FillA("#9AE8D0", 0.12)) +
                EllipseE(iW * 0.8, hy + 26 * unit, iW * 0.45, 8 * unit, FillA("#9AE8D0", 0.1));
    }
    return body;
}

// iShade darkens the ground toward the bottom (0 none, 1 black), so panels over it stay legible.
std::string LandscapeDefs(int iCamp, bool iStorm, double iShade = 0) {
    // The four gradients are written for each camp, though only a cathedral uses window. Its outer
    // colour repeats the glow passed to Cathedral, so the two should change together.
    const Sky s = SkyOf(iCamp, iStorm);
    // The sky's box ends a little below the horizon.
    return Linear("sky", {{0, s.top}, {0.5, s.mid}, {0.88, s.horizon}, {1, s.horizon}}) +
           Linear("ground", {{0, s.groundTop}, {0.35, s.groundBottom}, {1, Mix(s.groundBottom, "#000000", iShade)}}) +
           Radial("lightglow", {{0, s.light, 0.55}, {1, s.light, 0}}) + Radial("window", {{0, "#FFFFFF", 0.9}, {1, "#52E3A4", 0}});
}

}  // namespace

std::string Backdrop(int iCamp, int iWidth, int iHeight, Use iUse) {
    // Drawn at half size; the render scales it up.
    const double w = iWidth / 2.0;
    const double h = iHeight / 2.0;
    // The play value lies below the 0.3 limit in Landscape, which moves the building to the side;
    // the other two keep it further in.
    const double horizon = iUse == Use::Play ? 0.24 : (iUse == Use::Menu ? 0.42 : 0.36);
    // Camp and use both enter the seed, so the menu and loading pictures of one camp do not share
    // a layout.
    const uint32_t seed = 7u + static_cast<uint32_t>(iCamp) * 31u + static_cast<uint32_t>(iUse) * 3u;
    // The play scene goes without ground details, leaving the area under the board quiet. The road
    // belongs to the menu scene, which includes the login picture.
    const std::string body = Landscape(iCamp, w, h, horizon, false, seed, iUse != Use::Play, iUse == Use::Menu);
    const std::string defs = LandscapeDefs(iCamp, false, iUse == Use::Play ? 0.45 : 0.4);
    return Doc(iWidth, iHeight, "0 0 " + F(w) + " " + F(h), defs, body);
}

// The scene and its overlays go into a clipped group, and the frame is drawn after that group
// closes so that its full width shows. Work is done in a 444 x 224 box and written at twice that
// size.
std::string CampCard(int iCamp, bool iHard, bool iSelected) {
    const double w = 444;
    const double h = 224;
    const int sky = iCamp == 0 ? 0 : iCamp;
    // The group opened here is closed just before the rim; shapes added in between are cut to the
    // rounded card. The hard flag adds 5 to the seed, so camp 1 uses 118 or 123 and the two cards
    // are laid out differently.
    std::string body = "<g clip-path=\"url(#card)\">" +
                       Landscape(sky, w, h, 0.62, iHard, 101u + static_cast<uint32_t>(iCamp) * 17u + (iHard ? 5u : 0u));
    if (iCamp == 0) {
        // A straw dummy and a target in the yard.
        body += RectE(118, 120, 6, 70, 2, "#6B4423", "#2A1A0C", 2) + RectE(96, 132, 50, 6, 2, "#6B4423", "#2A1A0C", 2) +
                EllipseE(121, 148, 16, 22, "#D8B868", "#5A4220", 2.4) + CircleE(121, 118, 11, "#E0C478", "#5A4220", 2.4) +
                PathE("M112 150 L130 150 M121 138 L121 164", "none", "#8A6A30", 2);
        // The rings are painted from radius 26 down to 4, since a larger disc added later would
        // cover the smaller ones.
        body += RectE(322, 150, 5, 44, 2, "#6B4423", "#2A1A0C", 1.6) + CircleE(324, 140, 26, "#F4EEDD", "#2A1A0C", 2.4) +
                CircleE(324, 140, 18, "#D8343E") + CircleE(324, 140, 10, "#F4EEDD") + CircleE(324, 140, 4, "#D8343E") +
                PathE("M300 120 L322 139", "none", "#5A3A1A", 2.4) + PathE("M300 120 L296 114 M300 120 L294 121", "none", "#F4EEDD", 2);
    }
    if (iHard) {
        // Rain over the hard runs.
        Rng rng{999u + static_cast<uint32_t>(iCamp)};
        std::string rain;
        for (int i = 0; i < 60; ++i) {
            const double x = rng.In(0, w + 40);
            const double y = rng.In(-10, h);
            // The drops share one path, so the whole shower is a single stroked element. The
            // lowercase l is relative: a drop falls 16 and drifts 6 to the left, which is why
            // starts go 40 past the right edge.
            rain += "M" + F(x) + " " + F(y) + " l-6 16 ";
        }
        body += PathE(rain, "none", StrokeA("#C8D8F0", 0.35), 1.2);
        // The dark sheet lies over the rain too, but under the selection light and the rim, which
        // keep their full strength.
        body += RectE(0, 0, w, h, 0, FillA("#000000", 0.2));
    }
    if (iSelected) {
        body += RectE(0, 0, w, h, 0, "url(#lit)") + RectE(6, 6, w - 12, h - 12, 15, "none", StrokeA(kGold, 0.35), 14);
    }
    body += "</g>";
    // Training borrows palette 6 for its frame instead of asking for palette 0.
    const Palette pal = iCamp == 0 ? CampPalette(6) : CampPalette(iCamp);
    // Selection wins over the hard colour, so a selected hard card has the same gold rim as a
    // normal one.
    const std::string rim = iSelected ? kGold : (iHard ? "#8A4A4A" : pal.light);
    body += RectE(3, 3, w - 6, h - 6, 18, "none", pal.line, 6) + RectE(6, 6, w - 12, h - 12, 15, "none", rim, iSelected ? 5 : 3);
    if (iSelected) {
        body += RectE(12, 12, w - 24, h - 24, 11, "none", StrokeA("#FFF4C8", 0.6), 1.6);
    }
    // The clip's edge lies 4 units in, beneath the outline, which covers 0 to 6. Its numbers are
    // fixed for a 444 x 224 card and must follow any change of w or h.
    const std::string defs = LandscapeDefs(sky, iHard) +
                             "<clipPath id=\"card\"><rect x=\"4\" y=\"4\" width=\"436\" height=\"216\" rx=\"17\"/></clipPath>" +
                             Radial("lit", {{0, "#FFF4C8", 0.3}, {0.6, "#FFF4C8", 0.12}, {1, "#FFF4C8", 0.04}}, 0.5, 0.4, 0.7);
    return Doc(888, 448, "0 0 444 224", defs, body);
}

// Zero draws the gems and any other value the shield, both in a 100 x 100 box.
std::string StudioLogo(int iWhich) {
    std::string defs;
    std::string body;
    if (iWhich == 0) {
        // The partner studio: three gems that meet in one, as three pieces merge.
        defs = Radial("back", {{0, "#3A4A6A"}, {1, "#141A28"}}) + Linear("gem", {{0, "#9BE7FF"}, {1, "#2E7BD6"}}) +
               Linear("gem2", {{0, "#F6C667"}, {1, "#B06A1E"}}) + Linear("gem3", {{0, "#C9A6FF"}, {1, "#6A3AB8"}});
        body = CircleE(50, 50, 46, "url(#back)", "#0A0E18", 2.4) + CircleE(50, 50, 41, "none", "#8AA8D8", 1.2);
        const char* fills[] = {"url(#gem)", "url(#gem2)", "url(#gem3)"};
        for (int i = 0; i < 3; ++i) {
            // One upright gem is turned by 0, 120 and 240 degrees about the centre. Its inner tip
            // stops 2 units short, and the white disc added after the loop hides the gap.
            body += Group("rotate(" + std::to_string(i * 120) + " 50 50)",
                          PathE("M50 48 L40 30 L50 14 L60 30 Z", fills[i], "#0A0E18", 2.0) + PathE("M50 16 L46 30 L50 46", "none", StrokeA("#FFFFFF", 0.6), 1.2));
        }
        body += CircleE(50, 50, 6, "#FFFFFF", "#0A0E18", 1.8);
    } else {
        // The maker: a crowned shield with a rising star.
        defs = Linear("shield", {{0, "#E84A3A"}, {1, "#7A1420"}}) + Radial("glow", {{0, "#FFF4C8", 0.9}, {1, "#F2C14E", 0}});
        body = CircleE(50, 48, 40, "url(#glow)") +
               PathE("M26 28 Q50 20 74 28 L74 52 Q74 76 50 88 Q26 76 26 52 Z", "url(#shield)", "#2A0C08", 2.6) +
               PathE("M31 32 Q50 26 69 32 L69 52 Q69 71 50 82 Q31 71 31 52 Z", "none", kGold, 1.6) +
               PathE("M50 36 L54.5 48 L67 48 L57 56 L61 68 L50 60.5 L39 68 L43 56 L33 48 L45.5 48 Z", kGold, "#2A0C08", 1.6) +
               PathE("M34 24 L36 12 L43 18 L50 8 L57 18 L64 12 L66 24 Q50 19 34 24 Z", kGold, "#2A0C08", 1.8);
    }
    return Doc(640, 640, "0 0 100 100", defs, body);
}

std::string GameEmblem(int iWidth, int iHeight) {
    // Drawn in a 200-wide box; the height follows the picture's shape.
    const double bw = 200;
    // A 900 x 360 picture gives a box 80 high and a scale of about 0.91.
    const double bh = 200.0 * iHeight / iWidth;
    const double cx = bw / 2;
    const double cy = bh * 0.46;
    // The scale follows the height alone. The glow reaches 92 units to each side, so it fits the
    // 200-wide box while the box is no higher than about 95.
    const double s = bh / 88;
    const Palette rose = CampPalette(1);
    const Palette veil = CampPalette(2);
    std::string defs = Linear("left", {{0, rose.main}, {1, rose.dark}}) + Linear("right", {{0, veil.main}, {1, veil.dark}}) +
                       Radial("glow", {{0, "#FFF4C8", 0.75}, {1, "#F2C14E", 0}}) +
                       "<clipPath id=\"lhalf\"><rect x=\"-40\" y=\"-40\" width=\"40\" height=\"80\"/></clipPath>" +
                       "<clipPath id=\"rhalf\"><rect x=\"0\" y=\"-40\" width=\"40\" height=\"80\"/></clipPath>";
    const std::string line = "#14102A";
    const std::string shield = "M-28 -28 Q0 -36 28 -28 L28 2 Q28 26 0 38 Q-28 26 -28 2 Z";
    std::string crest;
    crest += EllipseE(0, 0, 92, 40, "url(#glow)");
    // Wings, left blue and right violet.
    for (int side : {-1, 1}) {
        // The wing is drawn once for the right side, and a scale of -1 mirrors it to the left.
        const std::string fill = side < 0 ? rose.main : veil.main;
        const std::string dark = side < 0 ? rose.dark : veil.dark;
        std::string wing;
        for (int f = 0; f < 4; ++f) {
            const double y = -16 + f * 9;
            // The four feathers reach 84, 72, 60 and 48 units and start at x 20, where the shield
            // painted later covers their roots.
            const double reach = 84 - f * 12;
            wing += PathE("M20 " + F(y) + " Q" + F(reach * 0.6) + " " + F(y - 14 + f * 2) + " " + F(reach) + " " + F(y - 8 + f * 3) + " Q" +
                              F(reach * 0.7) + " " + F(y + 6) + " 20 " + F(y + 10) + " Z",
                          f % 2 == 0 ? fill : dark, line, 1.8);
        }
        crest += Group("scale(" + std::to_string(side) + " 1)", wing);
    }
    // A sword and a staff crossed behind the shield.
    crest += Group("rotate(-35)", PathE("M-3 40 L-3 -50 L0 -58 L3 -50 L3 40 Z", "#D8E2EE", line, 1.8) + RectE(-12, 30, 24, 5, 2, kGold, line, 1.4));
    crest += Group("rotate(35)", RectE(-2.5, -46, 5, 92, 2, "#8B5A2B", line, 1.6) + CircleE(0, -50, 7, veil.accent, line, 1.8));
    // The same outline is filled twice, each time clipped to one half. The clips meet at x 0, and
    // the gold line painted next hides the join.
    crest += "<g clip-path=\"url(#lhalf)\">" + PathE(shield, "url(#left)") + "</g>";
    crest += "<g clip-path=\"url(#rhalf)\">" + PathE(shield, "url(#right)") + "</g>";
    crest += PathE(shield, "none", line, 2.6) + PathE("M0 -32 L0 36", "none", kGold, 2);
    // The Rose's flower and the Veil's eye, one each side.
    std::string flower;
    for (int i = 0; i < 5; ++i) {
        flower += "<ellipse cx=\"0\" cy=\"-4.5\" rx=\"3.6\" ry=\"5.4\" fill=\"#D8343E\" stroke=\"" + line +
                  "\" stroke-width=\"1.2\" transform=\"rotate(" + std::to_string(i * 72) + ")\"/>";
    }
    crest += Group("translate(-13 -2)", flower + CircleE(0, 0, 3, kGold, line, 1));
    crest += Group("translate(13 -2)", PathE("M-9 0 Q0 -7 9 0 Q0 7 -9 0 Z", "#E6D6FF", line, 1.4) + CircleE(0, 0, 3.2, veil.accent, line, 1));
    // A crown over the shield and a blank ribbon under it.
    crest += PathE("M-16 -30 L-18 -44 L-8 -36 L0 -48 L8 -36 L18 -44 L16 -30 Q0 -35 -16 -30 Z", kGold, line, 1.8) +
             CircleE(0, -40, 2.4, "#D8343E");
    // The ribbon's tails come first and reach in to x 44; the band runs out to 46 and overlaps
    // them.
    crest += PathE("M-56 30 L-44 26 L-44 40 L-56 44 L-50 37 Z", "#8E1F2C", line, 1.8) +
             PathE("M56 30 L44 26 L44 40 L56 44 L50 37 Z", "#8E1F2C", line, 1.8) +
             PathE("M-46 24 Q0 34 46 24 L46 38 Q0 48 -46 38 Z", "#C8343E", line, 2.2) +
             PathE("M-42 31 Q0 40 42 31", "none", StrokeA("#FFD0C0", 0.5), 1.2);
    // The crest is drawn around its own origin. SVG applies the scale first and the move second,
    // so the offset itself is not scaled.
    const std::string body = Group("translate(" + F(cx) + " " + F(cy) + ") scale(" + F(s) + ")", crest);
    return Doc(iWidth, iHeight, "0 0 " + F(bw) + " " + F(bh), defs, body);
}

std::string Runner(int iCamp, int iFrame) {
    // A little soldier of the camp in three steps of a run, drawn like a piece.
    const Palette p = CampPalette(iCamp);
    // Each row holds the front and the back leg's angle in degrees. A positive angle swings the
    // foot to the left, and the third step swaps the first one's pose.
    static const double kLegs[3][2] = {{34, -30}, {6, -6}, {-30, 34}};
    static const double kLift[3] = {0, -3, 0};
    // Clamps the frame to 1..3 before making it an index: 0 gives the first step and 9 the last,
    // so the tables are not read out of range.
    const int f = std::min(3, std::max(1, iFrame)) - 1;
    const double lift = kLift[f];
    std::string fig;
    // The shadow takes no lift. It stays on the ground while the body rises 3 units in the middle
    // step.
    fig += EllipseE(30, 77, 13, 2.6, FillA("#000000", 0.28));
    auto leg = [&](double angle, const std::string& fill) {
        return Group("rotate(" + F(angle) + " 30 " + F(54 + lift) + ")",
                     RectE(26.5, 52 + lift, 7, 20, 3, fill, p.line, 1.8) + EllipseE(31.5, 72 + lift, 5, 3, p.line));
    };
    fig += leg(kLegs[f][1], p.dark);
    fig += leg(kLegs[f][0], p.dark);
    // The arms swing against the legs at nine tenths of their angle: a front leg at 34 puts the
    // front arm at -30.6 and the back arm at 30.6. The back arm is added before the torso and so
    // passes behind it.
    const double arm = -kLegs[f][0] * 0.9;
    fig += Group("rotate(" + F(-arm) + " 24 " + F(40 + lift) + ")", RectE(20, 38 + lift, 6, 15, 3, p.main, p.line, 1.6));
    std::string torso;
    if (iCamp == 2) {
        torso = PathE("M20 38 Q30 32 40 38 L43 58 Q30 62 17 58 Z", p.main, p.line, 2) + PathE("M30 38 L30 60", "none", p.light, 1.4);
    } else {
        torso = PathE("M20 38 Q30 33 40 38 L40 56 Q30 59 20 56 Z", p.main, p.line, 2) + PathE("M21 50 Q30 53 39 50", "none", kGold, 2);
    }
    fig += Group("translate(0 " + F(lift) + ")", torso);
    // The weapon shares the arm's group and swings with it. Arms and legs add the lift to their
    // own coordinates because their pivots must rise too, while the torso and head are simply
    // moved.
    fig += Group("rotate(" + F(arm) + " 36 " + F(40 + lift) + ")",
                 RectE(34, 38 + lift, 6, 15, 3, p.main, p.line, 1.6) +
                     (iCamp == 2 ? RectE(36, 20 + lift, 2.4, 36, 1, "#8B5A2B", p.line, 1) + CircleE(37.2, 19 + lift, 3.4, p.accent, p.line, 1.2)
                                 : PathE("M36 52 L36 26 L37.5 22 L39 26 L39 52 Z", p.light, p.line, 1.2)));
    std::string head = CircleE(30, 24, 12, p.skin, p.line, 2);
    if (iCamp == 2) {
        // This replaces the plain head, since the hood has to lie behind the face. The helmet in
        // the other branch is added on top of it instead.
        head = PathE("M16 28 Q16 8 30 6 Q44 8 44 28 Q40 38 30 38 Q20 38 16 28 Z", p.dark, p.line, 2) + CircleE(31, 26, 9, p.skin, p.line, 1.5) +
               PathE("M21 23 Q30 14 40 23 Q34 19 30 19 Q26 19 21 23 Z", p.dark);
        head += EllipseE(28, 26, 1.4, 1.8, "#1E1A24") + EllipseE(35, 26, 1.4, 1.8, "#1E1A24");
    } else {
        head += EllipseE(29, 25, 1.5, 1.9, "#1E1A24") + EllipseE(36, 25, 1.5, 1.9, "#1E1A24");
        head += PathE("M18 23 Q18 11 30 10 Q42 11 42 23 L38 21 L38 18 L22 18 L22 21 Z", p.light, p.line, 1.8) +
                PathE("M30 10 Q26 2 34 0 Q32 6 38 8 Q33 9 31 11 Z", "#D8343E", p.line, 1.2);
    }
    fig += Group("translate(0 " + F(lift) + ")", head);
    // Leaning into the run.
    const std::string body = Group("rotate(8 30 60)", fig);
    return Doc(120, 160, "0 0 60 80", "", body);
}

std::string RoadTile(int iVariant) {
    Rng rng{static_cast<uint32_t>(iVariant) * 7919u + 17u};
    std::string body = RectE(0, 0, 44, 44, 4, "#6E5E48") + RectE(1, 1, 42, 42, 4, "none", "#3A3024", 1.6);
    // Four cobbles, shifted a little per variant.
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            // Stones sit 20 units apart with up to 1.5 of shift and are 15 to 18 wide, so
            // neighbours may overlap by a unit. The last one ends at 42.5 at most, inside the
            // 44-unit tile.
            const double x = 3 + c * 20 + rng.In(-1.5, 1.5);
            const double y = 3 + r * 20 + rng.In(-1.5, 1.5);
            const double w = rng.In(15, 18);
            const double h = rng.In(15, 18);
            // The sum steps through three shades, so the two stones with equal r + c match.
            // Variant 1 gives 1, 2, 2 and 0, and the next variant moves the shades on by one.
            const std::string fill = (r + c + iVariant) % 3 == 0 ? "#A8967A" : ((r + c + iVariant) % 3 == 1 ? "#9A8A70" : "#B4A488");
            body += RectE(x, y, w, h, 5, fill, "#3A3024", 1.4) + PathE("M" + F(x + 3) + " " + F(y + 4) + " Q" + F(x + w / 2) + " " +
                                                                          F(y + 2) + " " + F(x + w - 3) + " " + F(y + 4),
                                                                      "none", StrokeA("#FFFFFF", 0.35), 1.2);
        }
    }
    // Variants 2, 3 and 4 add a crack, grass or pebbles over the stones; other numbers stay plain.
    if (iVariant == 2) {
        body += PathE("M8 30 L12 34 L10 38", "none", "#3A3024", 1.2);
    } else if (iVariant == 3) {
        body += PathE("M19 44 L21 38 M22 44 L23 37 M25 44 L27 39", "none", "#5E8C3A", 1.6);
    } else if (iVariant == 4) {
        body += CircleE(33, 12, 1.6, "#D8CCB0") + CircleE(12, 32, 1.2, "#D8CCB0");
    }
    return Doc(44, 44, "0 0 44 44", "", body);
}

}  // namespace Art::Scene
