/*
 * Grabs one key combination on the X root window and turns its presses into a signal. Registration
 * reads the server's keyboard and modifier maps for the keycode of F12 and the bit of NumLock,
 * grabs the key once for each lock state, and installs the object as a native event filter. The
 * filter compares key presses with the keycode and the list of granted modifier sets. That list is
 * also the registered state: while it is empty there is no grab and no filter, and unregistering
 * walks it to give the grabs back.
 */
#include "platform/global_hotkey.h"

#include "platform/x11_connection.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>

namespace pinwell {

namespace {

constexpr xcb_keysym_t KeysymF12 = 0xffc9;
constexpr xcb_keysym_t KeysymNumLock = 0xff7f;
constexpr uint16_t HotkeyModifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;

// The screen number counts down while the iterator advances, so number 1 stops at the second root.
// A number past the last screen runs rem down to 0 and gives XCB_WINDOW_NONE.
xcb_window_t defaultRoot(xcb_connection_t* c) {
    int screen = x11ScreenNumber();
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (; it.rem && screen > 0; --screen)
        xcb_screen_next(&it);
    return it.rem ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

// All keycodes that produce the keysym in any column of the keyboard map.
QVector<xcb_keycode_t> keycodesFor(xcb_connection_t* c, xcb_keysym_t keysym) {
    QVector<xcb_keycode_t> codes;
    const xcb_setup_t* setup = xcb_get_setup(c);
    // Both ends are inclusive: keycodes 8 to 255 make 248, which still fits the request's uint8_t.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr);
    if (!map)
        return codes;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    const int perCode = map->keysyms_per_keycode;
    // The map is one flat array with perCode keysyms for each keycode: at 7 per code, i = 2 starts
    // at index 14. The break keeps a keycode with the keysym in several columns from being listed
    // twice.
    for (int i = 0; i < count; ++i)
        for (int col = 0; col < perCode; ++col)
            if (syms[i * perCode + col] == keysym) {
                codes.append(xcb_keycode_t(setup->min_keycode + i));
                break;
            }
    free(map);
    return codes;
}

// NumLock's modifier bit is whatever the modifier map puts its key on (usually Mod2).
uint16_t numLockMask(xcb_connection_t* c) {
    const QVector<xcb_keycode_t> numLockCodes = keycodesFor(c, KeysymNumLock);
    xcb_get_modifier_mapping_reply_t* mods =
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
    if (!mods)
        return 0;
    uint16_t mask = 0;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mods);
    const int perModifier = mods->keycodes_per_modifier;
    // The eight rows stand in the order of the modifier bits: a NumLock key in row 4 gives 1 << 4
    // = 0x10, Mod2. A zero keycode is an empty slot.
    for (int modifier = 0; modifier < 8 && !mask; ++modifier)
        for (int k = 0; k < perModifier; ++k)
            if (codes[modifier * perModifier + k] &&
                numLockCodes.contains(codes[modifier * perModifier + k])) {
                mask = uint16_t(1u << modifier);
                break;
            }
    free(mods);
    return mask;
}

} // namespace

GlobalHotkey::GlobalHotkey(QObject* parent) : QObject(parent) {}

GlobalHotkey::~GlobalHotkey() {
    unregisterHotkey();
}

bool GlobalHotkey::registerHotkey() {
    xcb_connection_t* c = x11Connection();
    if (!c || !grabbedModifiers.isEmpty())
        return false;
    const QVector<xcb_keycode_t> codes = keycodesFor(c, KeysymF12);
    root = defaultRoot(c);
    if (codes.isEmpty() || root == XCB_WINDOW_NONE)
        return false;
    keycode = codes.first();
    const uint16_t numLock = numLockMask(c);
    const uint16_t extras[] = {0, XCB_MOD_MASK_LOCK, numLock,
                               uint16_t(XCB_MOD_MASK_LOCK | numLock)};
    bool allGranted = true;
    for (uint16_t extra : extras) {
        const uint16_t modifiers = HotkeyModifiers | extra;
        // With no NumLock bit the extras are 0, Lock, 0, Lock; the repeats are skipped here.
        if (grabbedModifiers.contains(modifiers))
            continue;
        // The checked request waits for the server's verdict. After a refusal the other
        // combinations are still tried, so the key may work in some lock states although the
        // result is false.
        xcb_generic_error_t* error =
            xcb_request_check(c, xcb_grab_key_checked(c, 1, root, modifiers, xcb_keycode_t(keycode),
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (error) {
            free(error);
            allGranted = false;
            continue;
        }
        grabbedModifiers.append(modifiers);
    }
    if (!grabbedModifiers.isEmpty())
        QCoreApplication::instance()->installNativeEventFilter(this);
    return allGranted;
}

void GlobalHotkey::unregisterHotkey() {
    if (grabbedModifiers.isEmpty())
        return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (xcb_connection_t* c = x11Connection()) {
        for (uint16_t modifiers : grabbedModifiers)
            xcb_ungrab_key(c, xcb_keycode_t(keycode), root, modifiers);
        // The ungrab requests are only queued until this flush.
        xcb_flush(c);
    }
    grabbedModifiers.clear();
}

bool GlobalHotkey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client; masking it leaves the plain event type.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
    const uint16_t modifiers = press->state & 0xff; // key modifiers, not mouse buttons
    if (press->detail != keycode || !grabbedModifiers.contains(modifiers))
        return false;
    emit activated();
    return true;
}

} // namespace pinwell
