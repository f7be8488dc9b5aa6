// The game in a real window on a private Xvfb server, played for about a minute by synthetic input
// through the window system (xdotool): a first start's notice and login, the menu into the training
// stage, the training's guided drags to its result, back at the camp choice and into the first story
// stage, where the rest of the minute goes on drags of pieces; a screenshot of each screen (xwd),
// then SIGTERM, a clean exit, and the save file holding the progress.
// Where to press comes from a "shadow": the same game run headless in this process at the design
// size and fed the same presses, so that it shows what the window shows (the training is scripted,
// the menus are fixed; the story stage's own draws differ, so its drags only need the board's cells).
// Skipped when the game is not built or Xvfb or xdotool is missing.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BackFrame/ChessFrame/ChessTile.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/TrainingEngine.h"
#include "Support/GameProcess.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Input/Input.h"
#include "Platform/UI/InputField.h"
#include "ScreenFixture.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/Common/DramaCtrler.h"
#include "UIFrame/EnterGame/Ctrler/EnterCtrler.h"
#include "UIFrame/EnterGame/GameLaunch.h"
#include "UIFrame/GameField/Controller/EventPlayer.h"
#include "UIFrame/GameField/Controller/ResultCtrler.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "UIFrame/GameTraining/UITrainingEngine.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using GameProcess::Child;
using GameProcess::Clock;
using GameProcess::FindOnPath;
using GameProcess::PrivateXServer;
using GameProcess::ReadAll;
using GameProcess::TempDir;
using Velmont::ChessGame::CheBase;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDesignW = 1080.0f;
constexpr float kDesignH = 2160.0f;

// Runs a program to its end; what it printed, or none when it could not run or failed.
std::optional<std::string> Capture(const std::vector<std::string>& iArgs, const std::vector<std::string>& iEnv) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char*> argv;
    for (const std::string& arg : iArgs) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : iEnv) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, iArgs[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return std::nullopt;
    }
    std::string out;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// An xwd dump of a window (ZPixmap, 24 or 32 bits a pixel, 8 bits a colour) written as PNG.
