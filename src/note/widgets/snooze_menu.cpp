/*
 * Builds a menu whose two items share one signal, snoozeChosen, told apart by the minutes it
 * carries.
 */
#include "note/widgets/snooze_menu.h"

namespace pinwell {

SnoozeMenu::SnoozeMenu(QWidget* parent) : QMenu(parent) {
    const auto item = [this](const QString& caption, int minutes) {
        QAction* action = addAction(caption);
        // minutes is captured by value, as the lambda runs after item has returned.
        connect(action, &QAction::triggered, this, [this, minutes] { emit snoozeChosen(minutes); });
        return action;
    };
    inTenMinutes = item(QStringLiteral("Отложить на 10 минут"), 10);
    inOneHour = item(QStringLiteral("Отложить на 1 час"), 60);
}

} // namespace pinwell
