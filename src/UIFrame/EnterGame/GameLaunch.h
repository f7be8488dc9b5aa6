#pragma once

// What the game executable adds around its scenes: a log line for every scene it loads (the
// window test and anyone reading the game's output see where it is), and, for automated runs
// only, the two taps a player makes in the start-up scene.

#include <string>

class EnterCtrler;

class GameLaunch {
public:
    static constexpr const char* FirstScene = "EnterGame";
    static constexpr const char* SceneLoadedLog = "Scene loaded: ";

    // From the next frame on, each finished scene load writes "Scene loaded: <name>" to the
    // Platform log.
    static void LogSceneLoads();
    // From the next frame on, while the start-up scene is shown: accepts the privacy notice when
    // it was never accepted, and presses the login button once it can be pressed (once).
    static void AutoLogin();

    // The start-up scene's controller in the current scene; nullptr when there is none.
    static EnterCtrler* FindEnterCtrler();
};
