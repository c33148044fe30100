// A settings store of 10 MB (the card's sections among many sections of
// other keys, as a store shared for years may grow): the card's start-up
// reads the four connection values, the language and nine settings groups,
// about two hundred keys in all, with one read of the store for each. Measured against reading the same file
// once into memory, in the same run; prints the ratio. One key read the old way, a whole read of the store
// per key, is measured as well: times the number of keys it gives what a start-up would cost that way.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "platform/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using namespace orvi;

constexpr size_t kStoreBytes = 10u << 20;
const char* const kApp = "Orvilab";

struct Group {
    const char* section;
    int keys;
};
// The card's groups and the number of keys each loads.
constexpr Group kGroups[] = {{"GeneralParams", 19}, {"ImportItems", 27}, {"LabelVars", 91},
                             {"LabelByItems", 6},   {"LabelByDocs", 15}, {"ByDocsDef", 21},
                             {"EditItems", 3},      {"AlterItems", 4},   {"Packing", 7}};

constexpr int kStartUpKeys = 5 + 19 + 27 + 91 + 6 + 15 + 21 + 3 + 4 + 7;

std::string keyName(int i) {
    return "Key" + std::to_string(i);
}

class Store {
public:
    Store() {
        std::string pattern = (fs::temp_directory_path() / "orvi-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        fs::create_directories(dir_ / "orvilab");
        std::ofstream out(SettingsFile(kApp), std::ios::binary);
        out << "[Params]\nConnServer=srv\nConnUID=sa\nConnPWD=p@ss;word\nConnDataBase=SBODemo\n\n";
        for (const Group& g : kGroups) {
            out << "[" << g.section << "]\n";
            for (int k = 0; k < g.keys; ++k)
                out << keyName(k) << "=value " << k << " of " << g.section << "\n";
            out << "\n";
        }
        size_t written = static_cast<size_t>(out.tellp());
        for (int section = 0; written < kStoreBytes; ++section) {
            std::string block = "[Other" + std::to_string(section) + "]\n";
            for (int k = 0; k < 100; ++k)
                block += "Entry" + std::to_string(k) + "=C:\\labels\\shop " + std::to_string(section) +
                         "\\label " + std::to_string(k) + ".lbl\n";
            out << block << "\n";
            written += block.size() + 1;
        }
    }
    ~Store() { fs::remove_all(dir_); }

private:
    fs::path dir_;
};

Store& store() {
    static Store s;
    return s;
}

void readFileOnce(benchmark::State& state) {
    store();
    for (auto _ : state) {
        std::ifstream in(SettingsFile(kApp), std::ios::binary | std::ios::ate);
        std::string text(static_cast<size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        benchmark::DoNotOptimize(text);
    }
}

void startUpLoad(benchmark::State& state) {
    store();
    size_t found = 0;
    for (auto _ : state) {
        SettingsStore connection(kApp);  // the four connection values, one read
        for (const char* key : {"ConnServer", "ConnUID", "ConnPWD", "ConnDataBase"})
            found += connection.get("Params", key, "").size();
        found += GetSetting(kApp, "GeneralParams", "Language", "0").size();
        for (const Group& g : kGroups) {
            SettingsStore group(kApp);
            for (int k = 0; k < g.keys; ++k) found += group.get(g.section, keyName(k), "").size();
        }
    }
    benchmark::DoNotOptimize(found);
}

void oneKeyPerRead(benchmark::State& state) {
    store();
    for (auto _ : state) benchmark::DoNotOptimize(GetSetting(kApp, "Packing", keyName(3), ""));
}

}  // namespace

BENCHMARK(readFileOnce)->Name("ReadFileOnce")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(startUpLoad)->Name("StartUpLoad")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(oneKeyPerRead)->Name("OneKeyWithItsOwnRead")->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double once = reporter.time("ReadFileOnce");
    const double load = reporter.time("StartUpLoad");
    if (once > 0 && load > 0)
        std::printf(
            "start-up load of %d keys from a %zu MB store: %.1f ms, reading the file once %.1f ms, "
            "ratio %.1f\n",
            kStartUpKeys, kStoreBytes >> 20, load, once, load / once);
    return 0;
}
