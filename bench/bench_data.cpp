// Loading the shipped tables, and the player record's encode, decode and atomic save.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"

#include "BackFrame/Common/DataEnv.h"
#include "Config/ConfigTables.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"

namespace {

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
    Bench::UseShippedData("bench-data", false);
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
    Bench::UseShippedData("bench-data", false);
    UserManager::ResetInstanceForTesting();
    const proto::UserData data = PlayedRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(UserManager::Instance().SaveUser(data));
    }
}
BENCHMARK(BM_SaveUserAtomic)->Unit(benchmark::kMicrosecond);

void BM_GetUser(benchmark::State& state) {
    Bench::UseShippedData("bench-data", false);
    UserManager::ResetInstanceForTesting();
    UserManager::Instance().SaveUser(PlayedRecord());
    for (auto _ : state) {
        benchmark::DoNotOptimize(UserManager::Instance().GetUser());
    }
}
BENCHMARK(BM_GetUser)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
