/*
 * Obtains a global shortcut from the desktop portal over D-Bus in a chain of asynchronous steps: a
 * property query shows that the interface exists, CreateSession yields a session handle, and
 * BindShortcuts asks for the key. The last two calls are answered twice. Their direct reply
 * matters here only when it is an error, while the outcome arrives as a Response signal on a
 * request path subscribed to beforehand. The finished flag lets the first final outcome stand, and
 * the stored session handle decides which activations count.
 */
#include "platform/portal_shortcut.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QList>

namespace pinwell {

namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Interface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString ShortcutId = QStringLiteral("new-note");

// One entry of BindShortcuts' list: the shortcut's id and its properties.
struct ShortcutEntry {
    QString id;
    QVariantMap properties;
};

// Writes the D-Bus structure (sa{sv}), so that a list of entries travels as a(sa{sv}), the type
// BindShortcuts expects.
QDBusArgument& operator<<(QDBusArgument& argument, const ShortcutEntry& entry) {
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

// Registering the type with QtDBus takes both directions, although entries are only sent here. The
// fields must be read in the order in which they are written.
const QDBusArgument& operator>>(const QDBusArgument& argument, ShortcutEntry& entry) {
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

} // namespace
} // namespace pinwell

// The macro has to stand at global scope, which is why the namespace is closed and opened again
// around it.
Q_DECLARE_METATYPE(pinwell::ShortcutEntry)

namespace pinwell {

PortalShortcut::PortalShortcut(QObject* parent) : QObject(parent) {
    // Without both registrations QtDBus could not marshal the shortcut list put into the
    // BindShortcuts message.
    qDBusRegisterMetaType<ShortcutEntry>();
    qDBusRegisterMetaType<QList<ShortcutEntry>>();
}

void PortalShortcut::request() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The portal is often started on demand by the bus: a name it can start counts.
    if (!bus.isConnected() ||
        (!bus.interface()->isServiceRegistered(Service) &&
         !bus.interface()->activatableServiceNames().value().contains(Service))) {
        fail(QStringLiteral("no desktop portal on the session bus"));
        return;
    }
    // This is a probe: the version itself is not looked at, and only an error reply ends the
    // attempt.
    QDBusMessage version = QDBusMessage::createMethodCall(
        Service, Path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    version << Interface << QStringLiteral("version");
    auto* call = new QDBusPendingCallWatcher(bus.asyncCall(version), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (w->isError())
            fail(QStringLiteral("the desktop portal has no GlobalShortcuts interface"));
        else
            askForSession();
    });
}

void PortalShortcut::askForSession() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Connected before there is a session; shortcutActivated() drops what comes while
    // sessionHandle is still empty.
    bus.connect(Service, Path, Interface, QStringLiteral("Activated"), this,
                SLOT(shortcutActivated(QDBusMessage)));
    const QString token = QStringLiteral("pinwell_session");
    expectAnswer(token, SLOT(sessionCreated(uint, QVariantMap)));
    QDBusMessage create =
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("CreateSession"));
    // The first token names the request object that will answer, the second the session object.
    // These lie under different paths, so one token can serve both.
    create << QVariantMap{{QStringLiteral("handle_token"), token},
                          {QStringLiteral("session_handle_token"), token}};
    auto* call = new QDBusPendingCallWatcher(bus.asyncCall(create), this);
    // A successful reply needs no branch, since the session itself comes through sessionCreated().
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (w->isError())
            fail(QStringLiteral("CreateSession: %1").arg(w->error().message()));
    });
}

QString PortalShortcut::expectAnswer(const QString& token, const char* slot) {
    // The portal answers on a path made of our unique name and the token.
    QString sender = QDBusConnection::sessionBus().baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    QDBusConnection::sessionBus().connect(Service, path,
                                          QStringLiteral("org.freedesktop.portal.Request"),
                                          QStringLiteral("Response"), this, slot);
    return path;
}

void PortalShortcut::sessionCreated(uint response, const QVariantMap& results) {
    if (finished)
        return;
    // In the portal's Response signal 0 means success; other values mean that the request was
    // cancelled or ended otherwise.
    if (response != 0) {
        fail(QStringLiteral("the desktop portal refused a shortcuts session"));
        return;
    }
    // Documented as a string holding an object path; take a path as well.
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    sessionHandle = handle.userType() == qMetaTypeId<QDBusObjectPath>()
                        ? handle.value<QDBusObjectPath>().path()
                        : handle.toString();
    if (sessionHandle.isEmpty()) {
        fail(QStringLiteral("the desktop portal gave no session"));
        return;
    }
    // A token of its own gives this request a separate path, so its answer reaches
    // shortcutsBound() and not sessionCreated().
    const QString token = QStringLiteral("pinwell_bind");
    expectAnswer(token, SLOT(shortcutsBound(uint, QVariantMap)));
    const QList<ShortcutEntry> shortcuts{
        {ShortcutId,
         {{QStringLiteral("description"), QStringLiteral("Новая записка")},
          {QStringLiteral("preferred_trigger"), QStringLiteral("CTRL+SHIFT+F12")}}}};
    QDBusMessage bind =
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("BindShortcuts"));
    // Order and types must match the method's signature, oa(sa{sv})sa{sv}. The handle is wrapped
    // because a plain QString would go out as type s instead of o.
    bind << QVariant::fromValue(QDBusObjectPath(sessionHandle)) << QVariant::fromValue(shortcuts)
         << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(bind), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (w->isError())
            fail(QStringLiteral("BindShortcuts: %1").arg(w->error().message()));
    });
}

void PortalShortcut::shortcutsBound(uint response, const QVariantMap&) {
    if (finished)
        return;
    if (response != 0) {
        fail(QStringLiteral("the shortcut was declined"));
        return;
    }
    // Set before the signal goes out, so that a late error cannot add unavailable() after bound().
    finished = true;
    emit bound();
}

void PortalShortcut::shortcutActivated(const QDBusMessage& signal) {
    // Activated (o session_handle, s shortcut_id, t timestamp, a{sv} options)
    const QList<QVariant> arguments = signal.arguments();
    if (sessionHandle.isEmpty() || arguments.size() < 2)
        return;
    const QString session = arguments[0].value<QDBusObjectPath>().path();
    if (session == sessionHandle && arguments[1].toString() == ShortcutId)
        emit activated();
}

// The failures of each step end here, and only the first is reported. Nothing clears the flag
// again, so one object gives one outcome in its lifetime.
void PortalShortcut::fail(const QString& reason) {
    if (finished)
        return;
    finished = true;
    emit unavailable(reason);
}

} // namespace pinwell
