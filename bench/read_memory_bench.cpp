// Peak memory of ReadConfig on a 64 MiB file of each kind, as a ratio to the file's size: the
// file's own size is the baseline, measured in the same run. Each read runs in a child process of
// its own whose peak resident size is reset just before it, so that nothing else counts.
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "config/codec.h"
#include "config/store.h"
#include "editor/config_file.h"
#include "translations/catalogue.h"

namespace {

constexpr std::size_t kSize = 64u << 20;

// Lines as the game writes them, stored as the game stores them.
platform::Bytes RealisticConfig() {
    platform::Bytes plain;
    plain.reserve(kSize + 64);
    for (unsigned line = 0; plain.size() < kSize; ++line) {
        std::string text = line % 40 == 0
                               ? "[Section" + std::to_string(line / 40) + "]"
                               : "option_" + std::to_string(line) + "=" +
                                     std::string(3 + line % 23, static_cast<char>('a' + line % 26));
        text += "\r\n";
        plain.insert(plain.end(), text.begin(), text.end());
    }
    plain.resize(kSize);
    return config::FlipConfigBytes(plain);
}

long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::atol(line.c_str() + std::string(field).size());
        }
    }
    return -1;
}

// Peak resident memory that reading the file added, in bytes, or a negative number on failure.
double PeakOfReading(const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        const long before = StatusKilobytes("VmRSS:");
        double added = -1;
        {
            config::LineList lines;
            if (editor::ReadConfig([](const std::string&) {}, translations::Catalogue(), path,
                                   lines, platform::CodePage::Windows1252())) {
                added = static_cast<double>(StatusKilobytes("VmHWM:") - before) * 1024;
            }
        }
        const ssize_t written = write(fds[1], &added, sizeof added);
        _exit(written == sizeof added ? 0 : 1);
    }
    close(fds[1]);
    double added = -1;
    if (read(fds[0], &added, sizeof added) != sizeof added) {
        added = -1;
    }
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return added;
}

void PeakMemoryOfReading(benchmark::State& state, const std::function<platform::Bytes()>& make) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("syseditor-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "system.cfg").string();
    {
        const platform::Bytes bytes = make();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    double added = 0;
    for (auto _ : state) {
        added = PeakOfReading(path);
    }
    std::filesystem::remove_all(folder);
    state.counters["peak_per_file_byte"] = added / static_cast<double>(kSize);
    if (added < 0) {
        state.SkipWithError("the read failed");
    }
}

BENCHMARK_CAPTURE(PeakMemoryOfReading, Realistic, RealisticConfig)->Iterations(3);
BENCHMARK_CAPTURE(PeakMemoryOfReading, CarriageReturnsOnly, [] {
    return platform::Bytes(kSize, '\r');
})->Iterations(3);
BENCHMARK_CAPTURE(PeakMemoryOfReading, CrLfOnly, [] {
    platform::Bytes bytes(kSize);
    for (std::size_t i = 0; i < kSize; ++i) {
        bytes[i] = i % 2 == 0 ? '\r' : '\n';
    }
    return bytes;
})->Iterations(3);
BENCHMARK_CAPTURE(PeakMemoryOfReading, OneLongLine, [] {
    return platform::Bytes(kSize, 'x');
})->Iterations(3);
BENCHMARK_CAPTURE(PeakMemoryOfReading, NulsOnly, [] {
    return platform::Bytes(kSize, 0);
})->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
