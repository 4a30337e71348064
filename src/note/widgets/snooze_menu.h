// The small menu that a right click on a fired reminder's icon opens: put the
// reminder off for a while instead of dealing with the note now.
#pragma once

#include <QMenu>

namespace pinwell {

class SnoozeMenu : public QMenu {
    Q_OBJECT
public:
    explicit SnoozeMenu(QWidget* parent = nullptr);

    QAction* inTenMinutes;
    QAction* inOneHour;

signals:
    // The delay chosen, in minutes; a menu closed without a choice says nothing.
    void snoozeChosen(int minutes);
};

} // namespace pinwell
