#include "UIFrame/GameField/Controller/StatisticCtrler.h"
