// Time from starting a program to its window being mapped on the X server in DISPLAY: the editor
// next to a minimal Qt Widgets program with an empty window and one with a text area, in random
// order in the same run. The map comes before the first frame is painted, which costs the empty
// window next to nothing and the editor the most of its painting (its faces' letters), so the
// figure flatters the editor by that much; what it measures is the work before the window shows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "ratio_reporter.h"
#include "window_startup.h"

namespace {

std::string editor_path;
std::string minimal_path;
std::string minimal_text_path;

void MinimalQtWindow(benchmark::State& state) { MeasureStartup(state, {minimal_path}); }
void MinimalQtTextWindow(benchmark::State& state) { MeasureStartup(state, {minimal_text_path}); }
void EditorWindow(benchmark::State& state) { MeasureStartup(state, {editor_path}); }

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
