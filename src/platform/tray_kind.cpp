/*
 * Asks the session bus whether a tray watcher is running and has a host registered.
 */
#include "platform/tray_kind.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QVariant>

namespace pinwell {

bool statusNotifierHostPresent() {
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(watcher))
        return false;
    QDBusInterface properties(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher, bus);
    // A failed read gives an invalid value, which toBool turns into false.
    return properties.property("IsStatusNotifierHostRegistered").toBool();
}

} // namespace pinwell
