#include "Config/EnemyConfigMgr.h"
