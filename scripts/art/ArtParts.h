#pragma once

// Shared parts of the game's vector art. Every picture is an SVG drawn in a 100 x 100 box (cards
// 100 x 133) and rendered by the build at the size the screens show it. A piece reads at a glance:
// its palette tells the camp, its silhouette and held prop the class, its ornaments the rank.

#include <string>

namespace Art {

struct Palette {
    std::string main;     // armour, robe or hide
    std::string dark;     // shading, cape, legs
    std::string light;    // highlights and trim
    std::string accent;   // gems, glows, blades' edge
    std::string skin;     // face
    std::string line;     // outlines
};

// Camp 1 (steel blue and gold), camp 2 (violet and jade), ordinary enemies (rust red), leaders
// (crimson), bosses (black and ember), camp 6 (moss stone). Skins 1 and 2 recolour camps 1 and 2.
Palette CampPalette(int iCamp, int iSkin = 0);

// A piece: camp 1..6, rank 1..5, type 0..9 (the id's digits), drawn on a transparent back.
std::string Piece(int iCamp, int iRank, int iType, int iSkin = 0);
// The plate behind a piece: 'P' the player's, 'N' the enemy's, 'G' a greyed one.
std::string Plate(char iSide);
// A resource pile: type 1 gold, 2 wood, 3 iron; rank 1..5 grows the pile.
std::string Resource(int iType, int iRank);
// A building by id (1 demolish, 100..106 camp 1, 200..206 camp 2).
std::string Building(int iId);
// A supply card's picture by supply id (1..8).
std::string Supply(int iId);
// An effect card: camp 0..2 frame, unique cards gilt, emblem from the related class type (-1 none)
// and a motif from the id.
std::string EffectCard(int iId, int iCamp, bool iUnique, int iRelatedType);
// Board ground, variants 1..10 of one ground.
std::string Tile(int iVariant);
// The overlays that mark where a piece may or may not go.
std::string TileMark(bool iSelectable);

// Building blocks, exposed for the pieces of other pictures.
std::string Svg(int iWidth, int iHeight, int iBoxW, int iBoxH, const std::string& iDefs, const std::string& iBody);
// A class's prop (weapon, tool) in the piece's right hand, type 0..9 for camp 1, 2 or enemies.
std::string Prop(int iCamp, int iType, const Palette& iPal);
// A small symbol of a class, for cards: white on the card's colour.
std::string ClassEmblem(int iCamp, int iType, const std::string& iColor);

}  // namespace Art
