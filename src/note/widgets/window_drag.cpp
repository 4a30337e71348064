#include "note/widgets/window_drag.h"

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
    connect(&settle, &QTimer::timeout, this, &WindowDrag::finish);
}

void WindowDrag::start(const QPoint& globalPos) {
    // A drag whose release never reached us is over once the button goes down again.
    if (isActive())
        finish();
    startPointer = globalPos;
    startPlace = window->pos();
    lag = {};
    phase = Phase::Pressed;
    qCDebug(lcDrag) << "pressed at" << globalPos;
    // The pointer's moves and the release go to whichever control took the press,
    // and during a move by the window manager the place arrives as the window's
    // own move events.
    qApp->installEventFilter(this);
}

// Asked for only once the pointer has moved with the button down: a window manager
// that gets the request after a quick click's (or a tap's) release moves the
// window until the next click.
void WindowDrag::beginMove(const QPoint& globalPos) {
    QWindow* handle = window->windowHandle();
    if (handle && handle->startSystemMove()) {
        // The window manager moves the window from here on by the pointer's way
        // from here; the way so far is made up for when the move ends.
        lag = globalPos - startPointer;
        phase = Phase::ByWindowManager;
        qCDebug(lcDrag) << "move started by the window manager";
        return;
    }
    phase = Phase::ByHand;
    qCDebug(lcDrag) << "move started by hand";
    window->move(startPlace + globalPos - startPointer);
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pointer = mouse->globalPosition().toPoint();
        if (phase == Phase::Pressed && (mouse->buttons() & Qt::LeftButton) &&
            (pointer - startPointer).manhattanLength() >= QApplication::startDragDistance())
            beginMove(pointer);
        else if (phase == Phase::ByHand)
            window->move(startPlace + pointer - startPointer);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        if (phase == Phase::Pressed || phase == Phase::ByHand) {
            finish();
        } else if (phase == Phase::ByWindowManager) {
            // The window manager's last move reaches us a few milliseconds after
            // the release: wait until the window has stopped.
            phase = Phase::Settling;
            settle.start();
        }
        break;
    case QEvent::Move:
        if (phase == Phase::Settling && watched == window)
            settle.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void WindowDrag::finish() {
    settle.stop();
    qApp->removeEventFilter(this);
    if (!lag.isNull())
        window->move(window->pos() + lag);
    phase = Phase::Idle;
    qCDebug(lcDrag) << "drag ended at" << window->pos();
    emit finished();
}

} // namespace pinwell
