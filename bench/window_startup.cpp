/*
 * Connects to the X server once per benchmark, asks for notice of every window mapped as a child
 * of the root, then per iteration starts the command and waits for a matching map event. The time
 * runs from just before the program is started to the moment the event is read. The event mask on
 * the root is set before the first program starts, and the one connection serves every iteration,
 * so a map from one iteration can only be read in a later one if it arrived after its own wait
 * ended.
 */
#include "window_startup.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

std::string WindowTitle(xcb_connection_t* connection, xcb_window_t window) {
    // Asks for up to 1024 32-bit units (4096 bytes) of WM_NAME of any type, so a longer title is
    // cut and will not match.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                               nullptr);
    std::string title;
    // Without a reply the title stays empty, which never equals a non-empty title being waited
    // for.
    if (reply != nullptr) {
        title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    return title;
}

// Long enough for Wine to make a fresh prefix's first window.
constexpr std::chrono::seconds kWindowLimit{60};

// Waits until a window with the title (any window when it is empty) is mapped anywhere on the
// screen; false when the deadline passes first.
bool WaitForWindow(xcb_connection_t* connection, const std::string& title,
                   std::chrono::steady_clock::time_point deadline) {
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        // xcb may already hold events read off the socket, which poll would not report, so the
        // queue is drained before waiting.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            bool shown = false;
            // Masking with 0x7F drops the flag X sets on events sent by clients, so those count
            // too.
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                shown = title.empty() || WindowTitle(connection, map->window) == title;
            }
            std::free(event);
            if (shown) {
                return true;
            }
        }
        // Rounding up keeps 0.3 ms left from becoming 0, which would end the wait before the
        // deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(connection)) {
            return false;
        }
        // The result is not checked; the loop reads events and rechecks the deadline either way.
        poll(&readable, 1, static_cast<int>(left.count()));
    }
}

// Seconds until the program's window is mapped.
double SecondsToWindow(xcb_connection_t* connection, const std::vector<std::string>& command,
                       const std::string& title) {
    std::vector<char*> argv;
    for (const std::string& argument : command) {
        // posix_spawn takes non-const pointers but does not change the strings.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // Taken before the spawn, so the cost of starting the process is counted.
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    // posix_spawn does not search PATH, so command[0] must be a path to the program.
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    double seconds = 0;
    const bool shown = WaitForWindow(connection, title, start + kWindowLimit);
    if (shown) {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The program is ended and reaped whether or not it showed its window, so none is left running
    // into the next iteration.
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (!shown) {
        std::fprintf(stderr, "%s showed no window within %lld s\n", argv[0],
                     static_cast<long long>(kWindowLimit.count()));
        // Exits the whole benchmark process, not just this benchmark.
        std::exit(1);
    }
    return seconds;
}

}  // namespace

void MeasureStartup(benchmark::State& state, const std::vector<std::string>& command,
                    const std::string& title) {
    // A null display name makes xcb use DISPLAY; the screen number is not needed.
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
    // The root of the first screen.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t events[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, events);
    xcb_flush(connection);
    for (auto _ : state) {
        // Manual time: only the measured seconds count, not the setup or the killing of the
        // program.
        state.SetIterationTime(SecondsToWindow(connection, command, title));
    }
    xcb_disconnect(connection);
}
