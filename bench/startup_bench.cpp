// Time from starting a program to its window being mapped on the X server in DISPLAY: the editor
// next to a minimal Qt Widgets program with an empty window and one with a text area, in random
// order in the same run.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ratio_reporter.h"

extern char** environ;

namespace {

std::string editor_path;
std::string minimal_path;
std::string minimal_text_path;

constexpr std::chrono::seconds kWindowLimit{10};

// Waits for the next window to be mapped anywhere on the screen, until the deadline.
bool WaitForMap(xcb_connection_t* connection, std::chrono::steady_clock::time_point deadline) {
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped) {
                return true;
            }
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(connection)) {
            return false;
        }
        poll(&readable, 1, static_cast<int>(left.count()));
    }
}

// Seconds until the program's first top-level window is mapped.
double SecondsToWindow(xcb_connection_t* connection, const std::string& program) {
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        std::exit(1);
    }
    const bool mapped = WaitForMap(connection, start + kWindowLimit);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (!mapped) {
        std::fprintf(stderr, "%s showed no window within %lld s\n", program.c_str(),
                     static_cast<long long>(kWindowLimit.count()));
        std::exit(1);
    }
    return seconds;
}

void Measure(benchmark::State& state, const std::string& program) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // The server may still be tearing down the last program's connection; give it a moment.
    for (int attempt = 0; attempt < 20 && xcb_connection_has_error(connection); ++attempt) {
        xcb_disconnect(connection);
        usleep(100 * 1000);
        connection = xcb_connect(nullptr, nullptr);
    }
    if (xcb_connection_has_error(connection)) {
        state.SkipWithError("no X server in DISPLAY");
        return;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t events[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, events);
    xcb_flush(connection);
    for (auto _ : state) {
        state.SetIterationTime(SecondsToWindow(connection, program));
    }
    xcb_disconnect(connection);
}

void MinimalQtWindow(benchmark::State& state) { Measure(state, minimal_path); }
void MinimalQtTextWindow(benchmark::State& state) { Measure(state, minimal_text_path); }
void EditorWindow(benchmark::State& state) { Measure(state, editor_path); }

// Repetitions in random order, so that a slow spell of the machine hits both programs alike.
BENCHMARK(MinimalQtWindow)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(8)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(MinimalQtTextWindow)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(8)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EditorWindow)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(8)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// startup_bench EDITOR MINIMAL MINIMAL_TEXT [benchmark options]
int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s EDITOR MINIMAL MINIMAL_TEXT [benchmark options]\n",
                     argv[0]);
        return 2;
    }
    editor_path = argv[1];
    minimal_path = argv[2];
    minimal_text_path = argv[3];
    argv[3] = argv[0];
    argc -= 3;
    argv += 3;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({"MinimalQtWindow", "MinimalQtTextWindow"});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
