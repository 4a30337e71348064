#include "window_drag.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace pinwell {

Q_LOGGING_CATEGORY(lcDrag, "pinwell.drag", QtWarningMsg)

WindowDrag::WindowDrag(QWidget* window) : QObject(window), window(window) {
    settle.setSingleShot(true);
    settle.setInterval(SettleMs);
    connect(&settle, &QTimer::timeout, this, &WindowDrag::Finish);
}

void WindowDrag::Start(const QPoint& globalPos) {
    // A drag whose release never reached us is over once the button goes down again.
    if (Active())
        Finish();
    startPointer = globalPos;
    startPlace = window->pos();
    QWindow* handle = window->windowHandle();
    phase = handle && handle->startSystemMove() ? Phase::ByWindowManager : Phase::ByHand;
    // The release goes to whichever control took the press, and during a move by
    // the window manager the place arrives as the window's own move events.
    qApp->installEventFilter(this);
    qCDebug(lcDrag) << "drag started"
                    << (phase == Phase::ByHand ? "by hand" : "by the window manager");
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        if (phase == Phase::ByHand) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            window->move(startPlace + mouse->globalPosition().toPoint() - startPointer);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        if (phase == Phase::ByHand) {
            Finish();
        } else if (phase == Phase::ByWindowManager) {
            // The window manager's last move reaches us a few milliseconds after
            // the release: wait until the window has stopped.
            phase = Phase::Settling;
            settle.start();
            qCDebug(lcDrag) << "released at" << window->pos();
        }
        break;
    case QEvent::Move:
        if (phase == Phase::Settling && watched == window) {
            settle.start();
            qCDebug(lcDrag) << "moved to" << window->pos();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void WindowDrag::Finish() {
    settle.stop();
    qApp->removeEventFilter(this);
    phase = Phase::Idle;
    qCDebug(lcDrag) << "drag ended at" << window->pos();
    emit finished();
}

} // namespace pinwell
