// Drops files on a window of the X server in DISPLAY as a file manager does, through the X
// drag-and-drop protocol: enter, a position, the drop once the target accepts, and the file list
// as text/uri-list whenever the target asks for it. Exit code 0 when the target took the drop and
// said it was finished, 1 when it refused or did not answer within 30 s, 2 on wrong usage.
//   xdnd_drop WINDOW_ID ROOT_X ROOT_Y PATH...
#include <xcb/xcb.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// Protocol version announced in XdndEnter, where it is shifted into the top byte of the second
// data word.
constexpr std::uint32_t kVersion = 5;
// How long main waits for the target's final answer, counted from just after the enter and
// position messages.
constexpr auto kPatience = std::chrono::seconds(30);

// Owns a reply or event that xcb allocates with malloc, and frees it with std::free.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Interns the atom and creates it if absent, since only_if_exists is 0. A failed request gives a
// null reply and so XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// file:// addresses with every byte outside the unreserved ones and '/' percent-encoded.
std::string UriList(const std::vector<std::string>& paths) {
    std::string list;
    for (const std::string& path : paths) {
        list += "file://";
        for (const unsigned char byte : path) {
            if (std::isalnum(byte) || std::strchr("/-._~", byte) != nullptr) {
                list += static_cast<char>(byte);
            } else {
                // Three characters and the terminator. A space, for example, gives "%20".
                char escaped[4];
                std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
                list += escaped;
            }
        }
        // Each address ends in CR LF, as the text/uri-list type requires.
        list += "\r\n";
    }
    return list;
}

// Sends a 32-bit-format client message to the window. Every caller passes five values, which fill
// all of data32.
void SendClientMessage(xcb_connection_t* c, xcb_window_t to, xcb_atom_t type,
                       std::initializer_list<std::uint32_t> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = to;
    event.type = type;
    std::size_t i = 0;
    for (const std::uint32_t value : data) {
        event.data.data32[i++] = value;
    }
    // With propagate off and an empty event mask, the server delivers the event to the client that
    // created the window.
    xcb_send_event(c, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

// The server's time now, from the property change it reports: the drag's own timestamp.
xcb_timestamp_t ServerTime(xcb_connection_t* c, xcb_window_t window) {
    // Appending zero bytes leaves the title as it was, but the server still reports a
    // PropertyNotify, which carries its current time. The window must select property changes for
    // that event to arrive.
    const std::uint8_t nothing = 0;
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                        &nothing);
    xcb_flush(c);
    // Events other than the notify are discarded. A broken connection ends the wait with
    // XCB_CURRENT_TIME.
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        // The mask drops the bit that marks events sent by another client.
        const bool found = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
        const xcb_timestamp_t time =
            found ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : 0;
        std::free(event);
        if (found) {
            return time;
        }
    }
    return XCB_CURRENT_TIME;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: xdnd_drop WINDOW_ID ROOT_X ROOT_Y PATH...\n");
        return 2;
    }
    // Base 0 accepts a decimal id or a 0x hexadecimal id.
    const auto target = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    // Each coordinate must fit in 16 bits, because the two are packed into one word in
    // XdndPosition.
    const auto x = static_cast<std::uint32_t>(std::atoi(argv[2]));
    const auto y = static_cast<std::uint32_t>(std::atoi(argv[3]));
    const std::string uri_list = UriList(std::vector<std::string>(argv + 4, argv + argc));

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "xdnd_drop: no X server\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // A 1x1 input-only window serves as the drag source. It is never mapped, and it receives the
    // target's replies and selection requests.
    const xcb_window_t source = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, source, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    const xcb_atom_t selection = Atom(c, "XdndSelection");
    const xcb_atom_t uri_type = Atom(c, "text/uri-list");
    const xcb_atom_t targets = Atom(c, "TARGETS");
    const xcb_atom_t status = Atom(c, "XdndStatus");
    const xcb_atom_t finished = Atom(c, "XdndFinished");
    const xcb_atom_t copy = Atom(c, "XdndActionCopy");
    // One server timestamp is used for selection ownership, position and drop, so the target's
    // conversion request matches the ownership.
    const xcb_timestamp_t time = ServerTime(c, source);
    // The target fetches the files by converting XdndSelection, so this window must own it before
    // the enter is sent.
    xcb_set_selection_owner(c, source, selection, time);

    // Data: the source window, the version in the top byte with the more-than-three-types bit
    // clear, and then the single offered type.
    SendClientMessage(c, target, Atom(c, "XdndEnter"), {source, kVersion << 24, uri_type, 0, 0});
    // Data: the source, a reserved zero, the root coordinates with x in the high and y in the low
    // 16 bits, the time, and the requested copy action.
    SendClientMessage(c, target, Atom(c, "XdndPosition"), {source, 0, (x << 16) | y, time, copy});

    bool dropped = false;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (event == nullptr) {
            if (xcb_connection_has_error(c)) {
                break;
            }
            // Flushes anything queued before sleeping 10 ms, so the loop keeps polling without
            // blocking past the deadline.
            xcb_flush(c);
            struct timespec pause {
                0, 10'000'000
            };
            nanosleep(&pause, nullptr);
            continue;
        }
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, std::free);
        const std::uint8_t type = event->response_type & 0x7F;
        // Selection requests can arrive at any time, before the drop as well as after it.
        if (type == XCB_SELECTION_REQUEST) {
            const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
            xcb_selection_notify_event_t answer{};
            answer.response_type = XCB_SELECTION_NOTIFY;
            answer.time = request->time;
            answer.requestor = request->requestor;
            answer.selection = request->selection;
            answer.target = request->target;
            // A requestor that names no property gets the reply in the property named by the
            // target.
            answer.property =
                request->property == XCB_ATOM_NONE ? request->target : request->property;
            if (request->target == uri_type) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, answer.property,
                                    uri_type, 8, static_cast<std::uint32_t>(uri_list.size()),
                                    uri_list.data());
            } else if (request->target == targets) {
                const xcb_atom_t offered[] = {targets, uri_type};
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, answer.property,
                                    XCB_ATOM_ATOM, 32, 2, offered);
            } else {
                // Any other target is refused by answering with no property.
                answer.property = XCB_ATOM_NONE;
            }
            xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&answer));
            xcb_flush(c);
            continue;
        }
        if (type != XCB_CLIENT_MESSAGE) {
            continue;
        }
        const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
        // Only the first status decides. Once the drop is sent, later statuses are ignored.
        if (message->type == status && !dropped) {
            // Bit 0 of the second word says whether the target accepts the drop.
            if ((message->data.data32[1] & 1) == 0) {
                SendClientMessage(c, target, Atom(c, "XdndLeave"), {source, 0, 0, 0, 0});
                std::fprintf(stderr, "xdnd_drop: the window refused the files\n");
                return 1;
            }
            // The drop carries the same timestamp as the selection ownership.
            SendClientMessage(c, target, Atom(c, "XdndDrop"), {source, 0, time, 0, 0});
            dropped = true;
        } else if (message->type == finished) {
            xcb_disconnect(c);
            return 0;
        }
    }
    // Reached on timeout or on a broken connection.
    std::fprintf(stderr, "xdnd_drop: no answer from the window within 30 s\n");
    xcb_disconnect(c);
    return 1;
}
