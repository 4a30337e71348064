// Tries to take Ctrl+Shift+F12 as a passive grab on the root window, the way a
// second program would, and reports whether the X server let it.
// Exit codes: 0 the grab was granted (and is dropped again on exit), 1 refused
// because another client holds the key, 2 any other failure.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

constexpr xcb_keysym_t F12 = 0xffc9;
constexpr int Granted = 0;
constexpr int Refused = 1;
constexpr int Failed = 2;

xcb_keycode_t keycodeOf(xcb_connection_t* conn, xcb_keysym_t wanted) {
    const xcb_setup_t* setup = xcb_get_setup(conn);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&free)> mapping(
        xcb_get_keyboard_mapping_reply(
            conn, xcb_get_keyboard_mapping(conn, setup->min_keycode, count), nullptr),
        &free);
    if (!mapping)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        for (int level = 0; level < perCode; ++level) {
            if (syms[code * perCode + level] == wanted)
                return static_cast<xcb_keycode_t>(setup->min_keycode + code);
        }
    }
    return 0;
}

} // namespace

int main() {
    int screenNumber = 0;
    xcb_connection_t* conn = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(conn)) {
        std::fprintf(stderr, "hotkey_grab_probe: cannot connect to the X server\n");
        return Failed;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(conn));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_keycode_t f12 = keycodeOf(conn, F12);
    if (f12 == 0) {
        std::fprintf(stderr, "hotkey_grab_probe: no keycode carries F12\n");
        xcb_disconnect(conn);
        return Failed;
    }
    xcb_generic_error_t* error =
        xcb_request_check(conn, xcb_grab_key_checked(conn, 1, screens.data->root,
                                                     XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT, f12,
                                                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    int result = Granted;
    if (error) {
        result = error->error_code == XCB_ACCESS ? Refused : Failed;
        if (result == Failed)
            std::fprintf(stderr, "hotkey_grab_probe: X error %d\n", error->error_code);
        free(error);
    }
    xcb_disconnect(conn);
    return result;
}
