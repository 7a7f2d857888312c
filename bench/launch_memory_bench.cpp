// Start-up and memory of the real game, each run as its own process so nothing is warm.
//
//   BM_ProcessLaunch     exec to exit of `cranework --help`: loading the binary and its
//                        libraries, the part of a launch before main() does any work.
//   BM_StartToFirstFrame from main()'s first step to the first frame drawn and shown, in a fresh
//                        child: the windowed runner's own start (every data file read, the
//                        1280x720 window, GL, the renderer and the sound device, the first scene
//                        loaded) and its first step, drawn and shown.
//   Launch to first drawn frame is the sum of the two. Target: 150 ms.
//   BM_WindowFirstFrame  the floor under BM_StartToFirstFrame: the same window and GL context
//                        showing one cleared frame, with no game; the difference is the game's.
//   BM_LevelMemory/N     peak resident memory of `cranework --level N --autoplay` in a 1280x720
//                        window, less that of the same window showing the splash screen: the
//                        game's own memory above what the window, GL and libraries take anyway.
//                        Target: 40 MB.
// Run under a display (xvfb-run) as the game would be.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/windowed_game.h"
#include "platform/render/window.h"
#include "play_levels.h"
#include "scratch_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

struct ChildRun {
    int status = -1;
    double seconds = 0;
    long maxRssKb = 0;
};

// Runs the game with `args`, its output discarded.
ChildRun runGame(const std::vector<std::string>& args) {
    ChildRun run;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string exe = CW_CRANEWORK_EXE;
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            _exit(127);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    rusage usage{};
    wait4(pid, &run.status, 0, &usage);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.maxRssKb = usage.ru_maxrss;
    return run;
}

void BM_ProcessLaunch(benchmark::State& state) {
    for (auto _ : state) {
        const ChildRun run = runGame({"--help"});
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
            state.SkipWithError("cranework --help failed");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
}
BENCHMARK(BM_ProcessLaunch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The windowed runner's start, up to its first frame on screen; returns seconds, or -1.
double startToFirstFrame(const std::string& saveDir) {
    const auto start = Clock::now();
    cw::app::Options options;
    options.width = 1280;
    options.height = 720;
    options.saveDir = saveDir;
    int exitCode = 0;
    auto game = cw::app::WindowedGame::Open(options, exitCode);
    if (!game || !game->Step()) return -1;
    glFinish();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    game.release();  // the measurement is taken; the child exits without the teardown
    return seconds;
}

// Times `run` once per iteration, each time in a fresh child so nothing is warm; `run` returns
// the seconds it measured, or -1 on failure. The display server takes a few tens of
// milliseconds to let go of the last child's window and context, and a child that connects
// meanwhile waits for it; a player's launch meets an idle display, so each child is started on
// one, after a pause outside the measured time.
void TimeInFreshChildren(benchmark::State& state, const std::function<double()>& run,
                         const char* failure) {
    constexpr auto kDisplaySettles = std::chrono::milliseconds(100);
    for (auto _ : state) {
        std::this_thread::sleep_for(kDisplaySettles);
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const double seconds = run();
            if (write(fds[1], &seconds, sizeof seconds) != sizeof seconds) _exit(1);
            _exit(0);  // the measurement is taken; skip the teardown
        }
        close(fds[1]);
        double seconds = -1;
        const bool got = read(fds[0], &seconds, sizeof seconds) == sizeof seconds;
        close(fds[0]);
        waitpid(pid, nullptr, 0);
        if (!got || seconds < 0) {
            state.SkipWithError(failure);
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const cw::bench::ScratchDir scratch;
    const std::string saveDir = scratch.file("save");
    TimeInFreshChildren(
        state, [&] { return startToFirstFrame(saveDir); }, "the game could not open its window");
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The window the game opens, cleared and shown once; returns seconds, or -1.
double windowFirstFrame() {
    const auto start = Clock::now();
    cw::render::WindowConfig wc;
    wc.width = 1280;
    wc.height = 720;
    wc.offscreen = !cw::render::Window::DisplayAvailable();
    std::string error;
    auto window = cw::render::Window::Create(wc, &error);
    if (!window) return -1;
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->SwapBuffers();
    glFinish();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_WindowFirstFrame(benchmark::State& state) {
    TimeInFreshChildren(state, windowFirstFrame, "the window could not open");
}
BENCHMARK(BM_WindowFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

long splashRssKb() {
    const cw::bench::ScratchDir scratch;
    const ChildRun run = runGame({"--scene", "Splash", "--seconds", "2", "--width", "1280",
                                  "--height", "720", "--save-dir", scratch.file("save")});
    return run.maxRssKb;
}

void BM_LevelMemory(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const long splash = splashRssKb();
    long peak = 0;
    for (auto _ : state) {
        const cw::bench::ScratchDir scratch;
        const ChildRun run =
            runGame({"--level", std::to_string(level), "--autoplay", "--seconds", "6", "--width",
                     "1280", "--height", "720", "--save-dir", scratch.file("save")});
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) > 1) {
            state.SkipWithError("the level run failed");
            return;
        }
        peak = run.maxRssKb;
        state.SetIterationTime(run.seconds);
    }
    state.counters["splashMB"] = static_cast<double>(splash) / 1024.0;
    state.counters["peakMB"] = static_cast<double>(peak) / 1024.0;
    state.counters["gameMB"] = static_cast<double>(peak - splash) / 1024.0;
}
BENCHMARK(BM_LevelMemory)
    ->Apply(cw::bench::EveryPlayLevel)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
