/*
 * Sends raw xcb requests about Qt's windows over the connection Qt itself opened. Property changes
 * and events bring no reply and wait in xcb's buffer until something flushes it, while questions
 * block for a round trip and their replies are freed here once the needed field is copied. Without
 * an X connection nothing is sent: opacity goes through Qt instead, a place is empty, and a
 * compositor is reported only on Wayland.
 */
#include "platform/x11_window.h"

#include "platform/x11_connection.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <vector>

namespace pinwell {

namespace {

// Blocks for the server's answer; a window that is already gone yields no reply and so
// XCB_WINDOW_NONE.
xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t root = tree->root;
    free(tree);
    return root;
}

// An unmapped window takes its initial state from the property itself. Qt writes
// the states it derives from the window's flags into it as it maps the window,
// keeping the others, so the property needs no reading first: a round trip per
// window, hundreds of them at start-up.
void setStateProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t netWmState,
                      const std::vector<xcb_atom_t>& states) {
    // The length counts 32-bit items, not bytes: two atoms give 2.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.data());
}

// A mapped window's state belongs to the window manager: ask it.
void requestState(xcb_connection_t* c, xcb_window_t window, xcb_atom_t netWmState, xcb_atom_t first,
                  xcb_atom_t second) {
    const xcb_window_t root = rootOf(c, window);
    if (root == XCB_WINDOW_NONE)
        return;
    // Zeroed first, so the data word not set below goes out as 0.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = netWmState;
    event.data.data32[0] = 1; // _NET_WM_STATE_ADD
    event.data.data32[1] = first;
    // One message carries both states, so a single request covers taskbar and pager.
    event.data.data32[2] = second;
    event.data.data32[3] = 1; // from a normal application
    // The window manager is the client that holds substructure redirection on the root, so this
    // mask is what brings the event to it. The caller flushes.
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

} // namespace

void markSkipTaskbar(QWindow* window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window)
        return;
    // winId() makes the native window if there is none, so this works on a window not yet shown.
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t netWmState = x11Atom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = x11Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = x11Atom(c, "_NET_WM_STATE_SKIP_PAGER");
    if (window->isVisible()) {
        requestState(c, id, netWmState, skipTaskbar, skipPager);
        xcb_flush(c);
    } else {
        setStateProperty(c, id, netWmState, {skipTaskbar, skipPager}); // sent with the map
    }
}

void keepEmptyTitle(QWindow* window) {
    xcb_connection_t* c = x11Connection();
    // handle() is tested before winId() is called, since winId() would otherwise create the native
    // window as a side effect.
    if (!c || !window || !window->handle() || !window->title().isEmpty())
        return;
    const auto id = xcb_window_t(window->winId());
    // Replacing with zero items leaves the property present but empty, which is not the same as
    // deleting it.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, x11Atom(c, "_NET_WM_NAME"),
                        x11Atom(c, "UTF8_STRING"), 8, 0, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(c);
}

std::optional<QPoint> windowPlaceOnScreen(QWindow* window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window || !window->handle())
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    // Viewable means that the window and all its ancestors are mapped; a mapped window inside an
    // unmapped frame does not pass. A missing reply counts as not viewable.
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    if (!viewable)
        return std::nullopt;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (!geometry)
        return std::nullopt;
    // Only the root is taken from the geometry: its x and y are relative to the parent, which may
    // be the window manager's frame. Translating the window's own 0,0 to the root counts the frame
    // in: a window at 4,24 inside a borderless frame at 100,50 gives 104,74.
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    xcb_translate_coordinates_reply_t* place =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
    if (!place)
        return std::nullopt;
    const QPoint onScreen(place->dst_x, place->dst_y);
    std::free(place);
    return onScreen;
}

void askForFixedDialog(QWindow* window, bool closeButton) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window || !window->handle())
        return;
    // The Motif window-manager hints: flags, functions, decorations, input mode, status.
    constexpr uint32_t FunctionsGiven = 1, DecorationsGiven = 2;
    constexpr uint32_t MoveFunction = 4, CloseFunction = 32;
    constexpr uint32_t Border = 2, Title = 8, WindowMenu = 16;
    // With a close button the words are 3, 36, 26, 0, 0; without one 3, 4, 10, 0, 0. Functions not
    // listed, such as resizing, are thereby withheld.
    const uint32_t hints[5] = {FunctionsGiven | DecorationsGiven,
                               MoveFunction | (closeButton ? CloseFunction : 0),
                               Border | Title | (closeButton ? WindowMenu : 0), 0, 0};
    const xcb_atom_t motifHints = x11Atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), motifHints,
                        motifHints, 32, 5, hints);
    xcb_flush(c);
}

void setWindowAlpha(QWindow* window, quint8 alpha) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window) {
        if (window)
            window->setOpacity(alpha / 255.0);
        return;
    }
    // Repeats the byte four times, so that 255 becomes 0xFFFFFFFF, fully opaque, and 128 becomes
    // 0x80808080.
    const uint32_t opacity = uint32_t(alpha) * 0x01010101u;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        x11Atom(c, "_NET_WM_WINDOW_OPACITY"), XCB_ATOM_CARDINAL, 32, 1, &opacity);
    xcb_flush(c);
}

bool compositorRunning() {
    if (!qGuiApp)
        return false;
    // Must come before the connection test: on Wayland there is no X connection, and the answer
    // would be false.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return true;
    xcb_connection_t* c = x11Connection();
    if (!c)
        return false;
    // Each screen has its own selection, "_NET_WM_CM_S0" for screen 0. The atom is remembered but
    // the owner is asked for on each call, so a compositor started or stopped meanwhile is
    // noticed.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(x11ScreenNumber());
    const xcb_atom_t selection = x11Atom(c, name.constData());
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    if (!owner)
        return false;
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    free(owner);
    return owned;
}

} // namespace pinwell
