#pragma once

// The common base of the three play screens: the shared widgets of a play scene, the piece views
// on the board, the input lock over the board while engine events are replayed, and the piece
// drag that turns a drop into a move command for the screen's own board engine.

#include <cstdint>
#include <vector>

#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Common/EngineFwd.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "PB/QuorvAdCtrler.h"
#include "UIFrame/Animetor/CanvasShaker.h"
#include "UIFrame/Common/BtnBaseCtrler.h"
#include "UIFrame/Common/DramaCtrler.h"
#include "UIFrame/Common/LoadingCtrler.h"
#include "UIFrame/Common/ShabiCtrler.h"
#include "UIFrame/Common/TipsManager.h"
#include "UIFrame/Common/UserInfoCtrler.h"

class BoardCtrler;
class ChessObj;
class ChessTipsCtrler;
class DPSCtrler;
class EffectCtrler;
class ResultCtrler;
class TargetObj;

class UIBaseEngine : public Platform::Component {
public:
    // Wired in the scene.
    Platform::Handle<Platform::Text> ErrorInfo;
    // A board piece view (ChessObj).
    Platform::TemplateRef Chess;
    // A small piece icon of the wave's enemy list (ChessSimpleObj).
    Platform::TemplateRef SimpleChess;
    // Floating resource-gain text (TextAnimator).
    Platform::TemplateRef RsrcInfo;
    Platform::Handle<Platform::GameObject> BtnEB;
    Platform::Handle<Platform::GameObject> GameSetting;
    Platform::TemplateRef RestSetpAnime;
    Platform::TemplateRef GameStage;
    Platform::Handle<Platform::GameObject> ChessPanel;
    Platform::Handle<Platform::GameObject> EffectsPanel;
    // Above the pieces.
    Platform::Handle<Platform::GameObject> EffectsPanel2;
    Platform::Handle<Platform::GameObject> AudioPanel;
    Platform::Handle<Platform::Text> Gold;
    // Enabled while the board is locked.
    Platform::Handle<Platform::Image> LockScreen;
    Platform::Handle<Platform::Image> BattleBG;
    Platform::Handle<Platform::AudioSource> AudioPlayer;
    Platform::Handle<Platform::AudioSource> BGMPlayer;
    Platform::AudioClipPtr NormalCharaAudio;
    Platform::AudioClipPtr NormalRsrcAudio;
    Platform::AudioClipPtr ConflateLv1;
    Platform::AudioClipPtr ConflateLv2;
    Platform::AudioClipPtr ConflateLv3;
    Platform::AudioClipPtr BldRfhAudio;
    // The step counter; its child text shows the steps left.
    Platform::Handle<Platform::SkeletonGraphic> RestSteps;
    Platform::Handle<Platform::SkeletonGraphic> EftBldAnime;
    Platform::Handle<BoardCtrler> Board;
    Platform::Handle<CanvasShaker> Shaker;
    Platform::Handle<DramaCtrler> DramaShow;
    Platform::Handle<EffectCtrler> EffectList;
    Platform::Handle<UserInfoCtrler> PlayerInfo;
    Platform::Handle<ShabiCtrler> MainVol;
    Platform::Handle<ShabiCtrler> BGMVol;
    Platform::Handle<ShabiCtrler> AudioVol;
    Platform::Handle<ChessTipsCtrler> ChessTips;
    Platform::Handle<ResultCtrler> GameResult;
    Platform::Handle<TipsManager> TipsMgr;
    Platform::Handle<LoadingCtrler> Loading;
    Platform::Handle<DPSCtrler> DpsPanel;
    Platform::Handle<BtnBaseCtrler> BtnTipsLock;
    Platform::Handle<QuorvAdCtrler> adCtrler;

    // Run-time state.
    bool chessRespond = false;
    // Every piece view on the board, in creation order.
    std::vector<Platform::Handle<ChessObj>> chesses;
    // Views in an animated move; views whose move finished this frame.
    std::vector<Platform::Handle<ChessObj>> movingChesses;
    std::vector<Platform::Handle<ChessObj>> endMoveChesses;
    // The reachable cell last entered by the pointer during a drag.
    Platform::Handle<TargetObj> targetTile;
    float eventCount = 0.0f;
    // Shortening of the wait after consecutive piece creations; survives from one replay to the next.
    float delayReduce = 0.0f;
    std::vector<Platform::Handle<ChessObj>> markedChesses;
    // The pending rewarded advert pays resources (true) or re-rolls the effect offer (false).
    bool adRewardGetRsrc = false;

