#include "PB/GameParameter.h"
// Implementation in progress.
void GameParameter::ResetInstanceForTesting() {}
