/*
 * Builds SVG drawings as plain text, from single shapes up to finished medallions, buttons, panels
 * and symbols. Numbers go through N and paint through Sty, whose attribute text the shape
 * functions place inside their tags; the larger pieces join such tags together. The order of
 * joining is the order of painting, so what is added later covers what came before. Nothing is
 * kept between calls, but Medallion, ButtonFace and Panel define gradients under fixed ids, so one
 * document should hold a single set of colours for each of them.
 */
#include "InterfaceParts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Art::Ui {
namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

std::string N(double iValue) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", iValue);
    std::string s = buf;
    // The two printed decimals put a point before any zeros of the whole part, so the loop stops
    // there and 100 keeps its own zeros.
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    // A tiny negative such as -0.001 prints as -0.00 and is trimmed to -0, which is turned into a
    // plain zero.
    return s == "-0" ? "0" : s;
}

// Returns attributes with a leading space, ready to follow a closing quote; callers may append
// further attributes to the result. An empty fill must be written as none, because SVG fills
// shapes with black by default. Opacities of 1 or more are left out, as 1 is the SVG default.
std::string Sty(const std::string& iFill, const std::string& iStroke, double iWidth, double iFillOpacity,
                double iStrokeOpacity) {
    std::string a = " fill=\"" + (iFill.empty() ? std::string("none") : iFill) + "\"";
    if (iFillOpacity < 1) {
        a += " fill-opacity=\"" + N(iFillOpacity) + "\"";
    }
    // A stroke needs both a colour and a positive width; with either missing, the stroke opacity
    // is dropped as well.
    if (!iStroke.empty() && iWidth > 0) {
        a += " stroke=\"" + iStroke + "\" stroke-width=\"" + N(iWidth) + "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
        if (iStrokeOpacity < 1) {
            a += " stroke-opacity=\"" + N(iStrokeOpacity) + "\"";
        }
    }
    return a;
}

// Both strings go in as they are, without escaping, so they must already be valid attribute text.
std::string Path(const std::string& iD, const std::string& iStyle) { return "<path d=\"" + iD + "\"" + iStyle + "/>"; }

std::string Circle(double iX, double iY, double iR, const std::string& iStyle) {
    return "<circle cx=\"" + N(iX) + "\" cy=\"" + N(iY) + "\" r=\"" + N(iR) + "\"" + iStyle + "/>";
}

std::string Ellipse(double iX, double iY, double iRx, double iRy, const std::string& iStyle) {
    return "<ellipse cx=\"" + N(iX) + "\" cy=\"" + N(iY) + "\" rx=\"" + N(iRx) + "\" ry=\"" + N(iRy) + "\"" + iStyle + "/>";
}

std::string Rect(double iX, double iY, double iW, double iH, double iR, const std::string& iStyle) {
    return "<rect x=\"" + N(iX) + "\" y=\"" + N(iY) + "\" width=\"" + N(iW) + "\" height=\"" + N(iH) + "\" rx=\"" + N(iR) +
           "\"" + iStyle + "/>";
}

// The opacity applies to the group as a whole, so overlapping parts do not show through each other
// as they would with an opacity of their own.
std::string Group(const std::string& iTransform, const std::string& iBody, double iOpacity) {
    std::string g = "<g";
    if (!iTransform.empty()) {
        g += " transform=\"" + iTransform + "\"";
    }
    if (iOpacity < 1) {
        g += " opacity=\"" + N(iOpacity) + "\"";
    }
    return g + ">" + iBody + "</g>";
}

std::string Stop(double iOffset, const std::string& iColor, double iOpacity) {
    std::string s = "<stop offset=\"" + N(iOffset) + "\" stop-color=\"" + iColor + "\"";
    if (iOpacity < 1) {
        s += " stop-opacity=\"" + N(iOpacity) + "\"";
    }
    return s + "/>";
}

std::string LinearV(const std::string& iId, const std::string& iTop, const std::string& iBottom) {
    return "<linearGradient id=\"" + iId + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">" + Stop(0, iTop) + Stop(1, iBottom) +
           "</linearGradient>";
}

// Takes ready-made stops, so a caller can pass as many as it likes, in rising order of offset.
std::string LinearH(const std::string& iId, const std::string& iStops) {
    return "<linearGradient id=\"" + iId + "\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">" + iStops + "</linearGradient>";
}

// The centre sits above the middle, so the light seems to come from the top. As 38% and 62% add up
// to 100%, the outer colour is reached just at the bottom edge.
std::string Radial(const std::string& iId, const std::string& iInner, const std::string& iOuter, double iOuterOpacity) {
    return "<radialGradient id=\"" + iId + "\" cx=\"50%\" cy=\"38%\" r=\"62%\">" + Stop(0, iInner) +
           Stop(1, iOuter, iOuterOpacity) + "</radialGradient>";
}

