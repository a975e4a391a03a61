/*
 * Keeps each benchmark's time per iteration as its runs are reported, then prints them against
 * each baseline after the usual table. ReportRuns fills the map that Finalize and
 * SecondsPerIteration read, so those two see only runs already reported, and SecondsPerIteration
 * is meaningful once RunSpecifiedBenchmarks has returned.
 */
#include "ratio_reporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions, their median stands for the benchmark; without, its one run does.
    for (const Run& run : runs) {
        // Plain iteration runs of a repeated benchmark are passed over, and runs with no
        // iterations too, which keeps the division below from being by zero.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if ((median || single) && run.iterations > 0) {
            // Keyed by function name only, so a later run under the same name replaces the earlier
            // figure.
            seconds_per_iteration_[run.run_name.function_name] =
                run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    // A baseline that did not run, or was filtered out, prints nothing.
    for (const std::string& baseline_name : baselines_) {
        const auto baseline = seconds_per_iteration_.find(baseline_name);
        if (baseline == seconds_per_iteration_.end()) {
            continue;
        }
        std::printf("\nspeed as a ratio of %s (time of %s / time):\n", baseline_name.c_str(),
                    baseline_name.c_str());
        for (const auto& [name, seconds] : seconds_per_iteration_) {
            // The baseline's time over this one's, e.g. a 2 ms baseline and a 4 ms benchmark give
            // 0.50; the baseline itself prints 1.00.
            std::printf("  %-28s %.2f\n", name.c_str(), baseline->second / seconds);
        }
    }
}

double RatioReporter::SecondsPerIteration(const std::string& name) const {
    const auto found = seconds_per_iteration_.find(name);
    return found != seconds_per_iteration_.end() ? found->second : 0;
}
