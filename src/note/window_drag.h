// Moving a note with the pointer, and telling when the move is over.
#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

class QWidget;

namespace pinwell {

// Moves a top-level window with the pointer from a button press until its release:
// through the window manager where it takes the move, by hand where it does not.
// finished() comes once per drag, when the window's final place is known.
class WindowDrag : public QObject {
    Q_OBJECT
public:
    explicit WindowDrag(QWidget* window);

    // Call from the press; globalPos is the pointer's screen position then.
    void Start(const QPoint& globalPos);
    bool Active() const { return phase != Phase::Idle; }

    // After the release of a move the window manager made, how long the window
    // must stay where it is before its place counts as final.
    static constexpr int SettleMs = 120;

signals:
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Phase { Idle, ByHand, ByWindowManager, Settling };
    void Finish();

    QWidget* window;
    Phase phase = Phase::Idle;
    QPoint startPointer;
    QPoint startPlace;
    QTimer settle;
};

} // namespace pinwell
