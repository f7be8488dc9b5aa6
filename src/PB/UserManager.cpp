#include "PB/UserManager.h"
// Implementation in progress.
UserManager& UserManager::Instance() { static UserManager m; return m; }
void UserManager::ResetInstanceForTesting() {}
UserManager::UserManager() {}
