/*
 * Finds a stage's role-playing scene by walking consecutive ids upwards from 1000.
 */
#include "Config/DramaConfigMgr.h"

#include <limits>
#include <stdexcept>
#include <string>

const DramaConfig* DramaConfigMgr::FindRPGStory(int32_t iStgID) const {
    constexpr int32_t kFirstRPGScene = 1000;
    for (int32_t id = kFirstRPGScene; Contains(id); ++id) {
        const DramaConfig& scene = Get(id);
        // A short row stops the whole search with an error, because reading entry 1 of it would
        // run past the end.
        if (scene.Paras().size() < 2) {
            throw std::runtime_error("table \"" + ResourcePath() + "\", scene " + std::to_string(id) +
                                     ": a role-playing scene needs its stage id in Paras entry 1, the row has " +
                                     std::to_string(scene.Paras().size()) + " entries");
        }
        if (scene.Paras()[1] == iStgID) {
            return &scene;
        }
        // Leaving here keeps ++id from overflowing, which is undefined for a signed integer.
        if (id == std::numeric_limits<int32_t>::max()) {
            break;
        }
    }
    return nullptr;
}
