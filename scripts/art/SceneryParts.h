#pragma once

// Drawing helpers of the scenery: portraits, heads, backgrounds, camp cards, logos and the
// loading runner. They speak the pieces' style: flat fills, dark round outlines, the camps'
// palettes of ArtParts.

#include <cstdint>
#include <string>
#include <vector>

namespace Art::Scene {

std::string F(double iValue);
// A colour with an opacity, passed as the fill (FillA) or the stroke (StrokeA) of the helpers below.
std::string FillA(const std::string& iColor, double iOpacity);
std::string StrokeA(const std::string& iColor, double iOpacity);

std::string PathE(const std::string& iD, const std::string& iFill, const std::string& iStroke = "", double iW = 2.2);
std::string CircleE(double iX, double iY, double iR, const std::string& iFill, const std::string& iStroke = "",
                    double iW = 2.2);
std::string EllipseE(double iX, double iY, double iRx, double iRy, const std::string& iFill,
                     const std::string& iStroke = "", double iW = 2.2);
std::string RectE(double iX, double iY, double iW, double iH, double iR, const std::string& iFill,
                  const std::string& iStroke = "", double iSw = 2.2);
std::string Group(const std::string& iTransform, const std::string& iBody, double iOpacity = 1.0);

struct Stop {
    double at;
    std::string color;
    double opacity = 1.0;
};
// Top-to-bottom gradient (or along the given direction in the box's fractions).
std::string Linear(const std::string& iId, const std::vector<Stop>& iStops, double iX1 = 0, double iY1 = 0,
                   double iX2 = 0, double iY2 = 1);
std::string Radial(const std::string& iId, const std::vector<Stop>& iStops, double iCx = 0.5, double iCy = 0.5,
                   double iR = 0.5);

// A whole picture: rendered iWidth x iHeight, showing iViewBox ("x y w h") of the drawing.
std::string Doc(int iWidth, int iHeight, const std::string& iViewBox, const std::string& iDefs, const std::string& iBody);

// Deterministic, so every machine draws the same stars and stones.
struct Rng {
    uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0;
    }
    double In(double iLo, double iHi) { return iLo + (iHi - iLo) * Next(); }
};

// A stable number from a name, so a speaker nobody designed still gets the same look every build.
uint32_t Hash(const std::string& iText);

// ---- pictures (each returns a whole SVG document) --------------------------------------------

// A speaker's portrait, 400 x 600: a bust on a clear back, the camp's light behind it.
std::string Portrait(const std::string& iSpeaker);
// The player card's head picture iIndex (0..7), 184 x 184.
std::string PlayerHead(int iIndex);
// A role-playing avatar by character id: the piece (150), its head in a medallion (200, 96).
std::string AvatarPiece(int iId);
std::string AvatarHead(int iId, int iSize);

// Where a background is shown: under the board (hills high, plain ground), behind the menus (a
// road to the camp's home), behind the loading road (a meadow or a field of graves, no road).
enum class Use { Play, Menu, Loading };
// A screen's background: camp 1 or 2, 3 both camps (the login view).
std::string Backdrop(int iCamp, int iWidth, int iHeight, Use iUse);
// A camp choice card, 888 x 448 (iCamp 0: the training card): hard ones stormy, selected ones lit.
std::string CampCard(int iCamp, bool iHard, bool iSelected);
std::string StudioLogo(int iWhich);                            // 0 partner, 1 maker; 640 x 640
std::string GameEmblem(int iWidth, int iHeight);
std::string Runner(int iCamp, int iFrame);  // 120 x 160, frame 1..3
std::string RoadTile(int iVariant);          // 44 x 44, 1..4

}  // namespace Art::Scene
