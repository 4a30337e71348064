// Moving a note with the pointer, and telling when the move is over.
#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

class QWidget;

namespace pinwell {

// Moves a top-level window with the pointer from a button press until its release:
// through the window manager where it takes the move, by hand where it does not.
// The move starts once the pointer has gone the drag distance with the button
// still down, so a click or a double click stays one. finished() comes once per
// press, also when nothing moved, when the window's final place is known.
class WindowDrag : public QObject {
    Q_OBJECT
public:
    explicit WindowDrag(QWidget* window);

    // Call from the press; globalPos is the pointer's screen position then.
    void start(const QPoint& globalPos);
    bool isActive() const { return phase != Phase::Idle; }

    // After the release of a move the window manager made, how long the window
    // must stay where it is before its place counts as final.
    static constexpr int SettleMs = 120;

signals:
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Phase { Idle, Pressed, ByHand, ByWindowManager, Settling };
    void beginMove(const QPoint& globalPos);
    void finish();

    QWidget* window;
    Phase phase = Phase::Idle;
    QPoint startPointer;
    QPoint startPlace;
    QPoint lag; // the pointer's way before the window manager took the move
    QTimer settle;
};

} // namespace pinwell
