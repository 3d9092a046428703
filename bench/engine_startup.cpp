/*
 * Measures whole runs of the client as a child process, reporting wall time per run and the
 * highest memory peak among the runs. A run that cannot start or does not exit with 0 ends the
 * benchmark with an error.
 */
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Start-up of the whole client process: `marrowind --engine-demo --headless --seconds 0`,
// timed from spawn to exit, with the child's peak resident memory from wait4.
void BM_ClientStartup(benchmark::State& state) {
    std::vector<std::string> args = {MARROWIND_CLIENT_EXE, "--engine-demo", "--headless",
                                     "--seconds", "0"};
    // These pointers reach into the strings of args, which must stay alive and unchanged until the
    // last spawn.
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    // posix_spawn finds the end of the arguments by this null.
    argv.push_back(nullptr);
    long peakKb = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the client");
            return;
        }
        int status = 0;
        rusage usage{};
        // wait4 reaps the child and fills in the usage of that child alone; death by a signal
        // counts as a failure too.
        if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the client failed");
            return;
        }
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    // Linux gives ru_maxrss in kilobytes, so 51200 is reported as 50.
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
}

}  // namespace

BENCHMARK(BM_ClientStartup)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
