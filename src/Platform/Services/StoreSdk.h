#pragma once

#include <variant>
#include <vector>

namespace Platform {

// The publishing store's SDK (local stand-in). Starting it makes its login and compliance
// services usable; it may be started again (each call is recorded).
class StoreSdk {
public:
    struct CoreOptions {};
    // The compliance service's extra option.
    struct ComplianceOptions {
        bool switchAccount = false;  // offer to switch accounts
        bool ageRange = false;       // age-range mode
    };
    using ExtraOption = std::variant<ComplianceOptions>;

    static StoreSdk& Instance();

    void Init(CoreOptions iCore, std::vector<ExtraOption> iExtra);
    bool IsInited() const { return initCount > 0; }
    int InitCount() const { return initCount; }
    // The extra options of the latest start.
    const std::vector<ExtraOption>& Options() const { return options; }

    // Back to never started; also resets the login, compliance and advert stand-ins and drops
    // their pending callbacks (tests).
    static void ResetAllServices();

private:
    StoreSdk() = default;
    int initCount = 0;
    std::vector<ExtraOption> options;
};

}  // namespace Platform
