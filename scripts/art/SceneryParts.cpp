/*
 * Turns coordinates, colours and text into SVG markup, returned as strings that callers join with
 * +. The shape helpers end their element through Attr, which writes fill and outline, and print
 * their numbers through F. Gradients from Linear and Radial go into the defs text, shapes refer to
 * them by url(#id), and Doc wraps both into one picture. Text is inserted as it stands and no
 * state is kept, so what is passed in must already be valid inside an attribute or element.
 */
#include "SceneryParts.h"

#include <cstdio>

namespace Art::Scene {

std::string F(double iValue) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", iValue);
    std::string s = buf;
    // Two decimals are always printed, so trimming zeros stops at the point and leaves the whole
    // part alone: 100.00 becomes "100." and then "100", 2.50 becomes "2.5".
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    // A small negative such as -0.004 rounds to "-0.00" and is trimmed to "-0", which is written
    // as plain zero.
    return s == "-0" ? "0" : s;
}

// The helpers put the colour straight into an attribute, so these close it and open the opacity.
std::string FillA(const std::string& iColor, double iOpacity) { return iColor + "\" fill-opacity=\"" + F(iOpacity); }
// The text ends without its last quote, which Attr supplies; used elsewhere it would leave the
// attribute open.
std::string StrokeA(const std::string& iColor, double iOpacity) { return iColor + "\" stroke-opacity=\"" + F(iOpacity); }

namespace {

std::string Attr(const std::string& iFill, const std::string& iStroke, double iWidth) {
    std::string a = " fill=\"" + iFill + "\"";
    // An empty stroke means no outline, and iWidth is then ignored.
    if (!iStroke.empty()) {
        a += " stroke=\"" + iStroke + "\" stroke-width=\"" + F(iWidth) + "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    }
    return a;
}

std::string Stops(const std::vector<Stop>& iStops) {
    std::string s;
    for (const Stop& stop : iStops) {
        s += "<stop offset=\"" + F(stop.at) + "\" stop-color=\"" + stop.color + "\"";
        if (stop.opacity < 1.0) {
            s += " stop-opacity=\"" + F(stop.opacity) + "\"";
        }
        s += "/>";
    }
    return s;
}

}  // namespace

std::string PathE(const std::string& iD, const std::string& iFill, const std::string& iStroke, double iW) {
    return "<path d=\"" + iD + "\"" + Attr(iFill, iStroke, iW) + "/>";
}
std::string CircleE(double iX, double iY, double iR, const std::string& iFill, const std::string& iStroke, double iW) {
    return "<circle cx=\"" + F(iX) + "\" cy=\"" + F(iY) + "\" r=\"" + F(iR) + "\"" + Attr(iFill, iStroke, iW) + "/>";
}
std::string EllipseE(double iX, double iY, double iRx, double iRy, const std::string& iFill, const std::string& iStroke,
                     double iW) {
    return "<ellipse cx=\"" + F(iX) + "\" cy=\"" + F(iY) + "\" rx=\"" + F(iRx) + "\" ry=\"" + F(iRy) + "\"" +
           Attr(iFill, iStroke, iW) + "/>";
}
std::string RectE(double iX, double iY, double iW, double iH, double iR, const std::string& iFill, const std::string& iStroke,
                  double iSw) {
    return "<rect x=\"" + F(iX) + "\" y=\"" + F(iY) + "\" width=\"" + F(iW) + "\" height=\"" + F(iH) + "\" rx=\"" + F(iR) +
           "\"" + Attr(iFill, iStroke, iSw) + "/>";
}
std::string Group(const std::string& iTransform, const std::string& iBody, double iOpacity) {
    std::string g = "<g";
    if (!iTransform.empty()) {
        g += " transform=\"" + iTransform + "\"";
    }
    if (iOpacity < 1.0) {
        g += " opacity=\"" + F(iOpacity) + "\"";
    }
    return g + ">" + iBody + "</g>";
}

std::string Linear(const std::string& iId, const std::vector<Stop>& iStops, double iX1, double iY1, double iX2, double iY2) {
    return "<linearGradient id=\"" + iId + "\" x1=\"" + F(iX1) + "\" y1=\"" + F(iY1) + "\" x2=\"" + F(iX2) + "\" y2=\"" +
           F(iY2) + "\">" + Stops(iStops) + "</linearGradient>";
}
std::string Radial(const std::string& iId, const std::vector<Stop>& iStops, double iCx, double iCy, double iR) {
    return "<radialGradient id=\"" + iId + "\" cx=\"" + F(iCx) + "\" cy=\"" + F(iCy) + "\" r=\"" + F(iR) + "\">" +
           Stops(iStops) + "</radialGradient>";
}

std::string Doc(int iWidth, int iHeight, const std::string& iViewBox, const std::string& iDefs, const std::string& iBody) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(iWidth) + "\" height=\"" +
           std::to_string(iHeight) + "\" viewBox=\"" + iViewBox + "\">\n<defs>" + iDefs + "</defs>\n" + iBody + "\n</svg>\n";
}

uint32_t Hash(const std::string& iText) {
    uint32_t h = 2166136261u;
    // FNV-1a, with the product wrapping at 32 bits. The unsigned char keeps bytes above 127 from
    // being sign-extended, which would change the hash where char is signed.
    for (unsigned char c : iText) {
        h = (h ^ c) * 16777619u;
    }
    return h;
}

}  // namespace Art::Scene
