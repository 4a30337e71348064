// Ctrl+Shift+F12 in a Wayland session. Under XWayland an X key grab sees the key
// only while an X window has the focus; the desktop portal's GlobalShortcuts
// interface (org.freedesktop.portal.GlobalShortcuts) hears it whatever program
// has the focus, with the user's consent.
#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>

namespace pinwell {

class PortalShortcut : public QObject {
    Q_OBJECT
public:
    explicit PortalShortcut(QObject* parent = nullptr);

    // Asks the portal on the session bus for a session and the shortcut "new-note"
    // (preferred trigger CTRL+SHIFT+F12). Answers come later as bound() or
    // unavailable(), never both.
    void request();

signals:
    // The portal holds the shortcut: from now on activated() stands for the key.
    void bound();
    // No portal, no GlobalShortcuts interface, or the user or the desktop said no.
    void unavailable(const QString& reason);
    void activated();

private slots:
    void sessionCreated(uint response, const QVariantMap& results);
    void shortcutsBound(uint response, const QVariantMap& results);
    void shortcutActivated(const QDBusMessage& signal);

private:
    void askForSession();
    // Where the portal will answer a call made with this token, subscribed to
    // before the call so that no answer is missed.
    QString expectAnswer(const QString& token, const char* slot);
    void fail(const QString& reason);

    QString sessionHandle;
    bool finished = false;
};

} // namespace pinwell
