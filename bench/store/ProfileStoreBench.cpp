#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/ProfileStore.h"

namespace {

namespace fs = std::filesystem;

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// One integer write, committed and synced before it returns; the value changes every time so no write
// is skipped. The median and 99th percentile of single writes are reported as counters (microseconds).
void BM_CommittedIntegerWrite(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "ec-store-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    std::vector<double> micros;
    {
        engine::ProfileStore store(dir / "profile.db");
        int32_t value = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            store.SetInt("cash", ++value);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        if (!store.persistent()) state.SkipWithError("the profile is not being written");
    }
    fs::remove_all(dir);
    if (!micros.empty()) {
        state.counters["median_us"] = Percentile(micros, 0.5);
        state.counters["p99_us"] = Percentile(micros, 0.99);
    }
}
BENCHMARK(BM_CommittedIntegerWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
