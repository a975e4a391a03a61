#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Times, once per iteration, how long a program takes from being started to showing its window on
// the X server in DISPLAY, then ends it. `command` is the program and its arguments; the process
// it starts must be the program itself (a launcher must exec it), so that ending it ends the
// program. With a `title`, only a window of that title counts, else the first window mapped.
void MeasureStartup(benchmark::State& state, const std::vector<std::string>& command,
                    const std::string& title = {});