// The rim disc lies under a smaller face, leaving a ring between them. The optional gold line at
// radius 43.5 falls in that ring, between the face's ink, which ends at 41, and the rim's, which
// starts at 45.5.
std::string Medallion(const std::string& iMain, const std::string& iLight, const std::string& iRim, bool iGilt) {
    std::string out = "<defs>" + Radial("mdFace", iLight, iMain) + "</defs>";
    out += Circle(50, 50, 47, Sty(iRim, kInk, 3));
    out += Circle(50, 50, 40, Sty("url(#mdFace)", kInk, 2));
    if (iGilt) {
        out += Circle(50, 50, 43.5, Sty("", kGold, 2.2));
    }
    // A soft sheen on the upper left, as on the supply medals.
    out += Path("M22 40 A30 30 0 0 1 50 14", Sty("", "#FFFFFF", 3, 1, 0.45));
    return out;
}

// Pressing lowers the face and thins the lip, while the button's bottom edge stays at iH - 3. At a
// height of 100 the face runs from 3 to 88 when raised and from 7 to 94 when pressed.
std::string ButtonFace(double iW, double iH, const std::string& iHighlight, const std::string& iBody,
                       const std::string& iLip, const std::string& iTrim, bool iPressed) {
    // Corners grow with the height up to 40 units, a limit reached at a height of about 133.
    const double r = std::min(iH * 0.3, 40.0);
    const double lip = iPressed ? iH * 0.03 : iH * 0.09;
    const double top = iPressed ? iH * 0.07 : 3;
    const double faceH = iH - top - 3 - lip;
    std::string out = "<defs>" + LinearV("bfShine", iHighlight, iBody) + "</defs>";
    // The lip under the face makes it read as something to press.
    out += Rect(3, top, iW - 6, iH - top - 3, r, Sty(iLip, kInk, 3));
    // One flat colour where the label lies; the shine stays in the top fifth.
    out += Rect(3, top, iW - 6, faceH, r, Sty(iBody, kInk, 3));
    // The gradient ends in the body colour, so at full strength the shine's lower edge melts into
    // the face.
    out += Rect(7, top + 3, iW - 14, faceH * 0.42, r * 0.8, Sty("url(#bfShine)", "", 0, iPressed ? 0.5 : 1));
    out += Rect(3, top, iW - 6, faceH, r, Sty("", kInk, 3));
    out += Rect(9, top + 6, iW - 18, faceH - 12, r * 0.7, Sty("", iTrim, 2, 1, 0.55));
    if (!iPressed) {
        out += Path("M" + N(r + 8) + " " + N(top + 9) + " L" + N(iW - r - 8) + " " + N(top + 9), Sty("", "#FFFFFF", 3.5, 1, 0.4));
    }
    // Studs at the very ends, clear of the label and of an icon beside it.
    const double cy = top + faceH / 2;
    // The studs are placed from the face's middle, so they sink with it: at a height of 100 their
    // centre moves from 45.5 to 50.5.
    for (double x : {14.0, iW - 14}) {
        out += Path("M" + N(x) + " " + N(cy - 7) + " L" + N(x + 6) + " " + N(cy) + " L" + N(x) + " " + N(cy + 7) + " L" +
                        N(x - 6) + " " + N(cy) + " Z",
                    Sty(iTrim, kInk, 1.5));
    }
    return out;
}

std::string Panel(double iW, double iH, const std::string& iFaceTop, const std::string& iFaceBottom,
                  const std::string& iEdge, const std::string& iTrim, double iEdgeWidth) {
    std::string out = "<defs>" + LinearV("pnFace", iFaceTop, iFaceBottom) + "</defs>";
    const double e = iEdgeWidth;
    // A stroke straddles its edge, so the rectangle is moved in by half the edge width plus 1.
    // With an edge of 6 it starts at 4 and the stroke covers 1 to 7.
    out += Rect(e / 2 + 1, e / 2 + 1, iW - e - 2, iH - e - 2, 14, Sty("url(#pnFace)", iEdge, e));
    out += Rect(e + 5, e + 5, iW - 2 * e - 10, iH - 2 * e - 10, 9, Sty("", iTrim, 1.5, 1, 0.5));
    // Corner brackets.
    const double k = std::min(iW, iH) * 0.16;
    const double m = e + 10;
    // The signs dx and dy point inwards from the corner, so one shape serves all four. On a 200 x
    // 100 panel with an edge of 6, k is 16 and m is 16, and the top right bracket runs (184, 32),
    // (184, 16), (168, 16).
    auto corner = [&](double x, double y, double dx, double dy) {
        return Path("M" + N(x) + " " + N(y + dy * k) + " L" + N(x) + " " + N(y) + " L" + N(x + dx * k) + " " + N(y),
                    Sty("", iTrim, std::max(2.5, e * 0.6)));
    };
    out += corner(m, m, 1, 1) + corner(iW - m, m, -1, 1) + corner(m, iH - m, 1, -1) + corner(iW - m, iH - m, -1, -1);
    return out;
}

