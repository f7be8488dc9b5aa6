// Buttons, frames, bars, icons, badges and lights of the interface, at the sizes the screens show
// them (assets/StandIns/paths.txt lists the same sizes for the stand-ins these replace).

#include "ArtParts.h"
#include "Catalogue.h"
#include "InterfaceParts.h"

#include <string>
#include <vector>

namespace Art {
namespace {

using namespace Ui;

std::string Doc(int iW, int iH, const std::string& iBody) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(iW) + "\" height=\"" + std::to_string(iH) +
           "\" viewBox=\"0 0 " + std::to_string(iW) + " " + std::to_string(iH) + "\">\n" + iBody + "\n</svg>\n";
}

struct Face {
    std::string highlight, body, lip, trim;
};

// The faces keep the colours the screens were laid out with (gold after a victory, slate after a
// defeat), so a label's colour and outline read the same on them.
const Face kGoldFace{"#F2CC70", "#B8892E", "#6E4412", "#FFF0B8"};
const Face kSlateFace{"#8A9CB4", "#4A5A6E", "#1E2633", "#C8D4E4"};
const Face kBlueFace{"#7AB0F0", "#2F6FB0", "#122C56", "#D8E8FF"};
const Face kGreyFace{"#B4BCC6", "#6E7884", "#2A3038", "#E4E8EC"};

std::string Button(int iW, int iH, const Face& iFace, bool iPressed = false) {
    return Doc(iW, iH, ButtonFace(iW, iH, iFace.highlight, iFace.body, iFace.lip, iFace.trim, iPressed));
}

// The mode label's back: a ribbon with folded swallow-tail ends; the label sits on the band.
std::string Ribbon(int iW, int iH, const std::string& iMain, const std::string& iDark) {
    const double w = iW, h = iH;
    const double t = h * 0.14, b = h * 0.86;
    std::string body = "<defs>" + LinearV("rb", iMain, iDark) + "</defs>";
    body += Path("M2 " + N(t + 10) + " L44 " + N(t + 10) + " L44 " + N(b + 6) + " L2 " + N(b + 6) + " L16 " + N((t + b) / 2 + 8) + " Z",
                 Sty(iDark, kInk, 2.5));
    body += Path("M" + N(w - 2) + " " + N(t + 10) + " L" + N(w - 44) + " " + N(t + 10) + " L" + N(w - 44) + " " + N(b + 6) + " L" +
                     N(w - 2) + " " + N(b + 6) + " L" + N(w - 16) + " " + N((t + b) / 2 + 8) + " Z",
                 Sty(iDark, kInk, 2.5));
    body += Rect(26, t, w - 52, b - t, 6, Sty("url(#rb)", kInk, 3));
    body += Path("M34 " + N(t + 6) + " L" + N(w - 34) + " " + N(t + 6) + " M34 " + N(b - 6) + " L" + N(w - 34) + " " + N(b - 6),
                 Sty("", kGold, 2, 1, 0.8));
    return Doc(iW, iH, body);
}

// A stage modifier card: a gilt frame around a dark face; pressed, it sinks and dims.
std::string StageCard(bool iPressed) {
    const int w = 280, h = 400;
    std::string body = Panel(w, h, iPressed ? "#1A2130" : "#2C3850", iPressed ? "#0E121A" : "#161C2A",
                             iPressed ? kGoldDark : kGold, iPressed ? "#C8A060" : "#FFE7A8", 6);
    // A crest at the top edge and a jewel at the bottom edge, clear of the name and the text.
    body += Path("M116 8 L140 2 L164 8 L140 24 Z", Sty(iPressed ? kGoldDark : kGold, kInk, 2)) +
            Circle(140, 11, 5, Sty("#52A6E3", kInk, 1.5)) +
            Path("M124 396 L140 382 L156 396 Z", Sty(iPressed ? kGoldDark : kGold, kInk, 2));
    if (iPressed) {
        body += Rect(3, 3, w - 6, h - 6, 14, Sty("#000000", "", 0, 0.25));
    }
    return Doc(w, h, body);
}

// The back of an effect offer (a picture window on the left, the text beside it) or of an owned
// effect; a unique effect's back is violet and gilt.
std::string EffectBack(int iW, int iH, bool iUnique, bool iWithWindow) {
    const std::string faceTop = iUnique ? "#5A3E86" : "#34425A";
    const std::string faceBottom = iUnique ? "#2C1C48" : "#1C2432";
    const std::string edge = iUnique ? kGold : "#8FA3BF";
    const std::string trim = iUnique ? "#FFE7A8" : "#C8D4E4";
    std::string body = Panel(iW, iH, faceTop, faceBottom, edge, trim, iH > 100 ? 5 : 3.5);
    if (iWithWindow) {
        // The card picture sits at 12..132 across; a recess behind it.
        body += Rect(10, 10, 126, iH - 20, 8, Sty("#000000", trim, 1.5, 0.3, 0.5));
        body += Path("M146 22 L146 " + N(iH - 22), Sty("", trim, 2, 1, 0.4));
    }
    if (iUnique) {
        for (double x : {iW - 16.0}) {
            for (double y : {16.0, iH - 16.0}) {
                body += Sparkle(x, y, iH > 100 ? 8 : 5, kGold);
            }
        }
    }
    return Doc(iW, iH, body);
}

// The phase banner's band: pale in the middle for its big word, fading out at both ends, with an
// emblem at each end (sprouting leaves while preparing, crossed blades in battle).
std::string PhaseBand(bool iBattle) {
    const int w = 1080, h = 220;
    const std::string main = iBattle ? "#F0CDBE" : "#D6E8C2";
    const std::string edge = iBattle ? "#A8402E" : "#4E8A34";
    std::string defs = LinearH("band", Stop(0, main, 0) + Stop(0.1, main, 0.95) + Stop(0.9, main, 0.95) + Stop(1, main, 0));
    defs += LinearH("edge", Stop(0, edge, 0) + Stop(0.12, edge) + Stop(0.88, edge) + Stop(1, edge, 0));
    std::string body = "<defs>" + defs + "</defs>";
    body += Rect(0, 34, w, 152, 0, Sty("url(#band)"));
    body += Rect(0, 26, w, 8, 0, Sty("url(#edge)")) + Rect(0, 186, w, 8, 0, Sty("url(#edge)"));
    body += Rect(0, 40, w, 3, 0, Sty("url(#edge)") + " opacity=\"0.5\"") + Rect(0, 177, w, 3, 0, Sty("url(#edge)") + " opacity=\"0.5\"");
    auto emblem = [&](double iX) {
        std::string e;
        if (iBattle) {
            const std::string blade = Path("M96 150 L96 60 L100 48 L104 60 L104 150 Z", Sty("#FFFFFF", kInk, 3)) +
                                      Rect(84, 138, 32, 8, 3, Sty(kGold, kInk, 2.5));
            e = Group("rotate(35 100 110)", blade) + Group("rotate(-35 100 110)", blade);
        } else {
            e = Path("M100 160 Q98 120 100 88", Sty("", "#3E6A2A", 5)) +
                Path("M100 112 Q70 110 62 80 Q92 80 100 112 Z", Sty("#7FBF5A", kInk, 3)) +
                Path("M100 98 Q128 94 138 64 Q108 64 100 98 Z", Sty("#8FD06A", kInk, 3)) + Circle(100, 84, 8, Sty(kGold, kInk, 2.5));
        }
        return Group("translate(" + N(iX - 100) + " 0)", e);
    };
    body += emblem(92) + emblem(w - 92);
    return Doc(w, h, body);
}

// The fog over a locked tile: banks of cloud that hide the ground but not the cell's edge.
std::string Fog() {
    std::string body = "<defs>" + Radial("fog", "#8A96A8", "#4E5866") + "</defs>";
    // It covers the whole cell, as the ground under it does.
    body += Rect(0, 0, 100, 100, 0, Sty("url(#fog)", "", 0, 0.94));
    // Banks of cloud: long soft ellipses, each with its darker under-side.
    const double banks[][4] = {{30, 22, 30, 12}, {72, 30, 28, 13}, {26, 52, 26, 12}, {68, 60, 32, 13}, {40, 82, 34, 12}, {86, 84, 18, 10}};
    for (const auto& b : banks) {
        body += Ellipse(b[0], b[1] + 4, b[2], b[3], Sty("#3E4656", "", 0, 0.4)) +
                Ellipse(b[0], b[1], b[2], b[3], Sty("#C4CCD8", "", 0, 0.5));
    }
    body += Rect(1, 1, 98, 98, 2, Sty("", "#2A3040", 1.5, 1, 0.6));
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"150\" height=\"150\" viewBox=\"0 0 100 100\">\n" + body + "\n</svg>\n";
}

void AddIcon(std::vector<Picture>& ioOut, const std::string& iPath, const std::string& iName, int iW, int iH) {
    ioOut.push_back({iPath, Icon(iName, iW, iH)});
}

}  // namespace

