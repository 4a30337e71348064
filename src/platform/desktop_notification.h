// One message in the desktop's notification bubble, through the notification
// service on the session bus (org.freedesktop.Notifications), with buttons that
// the service reports back when the user chooses one.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <utility>

namespace pinwell {

class DesktopNotification : public QObject {
    Q_OBJECT
public:
    // A button: the key the service reports and the caption the user reads.
    using Action = std::pair<QString, QString>;

    explicit DesktopNotification(QObject* parent = nullptr);
    // The message goes with the program: its buttons would reach no one.
    ~DesktopNotification() override;

    // Hands the message to the service and returns at once; the answer comes later
    // as shown() or unavailable(), never both. The application's name goes with it.
    void show(const QString& summary, const QString& body, const QList<Action>& actions);
    // Takes the message off the screen, where it still shows; some services keep
    // one whose button was pressed.
    void close();

signals:
    void shown();
    // No service on the bus, or it refused the message.
    void unavailable(const QString& reason);
    // The user chose the button with that key on this message.
    void actionInvoked(const QString& key);

private slots:
    void serviceInvokedAction(uint id, const QString& key);
    void serviceClosed(uint id, uint reason);

private:
    uint notificationId = 0; // the service's number for the message, 0 until shown
    bool listening = false;
};

} // namespace pinwell