    static constexpr float kRespondDelay = 0.05f;

    UIBaseEngine();
    ~UIBaseEngine() override;

    // Plays the next event of the engine's event list; nothing here.
    virtual void EventAnalysis();
    // The loading screen's 90 % callback: the first replay, then the music.
    virtual void SetGameStart();

    // The screen's own board engine, through which drops become moves; none in the base.
    virtual Velmont::ChessGame::BaseEngine* GetBoardEngine() { return nullptr; }

    // Hooks through which the board's overlays report to the screen (supply targeting); the
    // story screen overrides them.
    // An overlay was clicked.
    virtual void MemoTargetTiles(TargetObj* iTarget);
    // The pointer entered an enabled overlay.
    virtual void EnterTile(TargetObj* iTarget);
    // The pointer left it.
    virtual void ExitTile(TargetObj* iTarget);

    bool ChessTipsEnabled() const { return chessTipsEnabled; }
    void SetChessTipsEnabled(bool iEnabled);
    bool ChessRespond() const { return chessRespond; }
    TargetObj* TargetTile() const;

    // Replay and lock.
    void ExecuteLock(bool iLock);
    void ChessRespondDelay();
    // The end callback that the event players give to the story-scene player.
    void DramaShowEnd();

    // Drag input, called by the piece and tile views.
    void PickChess(ChessObj* iChess);
    void MemoTargetTile(TargetObj* iTargetTile);
    void PlaceChess(ChessObj* iChess);
    void ClearTargetTile();
    // Piece views catch the pointer, or let it through to the tiles.
    void SetChessRayTarget(bool iEnable);
    // The view being dragged, or null.
    ChessObj* DraggedChess() const;
    // A dragged view went before its drop (its piece removed, the scene closing): the board
    // leaves the drag marking.
    void DragLost();

    // Queries and shared functions. Cells are {row, column}, lists in row-major order.
    Velmont::CellList GetMoveableRange(Velmont::ChessGame::CheBase* iChess) const;
    Velmont::CellList GetRectRange(int iRowIdx, int iColIdx, int iRange) const;
    void GetRectSize(int iRowIdx, int iColIdx, int iRange, int& oMinRow, int& oMaxRow, int& oMinCol,
                     int& oMaxCol) const;
    // The first live view of that very piece, or null.
    ChessObj* GetChess(const Velmont::ChessGame::CheBase* iSource) const;
    // The first live view whose piece stands on the cell, or null.
    ChessObj* GetChess(int iRowIdx, int iColIdx) const;
    // A view of the new piece on its tile; null when the scene has no view template.
    ChessObj* CreateNewChess(Velmont::ChessGame::CheBase* iSource, const Velmont::EventExtras& iExtras);
    void MarkTheSame(const Velmont::ChessGame::CheBase* iSource, bool iMark);
    void ConflateAudio(const Velmont::ChessGame::CheBase* iChess, int iCount);
    // The merge clip of a combo number (ConflateAudio's choice).
    const Platform::AudioClipPtr& ConflateClip(const Velmont::ChessGame::CheBase* iChess, int iCount) const;
    void ExecuteMemoRsrc(int iCount);
    // Advances every view of movingChesses by one frame of iDt seconds; arrived views leave the
    // list. Views destroyed meanwhile are dropped.
    void StepMovingChesses(float iDt);

    // Bound to the scene's controls.
    void LockChessTips();
    void ReSetBGMVol();
    void HideWindowAudio(const Platform::AudioClipPtr& iClip);
    void RangZiDanFei();

