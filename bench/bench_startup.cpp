// Start-up of the program on the sample game, through the headless harness for one frame: wall
// time and the CPU time of all its threads (goal: CPU at most 1.3x wall).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <chrono>

// POSIX leaves it to the program to declare this variable. It is handed to posix_spawn so that the
// child gets the same environment.
extern char** environ;

namespace {

void BM_StartUpOneFrame(benchmark::State& state) {
  // The argument array takes pointers to non-const char, hence arrays rather than string literals.
  char harness[] = GOLVIN_HARNESS;
  char game[] = GOLVIN_SAMPLE_GAME;
  char gameFlag[] = "--game", framesFlag[] = "--frames", one[] = "1";
  char* argv[] = {harness, gameFlag, game, framesFlag, one, nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  // Descriptors 1 and 2 go to /dev/null, which keeps the child's output out of the benchmark
  // report.
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, harness, &quiet, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the harness");
      break;
    }
    int status = 0;
    rusage usage{};
    // Waits for this one child and gets its own user and system time, summed over its threads.
    wait4(pid, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the harness failed");
      break;
    }
    // UseManualTime below makes this the reported time, from before the spawn until the child is
    // reaped.
    state.SetIterationTime(seconds);
    wall += seconds;
    cpu += usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
  }
  posix_spawn_file_actions_destroy(&quiet);
  // Above 1 when threads ran in parallel: 0.6 s of CPU in 0.5 s of wall time gives 1.2.
  state.counters["cpu_per_wall"] = wall > 0 ? cpu / wall : 0;
  state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartUpOneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
