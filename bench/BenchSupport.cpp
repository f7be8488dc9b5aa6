/*
 * Does the whole set-up in the constructor of one function-local static, so the first call fixes
 * the folder name and whether the tables load, and later calls change nothing, whatever they pass.
 */
#include "BenchSupport.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "BackFrame/Common/DataEnv.h"
#include "Config/ConfigTables.h"

namespace Bench {
namespace {

struct ShippedData {
    std::filesystem::path dir;
    ShippedData(const char* iProgram, bool iLoadTables) {
        dir = std::filesystem::temp_directory_path() / (std::string("velmont-") + iProgram + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        Velmont::DataEnv::SetPersistentDataDir(dir);
        Velmont::DataEnv::SetResourceRoot(VELMONT_ASSETS);
        Velmont::DataEnv::SetLogSink([](std::string_view) {});
        if (iLoadTables) {
            Velmont::ConfigTables::InitAll();
        }
    }
    ~ShippedData() {
        // The error_code overload reports file errors without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

void UseShippedData(const char* iProgram, bool iLoadTables) {
    static ShippedData data(iProgram, iLoadTables);
}

}  // namespace Bench
