#include "Config/ChatConfigMgr.h"
