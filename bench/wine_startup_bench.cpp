// Time from starting the Windows editor under Wine to its window being shown on the X server in
// DISPLAY, next to a minimal Win32 program with an empty window, in random order in the same run;
// then the size of the editor's program file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "editor/messages.h"
#include "ratio_reporter.h"
#include "translations/catalogue.h"
#include "window_startup.h"

namespace {

namespace fs = std::filesystem;

std::string launcher;
fs::path editor_path;
fs::path minimal_path;

void MinimalWin32Window(benchmark::State& state) {
    MeasureStartup(state, {launcher, minimal_path.string()}, "Minimal Win32 window");
}
void EditorWindow(benchmark::State& state) {
    MeasureStartup(state, {launcher, editor_path.string()},
                   editor::messages::WindowCaption(translations::Catalogue()));
}

// Repetitions in random order, so that a slow spell of the machine hits both programs alike.
BENCHMARK(MinimalWin32Window)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(EditorWindow)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// The player under Wine may not reach the build folder: both programs go to a folder of their own.
fs::path CopyForThePlayer(const fs::path& folder, const fs::path& program) {
    const fs::path copy = folder / program.filename();
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
    return copy;
}

}  // namespace

// wine_startup_bench LAUNCHER SYSEDITOR.EXE MINIMAL.EXE [benchmark options]
int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s LAUNCHER SYSEDITOR.EXE MINIMAL.EXE [benchmark options]\n",
                     argv[0]);
        return 2;
    }
    launcher = argv[1];
    std::string folder = (fs::temp_directory_path() / "syseditor-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    editor_path = CopyForThePlayer(folder, argv[2]);
    minimal_path = CopyForThePlayer(folder, argv[3]);
    argv[3] = argv[0];
    argc -= 3;
    argv += 3;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({"MinimalWin32Window"});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double editor = reporter.SecondsPerIteration("EditorWindow");
    const double minimal = reporter.SecondsPerIteration("MinimalWin32Window");
    if (editor > 0 && minimal > 0) {
        std::printf(
            "\nstart-up under Wine, median time of the editor / of the minimal window: "
            "%.2f (aim: at most 1.2)\n",
            editor / minimal);
    }
    std::printf("size of %s: %.2f MB (aim: under 3 MB)\n", editor_path.filename().c_str(),
                static_cast<double>(fs::file_size(editor_path)) / (1024.0 * 1024.0));
    fs::remove_all(folder);
    return 0;
}
