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
    void Request();

signals:
    // The portal holds the shortcut: from now on activated() stands for the key.
    void bound();
    // No portal, no GlobalShortcuts interface, or the user or the desktop said no.
    void unavailable(const QString& reason);
    void activated();

private slots:
    void SessionCreated(uint response, const QVariantMap& results);
    void ShortcutsBound(uint response, const QVariantMap& results);
    void ShortcutActivated(const QDBusMessage& signal);

private:
    void AskForSession();
    // Where the portal will answer a call made with this token, subscribed to
    // before the call so that no answer is missed.
    QString ExpectAnswer(const QString& token, const char* slot);
    void Fail(const QString& reason);

    QString sessionHandle;
    bool finished = false;
};

} // namespace pinwell
