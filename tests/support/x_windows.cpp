/*
 * Makes and removes windows on an X server through a single xcb connection. xcb queues requests,
 * so each public call that changes windows ends with a round trip; a test that then inspects the
 * server sees the change. Every window created is recorded and destroyed along with the object.
 * Only top-level windows are recorded, because destroying a frame also destroys its client.
 */
#include "support/x_windows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace test_support {

// With a null name, xcb_connect uses DISPLAY. On failure it still returns a connection, in an
// error state, which IsOpen reports and xcb_disconnect accepts. root_ is the first screen's root.
XWindows::XWindows() : connection_(xcb_connect(nullptr, nullptr)) {
    if (IsOpen()) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
}

XWindows::~XWindows() {
    if (IsOpen()) {
        for (xcb_window_t window : windows_) {
            xcb_destroy_window(connection_, window);
        }
        Sync();
    }
    xcb_disconnect(connection_);
}

// A round trip: everything sent before has reached the server when it returns.
void XWindows::Sync() {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

bool XWindows::IsOpen() const { return xcb_connection_has_error(connection_) == 0; }

xcb_atom_t XWindows::Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    // A request that got no reply gives XCB_ATOM_NONE. The reply is allocated by xcb, hence the
    // free.
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

xcb_window_t XWindows::CreateChild(xcb_window_t parent, bool mapped) {
    const xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, parent, 0, 0, 50, 50, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    if (mapped) {
        xcb_map_window(connection_, window);
    }
    return window;
}

void XWindows::SetTitle(xcb_window_t window, const std::string& title, TitleKind kind) {
    if (kind == TitleKind::None) {
        return;
    }
    const bool utf8 = kind == TitleKind::NetWmName;
    // _NET_WM_NAME is typed UTF8_STRING and WM_NAME is typed STRING, both with 8-bit elements.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window,
                        utf8 ? Atom("_NET_WM_NAME") : xcb_atom_t{XCB_ATOM_WM_NAME},
                        utf8 ? Atom("UTF8_STRING") : xcb_atom_t{XCB_ATOM_STRING}, 8,
                        static_cast<std::uint32_t>(title.size()), title.data());
}

xcb_window_t XWindows::Create(const std::string& title, TitleKind kind, bool hidden) {
    const xcb_window_t window = CreateChild(root_, !hidden);
    SetTitle(window, title, kind);
    windows_.push_back(window);
    Sync();
    return window;
}

xcb_window_t XWindows::CreateFramed(const std::string& client_title) {
    const xcb_window_t frame = CreateChild(root_, true);
    const xcb_window_t client = CreateChild(frame, true);
    SetTitle(client, client_title, TitleKind::NetWmName);
    // WM_STATE holds two words: the state NormalState, which is 1, and no icon window.
    const std::uint32_t normal_state[] = {1, XCB_WINDOW_NONE};
    const xcb_atom_t wm_state = Atom("WM_STATE");
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, client, wm_state, wm_state, 32, 2,
                        normal_state);
    windows_.push_back(frame);
    Sync();
    return frame;
}

void XWindows::Raise(xcb_window_t window) {
    const std::uint32_t above[] = {XCB_STACK_MODE_ABOVE};
    xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_STACK_MODE, above);
    Sync();
}

void XWindows::Destroy(xcb_window_t window) {
    xcb_destroy_window(connection_, window);
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    Sync();
}

}  // namespace test_support
