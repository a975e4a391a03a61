// syscfg on a 56 MiB config: `set` and `encode`, which read, check and write the whole file,
// next to `show`, which only reads and prints it, in the same run. The real program runs once per
// iteration, its output to /dev/null.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/codec.h"
#include "config/store.h"
#include "ratio_reporter.h"

extern char** environ;

namespace {

// As large as syscfg takes, with room for the carriage returns the stored form adds to each line.
constexpr std::size_t kSize = config::kMaxConfigBytes / 8 * 7;

std::string syscfg_path;
std::filesystem::path folder;
// The key of the file's last setting.
std::string last_key;

// Lines as the game writes them: section headers and key=value pairs of varied length.
std::string PlainText() {
    std::string text;
    text.reserve(kSize + 64);
    for (unsigned line = 0; text.size() < kSize; ++line) {
        if (line % 40 == 0) {
            text += "[Section" + std::to_string(line / 40) + "]";
        } else {
            last_key = "option_" + std::to_string(line);
            text += last_key + "=" + std::string(3 + line % 23, "0123456789abcdef"[line % 16]);
        }
        text += '\n';
    }
    return text;
}

std::string ConfigFile() { return (folder / "system.cfg").string(); }
std::string TextFile() { return (folder / "system.txt").string(); }

// The stored file and the text that `encode` reads, written once for all benchmarks.
void WriteFiles() {
    const std::string text = PlainText();
    std::ofstream(TextFile(), std::ios::binary).write(text.data(), std::streamsize(text.size()));
    platform::Bytes plain;
    plain.reserve(text.size() * 2);
    for (const char c : text) {
        if (c == '\n') {
            plain.push_back('\r');
        }
        plain.push_back(static_cast<std::uint8_t>(c));
    }
    const platform::Bytes stored = config::FlipConfigBytes(plain);
    std::ofstream(ConfigFile(), std::ios::binary)
        .write(reinterpret_cast<const char*>(stored.data()), std::streamsize(stored.size()));
}

// Runs syscfg with the arguments, standard input from `input` (or /dev/null); false when it
// could not run or failed.
bool RunSyscfg(std::vector<std::string> arguments, const std::string& input = "/dev/null") {
    arguments.insert(arguments.begin(), syscfg_path);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error =
        posix_spawn(&child, syscfg_path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return error == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

void Measure(benchmark::State& state, const std::vector<std::string>& arguments,
             const std::string& input = "/dev/null") {
    for (auto _ : state) {
        if (!RunSyscfg(arguments, input)) {
            state.SkipWithError("syscfg failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kSize));
}

void Show(benchmark::State& state) { Measure(state, {"show", ConfigFile()}); }
// The last key of the file, so that the whole list is walked.
void Set(benchmark::State& state) { Measure(state, {"set", ConfigFile(), last_key + "=changed"}); }
void Encode(benchmark::State& state) { Measure(state, {"encode", ConfigFile()}, TextFile()); }

BENCHMARK(Show)->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Set)->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Encode)->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// syscfg_bench SYSCFG [benchmark options]
int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SYSCFG [benchmark options]\n", argv[0]);
        return 2;
    }
    syscfg_path = argv[1];
    argv[1] = argv[0];
    --argc;
    ++argv;
    folder = std::filesystem::temp_directory_path() /
             ("syseditor-syscfg-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    WriteFiles();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({"Show"});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
