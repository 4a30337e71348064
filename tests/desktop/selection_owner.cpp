// Prints the window that owns an X selection such as _NET_SYSTEM_TRAY_S0 (a tray
// host) or _NET_WM_CM_S0 (a compositor), so tests can wait until one has
// really taken over rather than only started.
// Exit codes: 0 owned (window id printed in hex), 1 not owned, 2 failure.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: selection_owner SELECTION_NAME\n");
        return 2;
    }
    xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn)) {
        std::fprintf(stderr, "selection_owner: cannot connect to the X server\n");
        return 2;
    }
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(argv[1])), argv[1]),
        nullptr);
    if (!atom) {
        xcb_disconnect(conn);
        return 2;
    }
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, atom->atom), nullptr);
    free(atom);
    int result = 2;
    if (owner) {
        result = owner->owner == XCB_NONE ? 1 : 0;
        if (result == 0)
            std::printf("0x%x\n", owner->owner);
        free(owner);
    }
    xcb_disconnect(conn);
    return result;
}
