// Loading a script of the largest supported size (32,767 rows, about 2 MB),
// with its custom variables, against a plain read of the same file's lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>

#include "doubles/doubles.h"
#include "model/modMain.h"
#include "model/modScript.h"
#include "platform/fs.h"

namespace {

struct Fixture {
    doubles::TempDir dir;
    std::string script;
    std::size_t bytes = 0;

    Fixture() {
        std::mt19937 rng(20261219);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const char* words[] = {"we",     "are",   "gathered", "here",  "today", "to",      "join",
                               "these",  "two",   "souls",    "in",    "the",   "sight",   "of",
                               "friends", "and",  "family",   "under", "stars", "blessed", "Duskmere"};
        auto sentence = [&](int minWords) {
            std::string s;
            int n = minWords + pick(6);
            for (int i = 0; i < n; ++i) {
                if (i) s += ' ';
                int r = pick(20);
                if (r == 0)
                    s += "#groom#";
                else if (r == 1)
                    s += "#bride#";
                else if (r == 2)
                    s += "#church#";
                else
                    s += words[pick(static_cast<int>(std::size(words)))];
            }
            return s;
        };
        std::vector<std::string> lines;
        int rows = 0, section = 0;
        while (rows < 32767) {
            int kind = pick(100);
            std::string line;
            if (kind < 2) {
                line = "";  // blank lines are skipped and make no row
                lines.push_back(line);
                continue;
            } else if (kind < 4) {
                line = "@!Section " + std::to_string(++section) + ": " + sentence(2);
            } else if (kind < 14) {
                line = "@ " + sentence(5);
            } else if (kind < 17) {
                line = "&" + sentence(4);
            } else if (kind < 19) {
                const char* commands[] = {"@{T1}", "@{T0}", "@{SS}", "@{DEF RING,gold}", "@{UNDEF RING}"};
                line = commands[pick(5)];
            } else if (kind < 50) {
                line = "$" + std::to_string(2000 + pick(9000)) + "$," + sentence(7);
            } else {
                line = sentence(7);
            }
            lines.push_back(std::move(line));
            ++rows;
        }
        script = dir.Path("Large Ceremony.txt");
        fsx::WriteLinesAtomic(script, lines);
        bytes = static_cast<std::size_t>(doubles::TempDir::Read(script).size());
        dir.Write("Vars.txt", "church=St. Mary of the Dawn\r\npriest=Father Aldo\r\nring=gold band\r\n");
        modMain::gAppPath = dir.path();
    }
};

Fixture& Data() {
    static Fixture f;
    return f;
}

void BM_LoadScriptAndVariables(benchmark::State& state) {
    Fixture& f = Data();
    doubles::FakeServices fakes;
    for (auto _ : state) {
        modScript::UseScript(modScript::LoadScript(f.script));
        modScript::LoadCustomVariables("Bob", "Ann");
        modScript::ExpandCustomVariables();
        benchmark::DoNotOptimize(gScript.Rows.Count());
    }
    if (gScript.Rows.Count() != 32767 || !modScript::LoadCustomVariables("Bob", "Ann").empty()) state.SkipWithError("unexpected load");
    state.counters["rows"] = gScript.Rows.Count();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}

void BM_ReadLinesOnly(benchmark::State& state) {
    Fixture& f = Data();
    // Released first: rows left alive by the load benchmark change what the
    // heap has to do for the lines.
    gScript = DuzavuzScript{};
    gIndexEntries.clear();
    gCustomVars = std::make_shared<CustVars>();
    std::vector<std::string> lines;
    for (auto _ : state) {
        fsx::ReadTextLines(f.script, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}

BENCHMARK(BM_LoadScriptAndVariables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLinesOnly)->Unit(benchmark::kMillisecond);

// Prints the usual table, then the ratio of the two.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark.
        for (const auto& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if ((r.run_type == Run::RT_Iteration && r.iterations > 0) || median)
                nsPerIteration[r.run_name.function_name] = r.GetAdjustedRealTime() * Multiplier(r.time_unit);
        }
    }
    static double Multiplier(benchmark::TimeUnit u) {
        switch (u) {
            case benchmark::kSecond: return 1e9;
            case benchmark::kMillisecond: return 1e6;
            case benchmark::kMicrosecond: return 1e3;
            default: return 1.0;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto load = reporter.nsPerIteration.find("BM_LoadScriptAndVariables");
    auto read = reporter.nsPerIteration.find("BM_ReadLinesOnly");
    if (load != reporter.nsPerIteration.end() && read != reporter.nsPerIteration.end() && read->second > 0)
        std::printf("script of %zu bytes: load+variables %.3f ms, plain line read %.3f ms, ratio %.2fx\n",
                    Data().bytes, load->second / 1e6, read->second / 1e6, load->second / read->second);
    benchmark::Shutdown();
    return 0;
}
