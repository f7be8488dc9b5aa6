/*
 * Gives a test its own data layer by changing process-wide settings in the constructor and
 * clearing them in the destructor. The state is shared by the whole process, so two ScopedDataEnv
 * objects must not overlap.
 */
#include "Support/TestEnv.h"

#include <atomic>
#include <random>

#include <unistd.h>

#include "BackFrame/Common/DataEnv.h"
#include "Config/ConfigTables.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"

namespace TestSupport {
namespace {

void ResetSingletons() {
    Velmont::ConfigTables::ResetAllForTesting();
    GameParameter::ResetInstanceForTesting();
    UserManager::ResetInstanceForTesting();
}

std::filesystem::path UniqueDir() {
    // The counter separates folders made by one process; the process id and random number separate
    // those of different runs.
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               ("velmont-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
                std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

ScopedDataEnv::ScopedDataEnv(std::string iCulture) : dataDir_(UniqueDir()) {
    ResetSingletons();
    Velmont::DataEnv::SetPersistentDataDir(dataDir_);
    Velmont::DataEnv::SetCultureOverride(std::move(iCulture));
    // The sink holds this object's address, so the destructor has to unset it before log_ goes
    // away.
    Velmont::DataEnv::SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
    Velmont::DataEnv::SetResourceProvider(nullptr);
    Velmont::DataEnv::SetResourceRoot(ShippedAssets());
}

ScopedDataEnv::~ScopedDataEnv() {
    ResetSingletons();
    Velmont::DataEnv::SetPersistentDataDir({});
    Velmont::DataEnv::SetCultureOverride(std::nullopt);
    Velmont::DataEnv::SetLogSink(nullptr);
    Velmont::DataEnv::SetResourceProvider(nullptr);
    Velmont::DataEnv::SetResourceRoot({});
    std::error_code ec;
    // A test may have taken rights away from the folder, which would stop remove_all. The error
    // code keeps both calls from throwing out of the destructor.
    std::filesystem::permissions(dataDir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(dataDir_, ec);
}

void ScopedDataEnv::UseTables(std::map<std::string, std::string> iTables) {
    Velmont::DataEnv::SetResourceProvider(
        [tables = std::move(iTables)](std::string_view path) -> std::optional<std::string> {
            // The map compares std::string keys, so the view is copied for the lookup.
            auto it = tables.find(std::string(path));
            if (it == tables.end()) {
                return std::nullopt;
            }
            return it->second;
        });
}

void ScopedDataEnv::UseResourceRoot(const std::filesystem::path& iRoot) {
    // The provider is cleared so that tables given earlier to UseTables no longer answer.
    Velmont::DataEnv::SetResourceProvider(nullptr);
    Velmont::DataEnv::SetResourceRoot(iRoot);
}

std::filesystem::path FixturePath(const std::string& iName) { return std::filesystem::path(VELMONT_FIXTURES) / iName; }

std::filesystem::path ShippedAssets() { return VELMONT_ASSETS; }

}  // namespace TestSupport
