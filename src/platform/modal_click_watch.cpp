#include "platform/modal_click_watch.h"

#include "platform/x11_connection.h"

#include <QApplication>
#include <xcb/xinput.h>

#include <cstdlib>

namespace pinwell {

namespace {

// Qt takes the mouse through XInput 2 where the server has it, so a click comes
// as that extension's generic event; without it, as a core event.
int xInputOpcode() {
    static const int opcode = [] {
        xcb_connection_t* c = x11Connection();
        if (!c)
            return -1;
        const char name[] = "XInputExtension";
        xcb_query_extension_reply_t* reply =
            xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
        const int found = reply && reply->present ? reply->major_opcode : -1;
        free(reply);
        return found;
    }();
    return opcode;
}

Qt::MouseButton clickButton(uint32_t button) {
    switch (button) {
    case XCB_BUTTON_INDEX_1:
        return Qt::LeftButton;
    case XCB_BUTTON_INDEX_3:
        return Qt::RightButton;
    default:
        return Qt::NoButton;
    }
}

} // namespace

ModalClickWatch& ModalClickWatch::instance() {
    static ModalClickWatch* watch = new ModalClickWatch; // lives with the process
    return *watch;
}

ModalClickWatch::ModalClickWatch() {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool ModalClickWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !QApplication::activeModalWidget())
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_BUTTON_RELEASE) {
        auto* release = reinterpret_cast<xcb_button_release_event_t*>(event);
        report(QPoint(release->root_x, release->root_y), release->detail);
    } else if (type == XCB_GE_GENERIC) {
        auto* generic = reinterpret_cast<xcb_ge_generic_event_t*>(event);
        if (generic->extension != xInputOpcode() || generic->event_type != XCB_INPUT_BUTTON_RELEASE)
            return false;
        auto* release = reinterpret_cast<xcb_input_button_release_event_t*>(event);
        // Qt selects the physical devices' events too: one click comes first from
        // the mouse itself, then from the master pointer, which is the one Qt takes
        // as the click. Answering the first could open a menu that the second, still
        // to come, closes again.
        if (release->deviceid == release->sourceid)
            return false;
        // root_x and root_y are 16.16 fixed point
        report(QPoint(release->root_x >> 16, release->root_y >> 16), release->detail);
    }
    return false; // Qt goes on to handle (and withhold) it as usual
}

void ModalClickWatch::report(const QPoint& at, uint32_t detail) {
    if (const Qt::MouseButton button = clickButton(detail))
        emit clickedDuringModal(at, button);
}

} // namespace pinwell