std::string Sword(const std::string& iBlade, const std::string& iHilt, double iStroke) {
    // The guard starts at y 62, above the blade's foot at 64, and is drawn later to cover the
    // join.
    return Path("M43 64 L43 22 L50 8 L57 22 L57 64 Z", Sty(iBlade, kInk, iStroke)) + Path("M50 18 L50 60", Sty("", "#B8C4D4", 2.5)) +
           Rect(30, 62, 40, 10, 4, Sty(iHilt, kInk, iStroke)) + Rect(45, 72, 10, 14, 2, Sty("#8B5A2B", kInk, iStroke)) +
           Circle(50, 89, 5.5, Sty(iHilt, kInk, iStroke * 0.8));
}

std::string Heart(const std::string& iFill, double iStroke) {
    return Path("M50 84 L22 56 Q10 42 20 28 Q32 16 46 26 L50 30 L54 26 Q68 16 80 28 Q90 42 78 56 Z", Sty(iFill, kInk, iStroke)) +
           Path("M26 40 Q28 30 36 29", Sty("", "#FFFFFF", iStroke * 0.9, 1, 0.7));
}

std::string Wing(const std::string& iFill, double iStroke) {
    // A swept wing of three feathers with speed lines behind it.
    return Path("M28 70 Q34 30 84 18 Q80 30 70 36 Q82 36 88 34 Q80 48 66 52 Q76 54 82 54 Q70 68 50 70 Q40 72 28 70 Z",
                Sty(iFill, kInk, iStroke)) +
           Path("M40 64 Q50 44 74 32 M44 66 Q56 56 72 50", Sty("", "#9AB8D8", iStroke * 0.7)) +
           Path("M10 58 L24 58 M14 72 L26 72 M18 84 L40 84", Sty("", "#FFFFFF", iStroke * 1.2, 1, 0.85));
}

std::string Gear(double iCx, double iCy, double iR, const std::string& iFill, double iStroke) {
    std::string d;
    const int teeth = 8;
    // Four points for each tooth, at equal steps of 11.25 degrees. The whole-number division i / 4
    // gives the tooth and must stay so; taking off 0.125 starts the first one at -5.625 degrees.
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth: two points out, two points in.
        const double angle = (i / 4 + (i % 4) * 0.25 - 0.125) * 2 * kPi / teeth;
        // The middle two of each four points lie on the outer radius, the others at 0.76 of it: 38
        // and 28.88 for a radius of 38.
        const double radius = (i % 4 == 1 || i % 4 == 2) ? iR : iR * 0.76;
        d += (i == 0 ? "M" : " L") + N(iCx + radius * std::cos(angle)) + " " + N(iCy + radius * std::sin(angle));
    }
    d += " Z";
    return Path(d, Sty(iFill, kInk, iStroke)) + Circle(iCx, iCy, iR * 0.3, Sty("#2A3240", kInk, iStroke * 0.8));
}

// Both rings start at (50, 22) and have the centre (50, 50). The large-arc flag picks the
// 270-degree way round, and the sweep flag its direction: 1 runs clockwise to (22, 50), 0 the
// other way to (78, 50).
std::string TurnArrow(bool iClockwise, const std::string& iFill, double iStroke) {
    // Three quarters of a ring from the top, the arrowhead at its end pointing up.
    const std::string ring = iClockwise ? "M50 22 A28 28 0 1 1 22 50" : "M50 22 A28 28 0 1 0 78 50";
    const std::string head = iClockwise ? "M9 55 L22 36 L35 55 Z" : "M65 55 L78 36 L91 55 Z";
    // The head is drawn last to hide the ring's end, and its x values are centred on that end, 22
    // or 78.
    return Path(ring, Sty("", kInk, iStroke + 9)) + Path(ring, Sty("", iFill, 9)) + Path(head, Sty(iFill, kInk, iStroke));
}

// Four tips at distance iR, joined by curves pulled in towards the centre. A smaller factor than
// 0.28 makes the arms thinner; at 0.5 the sides would be straight.
std::string Sparkle(double iX, double iY, double iR, const std::string& iFill) {
    const double s = iR * 0.28;
    return Path("M" + N(iX) + " " + N(iY - iR) + " Q" + N(iX + s) + " " + N(iY - s) + " " + N(iX + iR) + " " + N(iY) + " Q" +
                    N(iX + s) + " " + N(iY + s) + " " + N(iX) + " " + N(iY + iR) + " Q" + N(iX - s) + " " + N(iY + s) + " " +
                    N(iX - iR) + " " + N(iY) + " Q" + N(iX - s) + " " + N(iY - s) + " " + N(iX) + " " + N(iY - iR) + " Z",
                Sty(iFill));
}

}  // namespace Art::Ui
