// Until the screens exist, the game loads its tables (through the Platform's resource loader, like
// all its resources) and the player record, and says what it found.

#include <cstdio>
#include <exception>
#include <string>

#include "BackFrame/Common/DataEnv.h"
#include "Config/ConfigTables.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "UIFrame/Common/CmnFuncForUI.h"

int main() {
    try {
        Velmont::CmnFuncForUI::ConnectDataToPlatform();
        Velmont::ConfigTables::InitAll();
        size_t rows = 0;
        const auto tables = Velmont::ConfigTables::Summary();
        for (const auto& table : tables) {
            rows += table.rows;
        }
        const proto::UserData& player = GameParameter::Instance().playerData;
        std::printf("Loaded %zu tables (%zu rows) from %s; player \"%s\", level %u, saved in %s\n", tables.size(),
                    rows, Velmont::DataEnv::ResourceRoot().c_str(), player.user_name().c_str(), player.user_lv(),
                    UserManager::Instance().SaveFilePath().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game: %s\n", e.what());
        return 1;
    }
}
