#pragma once

#include <xcb/xcb.h>

#include <string>
#include <vector>

namespace test_support {

// Real windows on the X server named by DISPLAY, made for a test and destroyed with this object.
class XWindows {
public:
    XWindows();
    ~XWindows();
    XWindows(const XWindows&) = delete;
    XWindows& operator=(const XWindows&) = delete;

    bool IsOpen() const;

    enum class TitleKind { NetWmName, WmName, None };

    // A top-level window, mapped unless `hidden`, stacked above every window made before.
    xcb_window_t Create(const std::string& title, TitleKind kind = TitleKind::NetWmName,
                        bool hidden = false);

    // A frame as a reparenting window manager makes it: a titleless top-level window holding the
    // client, which carries WM_STATE and the title.
    xcb_window_t CreateFramed(const std::string& client_title);

    void Raise(xcb_window_t window);
    void Destroy(xcb_window_t window);

private:
    xcb_window_t CreateChild(xcb_window_t parent, bool mapped);
    void SetTitle(xcb_window_t window, const std::string& title, TitleKind kind);
    xcb_atom_t Atom(const char* name);
    void Sync();

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    std::vector<xcb_window_t> windows_;
};

}  // namespace test_support
