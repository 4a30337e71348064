// A note's own notification-area icon: hidden until its reminder fires, then
// blinking between two pictures until the user clicks it away.
#pragma once

#include <QIcon>
#include <QSystemTrayIcon>

#include <array>

class QTimer;

namespace pinwell {

class BlinkingTrayIcon : public QSystemTrayIcon {
    Q_OBJECT
public:
    static constexpr int FrameInterval = 200; // ms per picture

    explicit BlinkingTrayIcon(QObject* parent = nullptr);

    // The tray shows the tip up to its first vertical bar and at most 63
    // characters of it, as the notification area always did.
    static QString tipShown(const QString& hint);
    void setHint(const QString& hint);

    // isActive: in the notification area and blinking. Setting the value it
    // already has changes nothing, so a second firing keeps the blinking going.
    void setActive(bool active);
    bool isActive() const { return isVisible(); }

    // The two pictures, for the reminder's tests and anyone who shows them.
    static const std::array<QIcon, 2>& frames();
    int frame() const { return shownFrame; }

signals:
    // A left click (or double click) on the active icon. Delivered after the
    // tray's own event handling has returned, so the handler may take the icon
    // out of the tray.
    void clicked();
    // The same for a right click, which also offers to put the reminder off.
    void rightClicked();

private:
    void nextFrame();

    QTimer* blink;
    int shownFrame = 0;
};

} // namespace pinwell
