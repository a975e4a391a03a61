#include "ratio_reporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const auto rate = run.counters.find("bytes_per_second");
        if (rate != run.counters.end() && run.run_type == Run::RT_Iteration) {
            bytes_per_second_[run.run_name.function_name] = rate->second.value;
        }
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (const std::string& baseline_name : baselines_) {
        const auto baseline = bytes_per_second_.find(baseline_name);
        if (baseline == bytes_per_second_.end() || baseline->second <= 0) {
            continue;
        }
        std::printf("\nbytes per second as a ratio of %s:\n", baseline_name.c_str());
        for (const auto& [name, rate] : bytes_per_second_) {
            std::printf("  %-28s %.2f\n", name.c_str(), rate / baseline->second);
        }
    }
}
