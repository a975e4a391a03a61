#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/top_level_windows.h"
#include "platform/utf8.h"

// X11: the top-level windows are the root window's children. Under a reparenting window manager a
// root child is the manager's frame, and the title sits on the client window inside it, the one
// that carries WM_STATE.
namespace platform {
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Adopt(T* reply) {
    return Reply<T>(reply, &std::free);
}

// Four bytes for each code unit examined: more than any UTF-8 spelling of them takes.
constexpr std::uint32_t kTitleLongs = kTitleUnitsExamined;
// Window managers nest the client at most a few levels inside the frame.
constexpr int kFrameDepth = 4;

class Display {
public:
    Display() : connection_(xcb_connect(nullptr, &screen_number_)) {}
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool IsOpen() const { return xcb_connection_has_error(connection_) == 0; }

    xcb_window_t Root() const {
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screen_number_ && screen.rem > 0; ++i) {
            xcb_screen_next(&screen);
        }
        return screen.data->root;
    }

    xcb_atom_t Atom(const char* name) const {
        const auto reply = Adopt(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0,
                            static_cast<std::uint16_t>(std::char_traits<char>::length(name)), name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // Children from the bottom of the stacking order up; none for a window that has gone.
    std::vector<xcb_window_t> Children(xcb_window_t window) const {
        const auto reply =
            Adopt(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!reply) {
            return {};
        }
        // Sized first and copied: GCC 12 at -O3 misreads the pointer-range constructor as freeing
        // a pointer into the middle of a block.
        const int count = xcb_query_tree_children_length(reply.get());
        std::vector<xcb_window_t> children(static_cast<std::size_t>(std::max(count, 0)));
        std::copy_n(xcb_query_tree_children(reply.get()), children.size(), children.begin());
        return children;
    }

    // The property's bytes, empty when the window lacks it or has gone.
    std::string Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const {
        const auto reply = Adopt(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, type, 0, kTitleLongs),
            nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE) {
            return {};
        }
        const char* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
        return {value, value + xcb_get_property_value_length(reply.get())};
    }

    bool HasProperty(xcb_window_t window, xcb_atom_t property) const {
        const auto reply = Adopt(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, XCB_ATOM_ANY, 0, 0),
            nullptr));
        return reply && reply->type != XCB_ATOM_NONE;
    }

private:
    int screen_number_ = 0;
    xcb_connection_t* connection_;
};

class TitleReader {
public:
    explicit TitleReader(const Display& display)
        : display_(display),
          net_wm_name_(display.Atom("_NET_WM_NAME")),
          utf8_string_(display.Atom("UTF8_STRING")),
          wm_state_(display.Atom("WM_STATE")) {}

    std::u16string TitleOf(xcb_window_t top_level) const { return Title(ClientOf(top_level)); }

private:
    // The window inside a frame that the window manager looks after; the window itself when it
    // is no frame.
    xcb_window_t ClientOf(xcb_window_t top_level) const {
        if (display_.HasProperty(top_level, wm_state_)) {
            return top_level;
        }
        const xcb_window_t client = ClientInside(top_level, kFrameDepth);
        return client != XCB_WINDOW_NONE ? client : top_level;
    }

    xcb_window_t ClientInside(xcb_window_t frame, int depth) const {
        if (depth == 0) {
            return XCB_WINDOW_NONE;
        }
        const std::vector<xcb_window_t> children = display_.Children(frame);
        for (xcb_window_t child : children) {
            if (display_.HasProperty(child, wm_state_)) {
                return child;
            }
        }
        for (xcb_window_t child : children) {
            if (const xcb_window_t client = ClientInside(child, depth - 1);
                client != XCB_WINDOW_NONE) {
                return client;
            }
        }
        return XCB_WINDOW_NONE;
    }

    // _NET_WM_NAME in UTF-8 when set, else WM_NAME in Latin-1.
    std::u16string Title(xcb_window_t window) const {
        const std::string utf8 = display_.Property(window, net_wm_name_, utf8_string_);
        if (!utf8.empty()) {
            return Utf16FromUtf8WithStandIns(utf8);
        }
        std::u16string title;
        for (const char byte : display_.Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY)) {
            title.push_back(static_cast<unsigned char>(byte));
        }
        return title;
    }

    const Display& display_;
    xcb_atom_t net_wm_name_;
    xcb_atom_t utf8_string_;
    xcb_atom_t wm_state_;
};

}  // namespace

WindowHandle FindTopLevelWindow(const TitleTest& test) {
    const Display display;
    if (!display.IsOpen()) {
        return kNoWindow;
    }
    const TitleReader titles(display);
    // A list taken once: the walk ends however the windows change meanwhile.
    const std::vector<xcb_window_t> top_levels = display.Children(display.Root());
    for (auto window = top_levels.rbegin(); window != top_levels.rend(); ++window) {
        if (test(titles.TitleOf(*window))) {
            return *window;
        }
    }
    return kNoWindow;
}

}  // namespace platform
