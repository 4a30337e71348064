#include "platform/display_choice.h"

#include <xcb/xcb.h>

namespace pinwell {

QString chooseX11Display() {
    // With qt6-wayland installed Qt would pick Wayland in a Wayland session, where
    // there is no global key grab, no placing of windows and no opacity. A platform
    // the user chose (offscreen for tests, say) stays.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    else if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        return {};
    // Qt cannot start without its display and would abort; say why instead.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = connection && xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (reachable)
        return {};
    const QString display = qEnvironmentVariable("DISPLAY");
    return QStringLiteral("no X server answers on DISPLAY=\"%1\". Pinwell needs an X11 "
                          "session, or XWayland in a Wayland session.")
        .arg(display);
}

} // namespace pinwell
