/*
 * Records each start of the store SDK, which Login and Compliance check through IsInited, and
 * returns all the services to their unstarted state.
 */
#include "Platform/Services/StoreSdk.h"

#include "Platform/Core/Log.h"
#include "Platform/Services/AdSdk.h"
#include "Platform/Services/Compliance.h"
#include "Platform/Services/Login.h"
#include "Platform/Services/ServicePost.h"

namespace Platform {

StoreSdk& StoreSdk::Instance() {
    static StoreSdk sdk;
    return sdk;
}

void StoreSdk::Init(CoreOptions, std::vector<ExtraOption> iExtra) {
    options = std::move(iExtra);
    ++initCount;
    Log::Info("StoreSdk: started (" + std::to_string(options.size()) + " extra options)");
}

void StoreSdk::ResetAllServices() {
    // Without this, a log-in posted before the reset could still set the current account
    // afterwards.
    ServicePost::Invalidate();
    Instance().initCount = 0;
    Instance().options.clear();
    Login::Instance().Reset();
    Compliance::Instance().Reset();
    AdSdk::Instance().Reset();
}

}  // namespace Platform
