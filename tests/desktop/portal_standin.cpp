// A stand-in for the desktop portal's GlobalShortcuts interface on the test's
// private session bus, as the portal's documentation describes it: CreateSession
// and BindShortcuts return a request path and answer with its Response signal;
// Activated is sent when the test asks.
//
//     portal_standin accept|refuse|no-interface
//
// accept: every call succeeds. refuse: BindShortcuts answers "cancelled", as when
// the user declines. no-interface: the portal's name is owned, but the
// GlobalShortcuts interface is not there.
// Each bound shortcut is printed as "bound <id> <preferred_trigger> <description>".
// The test drives it through org.pinwell.TestPortal.Activate(s shortcut_id) at
// /org/pinwell/TestPortal, which sends Activated for the last session.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDateTime>
#include <QTimer>

#include <cstdio>

namespace {

// Serves one virtual object on the session bus under two paths, the portal's own and the test's,
// so everything that arrives ends up in handleMessage, which picks the action by member name.
// CreateSession stores the session path that Activate later puts into its signal, so a session has
// to be created before anything is activated. Both portal calls finish in answer(), which replies
// with a request path and sends the Response from a timer; that needs the event loop main enters
// last.
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Shortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

class Portal : public QDBusVirtualObject {
public:
    // The choice holds for the life of the process and touches BindShortcuts alone: CreateSession
    // succeeds in refuse mode too.
    explicit Portal(bool refuseBinding) : refuseBinding(refuseBinding) {}

    // Qt asks for this text when a client introspects the object. handleMessage does not consult
    // it, so a change to a signature there has to be repeated here by hand.
    QString introspect(const QString& path) const override {
        if (path == PortalPath)
            return QStringLiteral(
                "<interface name=\"org.freedesktop.portal.GlobalShortcuts\">"
                "<method name=\"CreateSession\"><arg type=\"a{sv}\" direction=\"in\"/>"
                "<arg type=\"o\" direction=\"out\"/></method>"
                "<method name=\"BindShortcuts\"><arg type=\"o\" direction=\"in\"/>"
                "<arg type=\"a(sa{sv})\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
                "<arg type=\"a{sv}\" direction=\"in\"/><arg type=\"o\" direction=\"out\"/>"
                "</method>"
                "<signal name=\"Activated\"><arg type=\"o\"/><arg type=\"s\"/><arg type=\"t\"/>"
                "<arg type=\"a{sv}\"/></signal>"
                "<property name=\"version\" type=\"u\" access=\"read\"/></interface>"
                "<interface name=\"org.pinwell.TestPortal\"><method name=\"Activate\">"
                "<arg type=\"s\" direction=\"in\"/></method></interface>");
        return {};
    }

    // Returning true tells Qt the message has been dealt with, reply included; false leaves it to
    // Qt to answer the caller with a D-Bus error.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override {
        const QString member = message.member();
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
            member == QLatin1String("Get")) {
            // Get carries the interface name first and the property name second; only the
            // interface is compared.
            if (message.arguments().value(0).toString() != Shortcuts)
                return false;
            // A Get reply has to hold a variant, hence the QDBusVariant, and 1u keeps the value an
            // unsigned integer, the type "u" declared in introspect.
            bus.send(message.createReply(QVariant::fromValue(QDBusVariant(1u))));
            return true;
        }
        if (member == QLatin1String("CreateSession")) {
            const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(0));
            // For a caller :1.42 with the token abc this gives
            // /org/freedesktop/portal/desktop/session/1_42/abc.
            session = QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
                          .arg(sender(message), options.value("session_handle_token").toString());
            // The request path is built from handle_token, a different option from the
            // session_handle_token used above.
            answer(message, bus, options.value("handle_token").toString(), 0,
                   {{QStringLiteral("session_handle"), session}});
            return true;
        }
        if (member == QLatin1String("BindShortcuts")) {
            // The arguments are session, list, parent window and options. The list is unpacked by
            // hand, and the reads must follow its signature a(sa{sv}): in each structure the id,
            // then the property map.
            const QDBusArgument list = message.arguments().value(1).value<QDBusArgument>();
            list.beginArray();
            while (!list.atEnd()) {
                QString id;
                QVariantMap properties;
                list.beginStructure();
                list >> id >> properties;
                list.endStructure();
                std::printf("bound %s %s %s\n", qPrintable(id),
                            qPrintable(properties.value("preferred_trigger").toString()),
                            qPrintable(properties.value("description").toString()));
            }
            list.endArray();
            // Output to a pipe is buffered in blocks; without the flush a test reading it would
            // not see the lines while this process runs.
            std::fflush(stdout);
            const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(3));
            // In refuse mode the shortcuts have still been printed and the call itself still
            // succeeds; only the later Response carries 1 instead of 0.
            answer(message, bus, options.value("handle_token").toString(), refuseBinding ? 1 : 0,
                   {});
            return true;
        }
        if (member == QLatin1String("Activate")) {
            QDBusMessage signal =
                QDBusMessage::createSignal(PortalPath, Shortcuts, QStringLiteral("Activated"));
            // The order and types must match the declared o, s, t, a{sv}; qulonglong is what makes
            // the timestamp a "t".
            signal << QVariant::fromValue(QDBusObjectPath(session))
                   << message.arguments().value(0).toString()
                   << qulonglong(QDateTime::currentMSecsSinceEpoch()) << QVariantMap();
            bus.send(signal);
            bus.send(message.createReply());
            return true;
        }
        return false;
    }

private:
    // Turns a unique bus name such as ":1.42" into "1_42", because an object path element may
    // contain neither a colon nor a dot.
    static QString sender(const QDBusMessage& message) {
        return message.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    }

    // Returns the request's path at once and answers on it a moment later, as a
    // portal that shows the user a dialog would.
    void answer(const QDBusMessage& message, const QDBusConnection& bus, const QString& token,
                uint response, const QVariantMap& results) {
        const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                    .arg(sender(message), token);
        bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        // The timer fires after this call has returned, so the lambda holds its own connection
        // handle rather than the caller's reference.
        QDBusConnection connection = bus;
        QTimer::singleShot(50, [connection, request, response, results]() mutable {
            QDBusMessage signal = QDBusMessage::createSignal(
                request, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            signal << response << results;
            connection.send(signal);
        });
    }

    bool refuseBinding;
    QString session;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Any mode other than "refuse" and "no-interface", or none at all, behaves as accept.
    Portal portal(mode == QLatin1String("refuse"));
    if (mode != QLatin1String("no-interface"))
        bus.registerVirtualObject(PortalPath, &portal);
    // Registered in every mode, and with the same object, so Activate sees the session that
    // CreateSession stored.
    bus.registerVirtualObject(QStringLiteral("/org/pinwell/TestPortal"), &portal);
    // The name is claimed last, so a client that waits for it to appear finds the objects already
    // in place.
    if (!bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "portal_standin: cannot own the portal's name\n");
        return 2;
    }
    return app.exec();
}
