#pragma once

// Drawing blocks of the interface pictures: SVG elements, the medallion behind an icon, button
// faces and framed panels. They follow the pieces' style: flat fills, a dark round-jointed
// outline, gold trim, one soft gradient per surface.

#include <string>

namespace Art::Ui {

const std::string kInk = "#1E1A24";
const std::string kGold = "#F2C14E";
const std::string kGoldDark = "#A8741E";
const std::string kPaper = "#FFF4DC";
// The gold of the panels' frames in the layouts.
const std::string kFrameGold = "#C9B07A";

// A number as SVG wants it: at most two decimals, no trailing zeros.
std::string N(double iValue);
// Paint attributes: a fill (empty: none), an optional stroke and its width, and opacities.
std::string Sty(const std::string& iFill, const std::string& iStroke = "", double iWidth = 0, double iFillOpacity = 1,
                double iStrokeOpacity = 1);

std::string Path(const std::string& iD, const std::string& iStyle);
std::string Circle(double iX, double iY, double iR, const std::string& iStyle);
std::string Ellipse(double iX, double iY, double iRx, double iRy, const std::string& iStyle);
std::string Rect(double iX, double iY, double iW, double iH, double iR, const std::string& iStyle);
std::string Group(const std::string& iTransform, const std::string& iBody, double iOpacity = 1);
// Gradients: top to bottom, left to right with any stops ("offset:colour:opacity" triples), radial.
std::string LinearV(const std::string& iId, const std::string& iTop, const std::string& iBottom);
std::string LinearH(const std::string& iId, const std::string& iStops);
std::string Stop(double iOffset, const std::string& iColor, double iOpacity = 1);
std::string Radial(const std::string& iId, const std::string& iInner, const std::string& iOuter, double iOuterOpacity = 1);

// A round badge filling a 100 x 100 box: rim, face shaded from iLight to iMain, and a thin gold
// ring when iGilt. Symbols drawn over it sit inside radius 34.
std::string Medallion(const std::string& iMain, const std::string& iLight, const std::string& iRim, bool iGilt);
// A button face of iW x iH units: a rounded slab of one flat colour iBody with a lip in iLip, a
// shine from iHighlight along its top and small studs at both ends; the middle stays plain for
// the label.
std::string ButtonFace(double iW, double iH, const std::string& iHighlight, const std::string& iBody,
                       const std::string& iLip, const std::string& iTrim, bool iPressed = false);
// A framed panel of iW x iH units: dark face, an edge in iEdge, corner brackets in iTrim.
std::string Panel(double iW, double iH, const std::string& iFaceTop, const std::string& iFaceBottom,
                  const std::string& iEdge, const std::string& iTrim, double iEdgeWidth);

// Small shapes several icons share, drawn in a 100 x 100 box around (50, 50) in white with an
// ink outline unless told otherwise.
std::string Sword(const std::string& iBlade, const std::string& iHilt, double iStroke);
std::string Heart(const std::string& iFill, double iStroke);
std::string Wing(const std::string& iFill, double iStroke);
std::string Gear(double iCx, double iCy, double iR, const std::string& iFill, double iStroke);
std::string TurnArrow(bool iClockwise, const std::string& iFill, double iStroke);
std::string Sparkle(double iX, double iY, double iR, const std::string& iFill);

// Whole pictures (InterfaceIcons.cpp), each a complete SVG at the given size.
// An attack light of a piece: camp 1..6 and class 0..9 (the id's first and third digit); it
// points along +x, its head on the right.
std::string AttackLight(int iCamp, int iType);
// A timing badge over a piece, by the engine's label name ("WangYu", "XianShou", ...).
std::string TimingBadge(const std::string& iName);
// A named icon ("Atk", "Gold", "Retry", "Setting", ...) at iW x iH; empty when the name is unknown.
std::string Icon(const std::string& iName, int iW, int iH);

}  // namespace Art::Ui
