#include "platform/desktop_notification.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace pinwell {

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

DesktopNotification::DesktopNotification(QObject* parent) : QObject(parent) {}

DesktopNotification::~DesktopNotification() {
    close();
}

void DesktopNotification::close() {
    if (notificationId == 0)
        return;
    QDBusMessage closing = QDBusMessage::createMethodCall(Service, Path, Interface,
                                                          QStringLiteral("CloseNotification"));
    closing << notificationId;
    QDBusConnection::sessionBus().send(closing);
    notificationId = 0;
}

void DesktopNotification::show(const QString& summary, const QString& body,
                               const QList<Action>& actions) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        emit unavailable(QStringLiteral("no session bus"));
        return;
    }
    // The service's signals go to every listener; the message's number, which comes
    // with the reply, tells the answers about this message from the others.
    if (!listening) {
        listening = true;
        bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                    SLOT(serviceInvokedAction(uint, QString)));
        bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                    SLOT(serviceClosed(uint, uint)));
    }
    QStringList flatActions;
    for (const Action& action : actions)
        flatActions << action.first << action.second;
    QDBusMessage notify =
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    const QString appName = QCoreApplication::applicationName();
    QVariantMap hints;
    // Where the service shows the application's icon, it finds it by the menu entry.
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.pinwell.Pinwell"));
    notify << appName << uint(notificationId) << QStringLiteral("org.pinwell.Pinwell") << summary
           << body << flatActions << hints << int(-1);
    auto* call = new QDBusPendingCallWatcher(bus.asyncCall(notify), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            emit unavailable(reply.error().message());
            return;
        }
        notificationId = reply.value();
        emit shown();
    });
}

void DesktopNotification::serviceInvokedAction(uint id, const QString& key) {
    if (notificationId != 0 && id == notificationId)
        emit actionInvoked(key);
}

void DesktopNotification::serviceClosed(uint id, uint /*reason*/) {
    // The number may be given to another message now; a later show() asks for a new one.
    if (notificationId != 0 && id == notificationId)
        notificationId = 0;
}

} // namespace pinwell
