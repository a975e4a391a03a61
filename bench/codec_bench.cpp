// The codec on a 64 MiB config, next to a plain memcpy of the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "config/codec.h"
#include "ratio_reporter.h"

namespace {

// 64 << 20 is 67,108,864 bytes.
constexpr std::size_t kSize = 64u << 20;

// Lines as the game writes them: section headers and key=value pairs of varied length.
const platform::Bytes& PlainConfig() {
    // Built once, on the first call, and shared by every benchmark. Every 40th line is a header;
    // the others carry values of 3 to 25 characters (3 + line % 23) of one hex digit chosen by
    // line % 16.
    static const platform::Bytes plain = [] {
        platform::Bytes bytes;
        bytes.reserve(kSize + 64);
        // The last line may run past kSize; the 64 spare bytes reserved cover it, since no line
        // here reaches that length.
        for (unsigned line = 0; bytes.size() < kSize; ++line) {
            std::string text = line % 40 == 0
                                   ? "[Section" + std::to_string(line / 40) + "]"
                                   : "option_" + std::to_string(line) + "=" +
                                         std::string(3 + line % 23, "0123456789abcdef"[line % 16]);
            text += "\r\n";
            bytes.insert(bytes.end(), text.begin(), text.end());
        }
        // Cutting to kSize - 2 and adding CR LF makes the buffer exactly kSize bytes and ending in
        // a line break, though its last line may be cut short.
        bytes.resize(kSize - 2);
        bytes.push_back('\r');
        bytes.push_back('\n');
        return bytes;
    }();
    return plain;
}

const platform::Bytes& StoredConfig() {
    // Flipped once, outside every timed loop, so that no benchmark pays for making its input.
    static const platform::Bytes stored = config::FlipConfigBytes(PlainConfig());
    return stored;
}

void Memcpy(benchmark::State& state) {
    const platform::Bytes& source = StoredConfig();
    // Allocated once, so after the first iteration its pages are already touched and only the copy
    // is timed.
    platform::Bytes target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        // Together with ClobberMemory, this keeps the compiler from dropping the copy as unused.
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    // Lets Google Benchmark print throughput alongside the time.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.size()));
}

// What any function that hands back a new buffer of that size pays at least: the fresh pages.
void MemcpyToNewBuffer(benchmark::State& state) {
    const platform::Bytes& source = StoredConfig();
    for (auto _ : state) {
        platform::Bytes target(source.size());
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.size()));
}

// Each call hands back a new buffer, so this is fairly compared with MemcpyToNewBuffer rather than
// Memcpy.
void FlipConfigBytes(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(config::FlipConfigBytes(StoredConfig()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kSize));
}

void DecodeConfigLines(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            config::DecodeConfigLines(StoredConfig(), platform::CodePage::Windows1252()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kSize));
}

void EncodeConfigLines(benchmark::State& state) {
    // Decoded once, before the loop, so only encoding is timed.
    const config::LineList lines =
        config::DecodeConfigLines(StoredConfig(), platform::CodePage::Windows1252());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            config::EncodeConfigLines(lines, platform::CodePage::Windows1252()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kSize));
}

BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyToNewBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(FlipConfigBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeConfigLines)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeConfigLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Both copies are baselines: one without and one with the cost of a fresh buffer.
    RatioReporter reporter({"Memcpy", "MemcpyToNewBuffer"});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