    // The fields and methods of the base; each screen's own Fields calls it first.
    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        f.Bind("ErrorInfo", &UIBaseEngine::ErrorInfo)
            .Bind("Chess", &UIBaseEngine::Chess)
            .Bind("SimpleChess", &UIBaseEngine::SimpleChess)
            .Bind("RsrcInfo", &UIBaseEngine::RsrcInfo)
            .Bind("BtnEB", &UIBaseEngine::BtnEB)
            .Bind("GameSetting", &UIBaseEngine::GameSetting)
            .Bind("RestSetpAnime", &UIBaseEngine::RestSetpAnime)
            .Bind("GameStage", &UIBaseEngine::GameStage)
            .Bind("ChessPanel", &UIBaseEngine::ChessPanel)
            .Bind("EffectsPanel", &UIBaseEngine::EffectsPanel)
            .Bind("EffectsPanel2", &UIBaseEngine::EffectsPanel2)
            .Bind("AudioPanel", &UIBaseEngine::AudioPanel)
            .Bind("Gold", &UIBaseEngine::Gold)
            .Bind("LockScreen", &UIBaseEngine::LockScreen)
            .Bind("BattleBG", &UIBaseEngine::BattleBG)
            .Bind("AudioPlayer", &UIBaseEngine::AudioPlayer)
            .Bind("BGMPlayer", &UIBaseEngine::BGMPlayer)
            .Bind("NormalCharaAudio", &UIBaseEngine::NormalCharaAudio)
            .Bind("NormalRsrcAudio", &UIBaseEngine::NormalRsrcAudio)
            .Bind("ConflateLv1", &UIBaseEngine::ConflateLv1)
            .Bind("ConflateLv2", &UIBaseEngine::ConflateLv2)
            .Bind("ConflateLv3", &UIBaseEngine::ConflateLv3)
            .Bind("BldRfhAudio", &UIBaseEngine::BldRfhAudio)
            .Bind("RestSteps", &UIBaseEngine::RestSteps)
            .Bind("EftBldAnime", &UIBaseEngine::EftBldAnime)
            .Bind("Shaker", &UIBaseEngine::Shaker)
            .Bind("DramaShow", &UIBaseEngine::DramaShow)
            .Bind("PlayerInfo", &UIBaseEngine::PlayerInfo)
            .Bind("MainVol", &UIBaseEngine::MainVol)
            .Bind("BGMVol", &UIBaseEngine::BGMVol)
            .Bind("AudioVol", &UIBaseEngine::AudioVol)
            .Bind("TipsMgr", &UIBaseEngine::TipsMgr)
            .Bind("Loading", &UIBaseEngine::Loading)
            .Bind("BtnTipsLock", &UIBaseEngine::BtnTipsLock)
            .Bind("adCtrler", &UIBaseEngine::adCtrler)
            .Method("ChessRespondDelay", &UIBaseEngine::ChessRespondDelay)
            .Method("DramaShowEnd", &UIBaseEngine::DramaShowEnd)
            .Method("ClearTargetTile", &UIBaseEngine::ClearTargetTile)
            .Method("LockChessTips", &UIBaseEngine::LockChessTips)
            .Method("ReSetBGMVol", &UIBaseEngine::ReSetBGMVol)
            .Method("RangZiDanFei", &UIBaseEngine::RangZiDanFei);
        BindPanel(f, "Board", PanelField::Board);
        BindPanel(f, "EffectList", PanelField::EffectList);
        BindPanel(f, "ChessTips", PanelField::ChessTips);
        BindPanel(f, "GameResult", PanelField::GameResult);
        BindPanel(f, "DpsPanel", PanelField::DpsPanel);
    }
    static void Fields(Platform::Layout::FieldList<UIBaseEngine>& f) { DeclareFields(f); }

    // The panels of the play screen's other parts are read by this class's own code, so that a
    // screen's field list needs none of their headers.
    enum class PanelField { Board, EffectList, ChessTips, GameResult, DpsPanel };
    static void LoadPanelField(UIBaseEngine& ioSelf, PanelField iField, const YAML::Node& iNode,
                               Platform::Layout::BindContext& ioContext);
    static void CopyPanelField(const UIBaseEngine& iSource, UIBaseEngine& ioCopy, PanelField iField,
                               const Platform::Layout::CloneMap& iMap);
    template <class T>
    static void BindPanel(Platform::Layout::FieldList<T>& f, const char* iName, PanelField iField) {
        f.Custom(
            iName, "an object path",
            [iField](T& ioSelf, const YAML::Node& iNode, Platform::Layout::BindContext& ioContext) {
                LoadPanelField(ioSelf, iField, iNode, ioContext);
            },
            [iField](const T& iSource, T& ioCopy, const Platform::Layout::CloneMap& iMap) {
                CopyPanelField(iSource, ioCopy, iField, iMap);
            });
    }

private:
    bool chessTipsEnabled = false;
    // The drag in progress (set by PickChess, cleared by PlaceChess).
    Platform::Handle<ChessObj> draggedChess;
    bool dragActive = false;
    // Masks off, tiles let the pointer through, views catch it again.
    void EndDragMarking();
    // The view back on its piece's tile, with the cancel sound.
    void ReturnChess(ChessObj* iChess);
    void PlayDragAudio(const char* iPath);
};