void AddInterface(std::vector<Picture>& ioOut, const std::filesystem::path& /*iTables*/) {
    // Attack lights by camp and class.
    for (int camp = 1; camp <= 6; ++camp) {
        for (int type = 0; type <= 9; ++type) {
            ioOut.push_back({"UI/Chess/Effect/" + std::to_string(camp * 10 + type), Ui::AttackLight(camp, type)});
        }
    }
    for (const char* timing : {"WangYu", "XianShou", "ZhanSha", "FanJi", "LianJi", "ZhanHou"}) {
        ioOut.push_back({std::string("UI/EffectTiming/") + timing, Ui::TimingBadge(timing)});
    }

    // The board's row icons, tips, counters and buttons.
    for (const char* stat : {"Atk", "HP", "Spd"}) {
        AddIcon(ioOut, std::string("UI/ChessBoard/Icon_") + stat, stat, 48, 48);
        AddIcon(ioOut, std::string("UI/HandBook/Icon_") + stat, stat, 44, 44);
    }
    for (const char* stock : {"Gold", "Wood", "Iron"}) {
        AddIcon(ioOut, std::string("UI/ChessBoard/Icon_") + stock, stock, 60, 60);
        AddIcon(ioOut, std::string("UI/ChessBoard/Icon_Old_") + stock, std::string("Old_") + stock, 40, 25);
    }
    AddIcon(ioOut, "UI/ChessBoard/WaveIcon", "WaveIcon", 70, 70);
    AddIcon(ioOut, "UI/ChessBoard/WaveClear", "WaveClear", 70, 70);
    AddIcon(ioOut, "UI/ChessBoard/Icon_NoBuild", "NoBuild", 150, 150);
    AddIcon(ioOut, "UI/ChessBoard/Icon_Skill", "Skill", 96, 96);
    AddIcon(ioOut, "UI/ChessBoard/Icon_BldEft", "BldEft", 96, 96);
    AddIcon(ioOut, "UI/ChessBoard/Icon_Tips", "Tips", 96, 96);
    AddIcon(ioOut, "UI/ChessBoard/Icon_StageInfo", "StageInfo", 110, 110);
    AddIcon(ioOut, "UI/ChessBoard/CharaTypeBG_1", "CharaTypeBG_1", 64, 64);
    AddIcon(ioOut, "UI/ChessBoard/CharaTypeBG_2", "CharaTypeBG_2", 64, 64);
    AddIcon(ioOut, "UI/ChessBoard/RankUp", "RankUp", 96, 48);
    AddIcon(ioOut, "UI/ChessBoard/Btn_Effect", "BtnEffect", 140, 140);
    AddIcon(ioOut, "UI/ChessBoard/Btn_Setting", "BtnSetting", 80, 80);
    AddIcon(ioOut, "UI/ChessBoard/Btn_Damage", "BtnDamage", 80, 80);
    ioOut.push_back({"UI/ChessBoard/StageOperate", PhaseBand(false)});
    ioOut.push_back({"UI/ChessBoard/StageBattle", PhaseBand(true)});
    for (const char* prefix : {"UI/ChessBoard/EffectCardBG_", "UI/ChessBoard/EftCardBG_"}) {
        ioOut.push_back({std::string(prefix) + "Normal", EffectBack(700, 176, false, true)});
        ioOut.push_back({std::string(prefix) + "Unique", EffectBack(700, 176, true, true)});
    }
    for (const char* prefix : {"UI/ChessBoard/EffectItemBG_", "UI/ChessBoard/EftItemBG_"}) {
        ioOut.push_back({std::string(prefix) + "Normal", EffectBack(330, 80, false, false)});
        ioOut.push_back({std::string(prefix) + "Unique", EffectBack(330, 80, true, false)});
    }
    ioOut.push_back({"UI/Tiles/Fog", Fog()});

    // The result panel.
    ioOut.push_back({"UI/Result/BtnVictory", Button(380, 130, kGoldFace)});
    ioOut.push_back({"UI/Result/BtnFailed", Button(380, 130, kSlateFace)});
    for (const char* icon : {"Retry", "Menu", "AdRetry", "GiveUp", "Reset"}) {
        AddIcon(ioOut, std::string("UI/Result/") + icon, icon, 110, 110);
    }
    AddIcon(ioOut, "UI/Result/Icon_RestStep", "RestStep", 44, 44);
    ioOut.push_back({"UI/Common/StgBuff", StageCard(false)});
    ioOut.push_back({"UI/Common/StgBuff_E", StageCard(true)});

    // The main menu and the wardrobe.
    ioOut.push_back({"UI/MainMenu/BGMode", Ribbon(360, 90, "#B83A3A", "#5E1A1E")});
    ioOut.push_back({"UI/MainMenu/BGMode_Eazy", Ribbon(360, 90, "#3F9A5A", "#1A4A2A")});
    ioOut.push_back({"UI/MainMenu/BtnOnSel", Button(280, 100, kGreyFace, true)});
    ioOut.push_back({"UI/MainMenu/BtnUnlock", Button(280, 100, kGoldFace)});
    ioOut.push_back({"UI/MainMenu/BtnChange", Button(280, 100, kBlueFace)});
    AddIcon(ioOut, "UI/MainMenu/SkinLock", "SkinLock", 72, 72);
    AddIcon(ioOut, "UI/MainMenu/BtnSkin", "Skin", 180, 180);
    AddIcon(ioOut, "UI/MainMenu/BtnCareer", "Career", 180, 180);
    AddIcon(ioOut, "UI/MainMenu/BtnSetting", "Setting", 180, 180);
    AddIcon(ioOut, "UI/MainMenu/BtnAboutUs", "AboutUs", 180, 180);
}

}  // namespace Art
