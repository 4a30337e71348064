#include "note/widgets/blinking_tray_icon.h"

#include "platform/modal_click_watch.h"

#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace pinwell {

namespace {

constexpr int MaxTipLength = 63;

// A yellow sheet with a bell on it; the second picture has the sheet lit and
// the bell swung, so that the pair reads as a ringing reminder.
QIcon reminderPicture(bool lit) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(0x40, 0x30, 0x00));
    painter.setBrush(lit ? QColor(0xFF, 0xE0, 0x40) : QColor(0xC8, 0xA0, 0x20));
    painter.drawRect(1, 1, 13, 13);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lit ? QColor(0xD0, 0x10, 0x10) : QColor(0x60, 0x20, 0x20));
    const int swing = lit ? 1 : -1;
    painter.drawEllipse(QRect(5 + swing, 4, 6, 6)); // the bell's dome
    painter.drawRect(4 + swing, 8, 8, 2);           // its rim
    painter.drawRect(7 + swing, 10, 2, 2);          // its clapper
    return QIcon(picture);
}

} // namespace

BlinkingTrayIcon::BlinkingTrayIcon(QObject* parent)
    : QSystemTrayIcon(parent), blink(new QTimer(this)) {
    setIcon(frames()[0]);
    blink->setInterval(FrameInterval);
    connect(blink, &QTimer::timeout, this, &BlinkingTrayIcon::nextFrame);
    // Queued: the click handler removes the icon, whose tray window is the one
    // still handling the click.
    connect(
        this, &QSystemTrayIcon::activated, this,
        [this](ActivationReason reason) {
            if (!isActive())
                return; // the second half of a double click on an icon already gone
            if (reason == Trigger || reason == DoubleClick)
                emit clicked();
            else if (reason == Context)
                emit rightClicked(); // the icon has no context menu of its own
        },
        Qt::QueuedConnection);
    // While a modal dialog shows, Qt keeps the click from the icon: take it from
    // the watch instead, when it fell on this icon.
    connect(
        &ModalClickWatch::instance(), &ModalClickWatch::clickedDuringModal, this,
        [this](const QPoint& at, Qt::MouseButton button) {
            if (!isActive() || !geometry().contains(at))
                return;
            if (button == Qt::RightButton)
                emit rightClicked();
            else
                emit clicked();
        },
        Qt::QueuedConnection);
}

const std::array<QIcon, 2>& BlinkingTrayIcon::frames() {
    static const std::array<QIcon, 2> frames{reminderPicture(true), reminderPicture(false)};
    return frames;
}

QString BlinkingTrayIcon::tipShown(const QString& hint) {
    return hint.section(QLatin1Char('|'), 0, 0).left(MaxTipLength);
}

void BlinkingTrayIcon::setHint(const QString& hint) {
    setToolTip(tipShown(hint));
}

void BlinkingTrayIcon::setActive(bool active) {
    if (active == isActive())
        return;
    if (active) {
        shownFrame = 0;
        setIcon(frames()[shownFrame]);
        show();
        blink->start();
    } else {
        blink->stop();
        hide();
    }
}

void BlinkingTrayIcon::nextFrame() {
    shownFrame = 1 - shownFrame;
    setIcon(frames()[shownFrame]);
}

} // namespace pinwell
