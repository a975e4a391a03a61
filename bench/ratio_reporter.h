#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints Google Benchmark's usual table, then each benchmark's speed as a ratio of each
// baseline's, measured in the same run, so that the figures mean something on a noisy machine.
// Above 1 is faster than the baseline, below 1 slower; benchmarks compared this way do the same
// amount of work per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<std::string> baselines) : baselines_(std::move(baselines)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;
    // The median time per iteration of the benchmark named, in seconds; 0 when it did not run.
    double SecondsPerIteration(const std::string& name) const;

private:
    std::vector<std::string> baselines_;
    std::map<std::string, double> seconds_per_iteration_;
};
