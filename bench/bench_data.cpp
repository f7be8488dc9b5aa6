// Loading the shipped tables, and the player record's encode, decode and atomic save.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "BackFrame/Common/DataEnv.h"
#include "Config/ConfigTables.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"

namespace {

struct BenchEnv {
    std::filesystem::path dir;
    BenchEnv() {
        dir = std::filesystem::temp_directory_path() / ("velmont-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        Velmont::DataEnv::SetPersistentDataDir(dir);
        Velmont::DataEnv::SetResourceRoot(VELMONT_ASSETS);
        Velmont::DataEnv::SetLogSink([](std::string_view) {});
    }
    ~BenchEnv() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

BenchEnv& Env() {
    static BenchEnv env;
    return env;
}

// A record with some progress in it, so the sizes are those of a played game.
proto::UserData PlayedRecord() {
    proto::UserData data = UserManager::NewPlayerRecord("en-US");
    data.set_user_lv(40);
    data.set_stage_id(103);
    for (uint32_t i = 0; i < 60; ++i) {
        data.add_stories(i + 100);
    }
    for (uint32_t i = 0; i < 25; ++i) {
        data.add_unlocked_skin(100 + i);
    }
    data.mutable_career()->set_rsrc_get_count(123456);
    return data;
}

void BM_LoadAllTables(benchmark::State& state) {
    Env();
    for (auto _ : state) {
        Velmont::ConfigTables::ResetAllForTesting();
        Velmont::ConfigTables::InitAll();
    }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

void BM_EncodeDecodeRecord(benchmark::State& state) {
    const proto::UserData data = PlayedRecord();
    std::string bytes;
    for (auto _ : state) {
        bytes.clear();
        data.SerializeToString(&bytes);
        proto::UserData back;
        benchmark::DoNotOptimize(back.ParseFromString(bytes));
    }
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_EncodeDecodeRecord)->Unit(benchmark::kMicrosecond);

// The atomic write with its two syncs; bounded by the disk, measured apart.
void BM_SaveUserAtomic(benchmark::State& state) {
    Env();
    UserManager::ResetInstanceForTesting();
    const proto::UserData data = PlayedRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(UserManager::Instance().SaveUser(data));
    }
}
BENCHMARK(BM_SaveUserAtomic)->Unit(benchmark::kMicrosecond);

void BM_GetUser(benchmark::State& state) {
    Env();
    UserManager::ResetInstanceForTesting();
    UserManager::Instance().SaveUser(PlayedRecord());
    for (auto _ : state) {
        benchmark::DoNotOptimize(UserManager::Instance().GetUser());
    }
}
BENCHMARK(BM_GetUser)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
