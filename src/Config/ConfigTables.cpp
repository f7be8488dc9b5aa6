#include "Config/ConfigTables.h"

#include "Config/StageConfigMgr.h"

namespace Velmont::ConfigTables {

void InitAll() {
    StageConfigMgr::Instance().Init();
}

void ResetAllForTesting() {
    StageConfigMgr::ResetInstanceForTesting();
}

}  // namespace Velmont::ConfigTables