bool XwdToPng(const fs::path& iXwd, const fs::path& iPng) {
    const std::string bytes = ReadAll(iXwd);
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto field = [&](size_t iIndex) -> uint32_t {
        if (iIndex * 4 + 4 > bytes.size()) return 0;
        const unsigned char* p = raw + iIndex * 4;
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
    };
    const uint32_t header = field(0);
    const uint32_t format = field(2);
    const int width = static_cast<int>(field(4));
    const int height = static_cast<int>(field(5));
    const uint32_t byteOrder = field(7);
    const uint32_t bitsPerPixel = field(11);
    const size_t bytesPerLine = field(12);
    const size_t colours = field(19);
    if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || width <= 0 || height <= 0) return false;
    const size_t start = header + colours * 12;
    if (start + bytesPerLine * static_cast<size_t>(height) > bytes.size()) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    const size_t step = bitsPerPixel / 8;
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = raw + start + bytesPerLine * static_cast<size_t>(y);
        auto* out = static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(surface->pitch) * static_cast<size_t>(y);
        for (int x = 0; x < width; ++x, in += step, out += 4) {
            // Least significant byte first: blue, green, red; else red sits after the pad byte.
            const bool lsb = byteOrder == 0;
            out[0] = lsb ? in[2] : in[step - 3];
            out[1] = lsb ? in[1] : in[step - 2];
            out[2] = lsb ? in[0] : in[step - 1];
            out[3] = 255;
        }
    }
    const bool saved = IMG_SavePNG(surface, iPng.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

// The game in its window, pressed and dragged through xdotool at design positions.
class GameWindow {
public:
    // Starts the X server and the game, and finds its window; false with a reason when it cannot.
    bool Open(const fs::path& iGame, const fs::path& iXvfb, const fs::path& iData, std::string& oWhy) {
        const fs::path serverLog = iData / "xvfb.log";
        if (!server_.Start(iXvfb, serverLog)) {
            oWhy = "Xvfb did not start:\n" + ReadAll(serverLog);
            return false;
        }
        env_ = GameProcess::GameEnvironment(server_.Display(), iData);
        log_ = iData / "game.log";
        if (!game_.Spawn({iGame.string()}, env_, log_)) {
            oWhy = "the game did not start";
            return false;
        }
        const auto deadline = Clock::now() + 30s;
        while (Clock::now() < deadline) {
            if (game_.Poll()) break;
            const std::optional<std::string> ids = Capture({"xdotool", "search", "--name", "^Velmont$"}, env_);
            if (ids && !ids->empty()) {
                id_ = ids->substr(0, ids->find('\n'));
                const std::optional<std::string> shape = Capture({"xdotool", "getwindowgeometry", "--shell", id_}, env_);
                if (shape && Read(*shape, "WIDTH=", width_) && Read(*shape, "HEIGHT=", height_) && width_ > 0) return true;
            }
            std::this_thread::sleep_for(200ms);
        }
        oWhy = "no game window within 30 s on " + server_.Display() + " (the X server " +
               (server_.Running() ? "runs" : "has ended") + "):\n" + Log() + "\nXvfb:\n" + ReadAll(serverLog);
        return false;
    }
    std::string Log() const { return ReadAll(log_); }
    bool Running() { return !game_.Poll().has_value(); }
    std::optional<int> Stop() { return game_.Stop(20s); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Waits until the log holds iLine; false at the deadline or when the game ended.
    bool WaitForLog(const std::string& iLine, std::chrono::seconds iDeadline) {
        const auto end = Clock::now() + iDeadline;
        while (Clock::now() < end) {
            if (Log().find(iLine) != std::string::npos) return true;
            if (!Running()) return false;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    void Press(Platform::Vec2 iAt) {
        Move(iAt);
        Xdo({"mousedown", "1"});
        std::this_thread::sleep_for(60ms);
        Xdo({"mouseup", "1"});
    }
    void Drag(Platform::Vec2 iFrom, Platform::Vec2 iTo) {
        Move(iFrom);
        Xdo({"mousedown", "1"});
        std::this_thread::sleep_for(60ms);
        for (int step = 1; step <= 10; ++step) {
            Move(iFrom + (iTo - iFrom) * (static_cast<float>(step) / 10.0f));
            std::this_thread::sleep_for(25ms);
        }
        Xdo({"mouseup", "1"});
    }
    void Type(const std::string& iText) { Xdo({"type", "--delay", "40", iText}); }
    // The window's picture as iPng.
    bool Shot(const fs::path& iPng) {
        const fs::path dump = log_.parent_path() / "window.xwd";
        return Capture({"xwd", "-silent", "-id", id_, "-out", dump.string()}, env_).has_value() && XwdToPng(dump, iPng);
    }

private:
    static bool Read(const std::string& iShell, const std::string& iKey, int& oValue) {
        const size_t at = iShell.find(iKey);
        if (at == std::string::npos) return false;
        oValue = std::atoi(iShell.c_str() + at + iKey.size());
        return true;
    }
    // A design position (origin bottom-left, y up) to the window's pixels (origin top-left).
    void Move(Platform::Vec2 iAt) {
        const int x = static_cast<int>(iAt.x * static_cast<float>(width_) / kDesignW);
        const int y = height_ - static_cast<int>(iAt.y * static_cast<float>(height_) / kDesignH);
        Xdo({"mousemove", "--window", id_, std::to_string(x), std::to_string(y)});
    }
    void Xdo(std::vector<std::string> iArgs) {
        iArgs.insert(iArgs.begin(), "xdotool");
        (void)Capture(iArgs, env_);
    }

    PrivateXServer server_;
    Child game_;
    std::vector<std::string> env_;
    fs::path log_;
    std::string id_;
    int width_ = 0;
    int height_ = 0;
};

class WindowPlayTest : public UITest::ScreenFixture {
protected:
    void SetUp() override {
        game = fs::path(VELMONT_STANDINS).parent_path() / "game";
        if (!fs::exists(game)) GTEST_SKIP() << "the game is not built (" << game << ")";
        xvfb = FindOnPath("Xvfb");
        if (!xvfb) GTEST_SKIP() << "no Xvfb";
        if (!FindOnPath("xdotool") || !FindOnPath("xwd")) GTEST_SKIP() << "no xdotool or xwd";
        // The shadow: the same game headless, one pixel a design unit.
        StartApp(static_cast<int>(kDesignW), static_cast<int>(kDesignH), kFrame, Tables::AsTheyAre);
        Platform::Log::SetSink([this](Platform::Log::Level iLevel, std::string_view iLine) {
            if (iLevel == Platform::Log::Level::Error) shadowErrors.emplace_back(iLine);
        });
    }

    static fs::path Shots() {
        const fs::path folder = fs::path(VELMONT_STANDINS).parent_path() / "screenshots";
        fs::create_directories(folder);
        return folder;
    }
    static Platform::GameObject* Find(const std::string& iPath) { return Platform::SceneManager::Current().Find(iPath); }
    static bool Shown(const std::string& iPath) {
        const Platform::GameObject* object = Find(iPath);
        return object != nullptr && object->ActiveInHierarchy();
    }
    static Platform::Vec2 At(const Platform::GameObject* iObject) {
        const Platform::Vec3 at = iObject->GetRect().Position();
        return {at.x, at.y};
    }
    // Both games run for iSeconds: the shadow by its frames, the window by the clock.
    static void Wait(float iSeconds) {
        const auto end = Clock::now() + std::chrono::milliseconds(static_cast<int>(iSeconds * 1000.0f));
        for (int i = 0; i < static_cast<int>(iSeconds / kFrame); ++i) Platform::App::Step(kFrame);
        std::this_thread::sleep_until(end);
    }
    // The same press in both games, then iSettle seconds.
    void Press(const Platform::GameObject* iObject, float iSettle = 1.0f) {
        ASSERT_NE(iObject, nullptr);
        ASSERT_TRUE(iObject->ActiveInHierarchy()) << iObject->Name();
        const Platform::Vec2 at = At(iObject);
        window.Press(at);
        Platform::Input::InjectDown(at);
        Platform::App::Step(kFrame);
        Platform::Input::InjectUp(at);
        Platform::App::Step(kFrame);
        Wait(iSettle);
    }
    void Press(const std::string& iPath, float iSettle = 1.0f) {
        Platform::GameObject* object = Find(iPath);
        ASSERT_NE(object, nullptr) << iPath;
        Press(object, iSettle);
    }
    // The same drag in both games.
    void Drag(Platform::Vec2 iFrom, Platform::Vec2 iTo, float iSettle) {
        window.Drag(iFrom, iTo);
        Platform::Input::InjectDown(iFrom);
        Platform::App::Step(kFrame);
        for (int step = 1; step <= 10; ++step) {
            Platform::Input::InjectMove(iFrom + (iTo - iFrom) * (static_cast<float>(step) / 10.0f));
            Platform::App::Step(kFrame);
        }
        Platform::Input::InjectUp(iTo);
        Platform::App::Step(kFrame);
        Wait(iSettle);
    }
    // Reads through a story scene the shadow shows, in both games.
    void ReadScenes() {
        for (int i = 0; i < 60; ++i) {
            DramaCtrler* drama = nullptr;
            if (Platform::GameObject* canvas = Find("Canvas")) drama = canvas->GetComponentInChildren<DramaCtrler>(true);
            // The panel is up for the whole scene; it hides itself at the end.
            if (drama == nullptr || !drama->GetGameObject()->ActiveInHierarchy()) return;
            Press(drama->GetGameObject(), 0.8f);
            if (HasFatalFailure()) return;
        }
        ADD_FAILURE() << "a story scene never ended";
    }
    void Shot(const std::string& iName) { EXPECT_TRUE(window.Shot(Shots() / ("Window_" + iName + ".png"))) << iName; }
    // Steps the shadow until its scene is iName (at most iSeconds of frames).
    static bool ShadowReaches(const std::string& iName, float iSeconds = 10.0f) {
        for (int i = 0; i < static_cast<int>(iSeconds / kFrame); ++i) {
            if (Platform::SceneManager::Current().Name() == iName) return true;
            Platform::App::Step(kFrame);
        }
        return Platform::SceneManager::Current().Name() == iName;
    }
    proto::UserData Saved(const fs::path& iData) const {
        proto::UserData record;
        EXPECT_TRUE(record.ParseFromString(ReadAll(iData / "velmont" / "UserData" / "UserData"))) << "the save is damaged";
        return record;
    }

    fs::path game;
    std::optional<fs::path> xvfb;
    GameWindow window;
    std::vector<std::string> shadowErrors;
};

TEST_F(WindowPlayTest, AMinuteOfPlayThroughTheWindowSystemIsSavedAndSigtermEndsItCleanly) {
    TempDir data;
    std::string why;
    ASSERT_TRUE(window.Open(game, *xvfb, data.Path(), why)) << why;
    // Portrait, scaled to the display, the design's shape.
    EXPECT_LT(window.Width(), window.Height());
    EXPECT_NEAR(static_cast<float>(window.Width()) / static_cast<float>(window.Height()), kDesignW / kDesignH, 0.01f);
    ASSERT_TRUE(window.WaitForLog("Scene loaded: EnterGame", 30s)) << window.Log();

    // Start-up: the shadow shows where the notice's accept and the login button are.
    Platform::SceneManager::LoadScene(GameLaunch::FirstScene);
    Platform::App::Step(kFrame);
    EnterCtrler* enter = GameLaunch::FindEnterCtrler();
    ASSERT_NE(enter, nullptr);
    for (int i = 0; i < 1200 && !enter->GetGameObject()->Find("PolicyWindow")->ActiveInHierarchy(); ++i) {
        Platform::App::Step(kFrame);
    }
    const Platform::Vec2 accept = At(enter->GetGameObject()->Find("PolicyWindow/Panel/BtnAccept"));
    const Platform::Vec2 login = At(enter->GetGameObject()->Find("LoginPanel/BtnLogin"));
    bool accepted = false;
    for (auto end = Clock::now() + 30s; !accepted && Clock::now() < end;) {
        window.Press(accept);
        std::this_thread::sleep_for(500ms);
        proto::UserData record;
        accepted = record.ParseFromString(ReadAll(data.Path() / "velmont" / "UserData" / "UserData")) && record.accept();
    }
    ASSERT_TRUE(accepted) << "the notice was never accepted:\n" << window.Log();
    Shot("Login");
    bool menu = false;
    for (auto end = Clock::now() + 30s; !menu && Clock::now() < end;) {
        window.Press(login);
        menu = window.WaitForLog("Scene loaded: MainMenu", 2s);
    }
    ASSERT_TRUE(menu) << window.Log();
    // The shadow goes the same way.
    enter->PolicyAccept();
    enter->QuorvLogin();
    ASSERT_TRUE(ShadowReaches("MainMenu")) << "the shadow stayed in " << Platform::SceneManager::Current().Name();
    Wait(2.0f);
    ReadScenes();
    Shot("Menu");

    // A new player is asked for a name first, then the story's new game goes to the training.
    ASSERT_TRUE(Shown("Canvas/RenamePanel")) << "a new player is asked for a name";
    Platform::GameObject* nameField = Find("Canvas/RenamePanel/Frame/NameField");
    ASSERT_NE(nameField, nullptr);
    Press(nameField, 0.5f);
    window.Type("Tester");
    nameField->GetComponent<Platform::InputField>()->SetText("Tester");
    Wait(0.5f);
    Press("Canvas/RenamePanel/Frame/BtnCommit", 1.5f);
    ASSERT_FALSE(Shown("Canvas/RenamePanel"));
    Press("Canvas/Title/BtnStart", 1.5f);
    ReadScenes();
    Press("Canvas/MainMenu/Body/BtnStoryMode");
    ReadScenes();
    Press("Canvas/SubMenuStory/Body/BtnNewGame");
    ReadScenes();
    ASSERT_TRUE(Shown("Canvas/Panels/CampSelect/Training")) << "a new player is offered the training first";
    Press("Canvas/Panels/CampSelect/Training", 0.5f);
    ASSERT_TRUE(window.WaitForLog("Scene loaded: GameTraining", 20s)) << window.Log();
    ASSERT_TRUE(ShadowReaches("GameTraining"));

    // The training: the shadow's engine names the piece to drag and the cell that merges it.
    auto* training = Find("Canvas")->GetComponent<UITrainingEngine>();
    ASSERT_NE(training, nullptr);
    const auto settle = [&] {
        for (int i = 0; i < 40; ++i) {
            if (training->Engine()->Events.empty() && training->ChessRespond() && !training->IsInvoking(EventPlayer::kNextEvent)) {
                break;
            }
            Wait(0.5f);
        }
        Wait(1.0f);
    };
    settle();
    Shot("Training");
    for (int move = 0; move < 3 && !training->GameResult->GetGameObject()->ActiveSelf(); ++move) {
        CheBase* free = nullptr;
        for (CheBase* chara : training->Engine()->allCharas) {
            if (chara->range > 0) free = chara;
        }
        ASSERT_NE(free, nullptr) << "no piece to move at step " << training->Engine()->trainingStep;
        // A merging cell when there is one, else any empty reachable cell.
        const auto& engine = *training->Engine();
        std::optional<Velmont::Cell> target;
        for (const Velmont::Cell& cell : training->GetMoveableRange(free)) {
            if (engine.GetTile(cell[0], cell[1]).Chess != nullptr) continue;
            // The equal pieces connected to the cell, the moved one not counted.
            std::vector<Velmont::Cell> group{cell};
            for (size_t i = 0; i < group.size(); ++i) {
                for (const Velmont::Cell step : {Velmont::Cell{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const Velmont::Cell next{group[i][0] + step[0], group[i][1] + step[1]};
                    if (!engine.IsOnBoard(next[0], next[1])) continue;
                    const CheBase* other = engine.GetTile(next[0], next[1]).Chess;
                    if (other == nullptr || other == free || other->id != free->id) continue;
                    if (std::find(group.begin(), group.end(), next) == group.end()) group.push_back(next);
                }
            }
            if (!target || group.size() >= 3) target = cell;
            if (group.size() >= 3) break;
        }
        ASSERT_TRUE(target.has_value());
        ChessObj* view = training->GetChess(free);
        ASSERT_NE(view, nullptr);
        const Platform::Vec3 to = training->Board->GetTilePosition((*target)[0], (*target)[1]);
        Drag(At(view->GetGameObject()), {to.x, to.y}, 1.0f);
        settle();
    }
    ASSERT_TRUE(training->GameResult->GetGameObject()->ActiveSelf()) << "the training did not reach its result";
    Wait(2.0f);
    Shot("TrainingResult");
    Platform::GameObject* next = training->GameResult->GetGameObject()->Find("ResultPanel/Buttons/BtnNext");
    if (next == nullptr || !next->ActiveInHierarchy()) next = training->GameResult->GetGameObject()->Find("ResultPanel/Buttons/BtnRestart");
    ASSERT_NE(next, nullptr);
    Press(next, 0.5f);
    ASSERT_TRUE(window.WaitForLog("Scene loaded: MainMenu", 20s));
    ASSERT_TRUE(ShadowReaches("MainMenu"));
    Wait(2.0f);
    ReadScenes();

    // Back at the camp choice: the first camp's story, its scenes read, then the board.
    ASSERT_TRUE(Shown("Canvas/Panels/CampSelect/CampBK")) << "the camps are offered after the training";
    const size_t loads = window.Log().find("Scene loaded: GameField");
    EXPECT_EQ(loads, std::string::npos);
    Shot("CampChoice");
    Press("Canvas/Panels/CampSelect/CampBK", 1.0f);
    for (int i = 0; i < 20 && Platform::SceneManager::Current().Name() != "GameField"; ++i) {
        ReadScenes();
        Wait(0.5f);
    }
    const bool onBoard = window.WaitForLog("Scene loaded: GameField", 20s);
    if (!onBoard) Shot("NoBoard");
    ASSERT_TRUE(onBoard) << "shadow in " << Platform::SceneManager::Current().Name() << "; the game's log:\n" << window.Log();
    ASSERT_TRUE(ShadowReaches("GameField"));
    Wait(3.0f);
    ReadScenes();
    Platform::GameObject* screenObject = Find("Canvas/Screen");
    ASSERT_NE(screenObject, nullptr);
    auto* story = screenObject->GetComponent<UIEngine>();
    ASSERT_NE(story, nullptr);
    Shot("Story");

    // The rest of the minute: drags between neighbouring cells of the board, as a player tries moves.
    std::mt19937 draws(7);
    const auto cell = [&](int iRow, int iCol) {
        const Platform::Vec3 at = story->Board->GetTilePosition(iRow, iCol);
        return Platform::Vec2{at.x, at.y};
    };
    const int rows = story->Engine()->rowCount;
    const int cols = story->Engine()->colCount;
    const auto stop = Clock::now() + 30s;
    int drags = 0;
    while (Clock::now() < stop && window.Running()) {
        const int row = static_cast<int>(draws() % static_cast<uint32_t>(rows));
        const int col = static_cast<int>(draws() % static_cast<uint32_t>(cols));
        const int dRow = static_cast<int>(draws() % 3) - 1;
        const int dCol = dRow != 0 ? 0 : (draws() % 2 == 0 ? -1 : 1);
        const int toRow = std::clamp(row + dRow, 0, rows - 1);
        const int toCol = std::clamp(col + dCol, 0, cols - 1);
        window.Drag(cell(row, col), cell(toRow, toCol));
        std::this_thread::sleep_for(400ms);
        ++drags;
    }
    Shot("StoryLater");
    EXPECT_GT(drags, 20);

    // A desktop's quit: a clean exit, and the save holds the progress.
    ASSERT_TRUE(window.Running()) << window.Log();
    const std::optional<int> status = window.Stop();
    const std::string log = window.Log();
    ASSERT_TRUE(status.has_value()) << "the game did not end within 20 s of SIGTERM:\n" << log;
    ASSERT_TRUE(WIFEXITED(*status)) << log;
    EXPECT_EQ(WEXITSTATUS(*status), 0) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    const proto::UserData record = Saved(data.Path());
    EXPECT_TRUE(record.accept());
    EXPECT_TRUE(record.trained());
    EXPECT_EQ(record.stage_id(), 100u);
    EXPECT_EQ(record.stage_degree(), proto::SD_Eazy);
    EXPECT_EQ(record.user_name(), "Tester");
    EXPECT_TRUE(shadowErrors.empty()) << shadowErrors.front();
}

}  // namespace
