#include "Config/LanguageConfigMgr.h"
