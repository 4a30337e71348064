// Clicks on the program's tray icons while a modal dialog is open.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPoint>

#include <cstdint>

namespace pinwell {

// Qt withholds every input event from the program's other windows while an
// application-modal dialog shows, the tray icons' windows included; the old
// notification area still took clicks then. This reports, from the X events
// themselves, each left or right button release made while such a dialog shows,
// with its place on the screen and its button, so that an icon can see whether it
// was meant.
class ModalClickWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    static ModalClickWatch& instance();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void clickedDuringModal(const QPoint& globalPosition, Qt::MouseButton button);

private:
    ModalClickWatch();
    void report(const QPoint& at, uint32_t detail);
};

} // namespace pinwell
