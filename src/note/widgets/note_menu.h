// The note's options menu, built from one table: every item with its caption, the
// key shown beside it, its picture and the command it gives. Choosing an item
// hands its command to the note (commandChosen).
#pragma once

#include "notes/note_command.h"

#include <QIcon>
#include <QList>
#include <QMenu>

#include <array>

namespace pinwell {

// What the menu reads each time it opens.
struct NoteMenuState {
    bool reminderArmed = false;
    bool defaultsExist = false;     // the notes file holds default settings
    bool showsTransparency = false; // the desktop can show transparency
    quint8 transparencyPercent = 0;
};

class NoteOptionsMenu : public QMenu {
    Q_OBJECT
public:
    // pictures: the shared menu pictures, indexed by MenuPicture. editItem and
    // onTopItem, when given, are the owner's own actions for edit mode and for
    // staying on top, whose ticks are state the owner keeps before any menu
    // exists; they take their places in the menu instead of new items.
    explicit NoteOptionsMenu(const QList<QIcon>& pictures, QWidget* parent = nullptr,
                             QAction* editItem = nullptr, QAction* onTopItem = nullptr);

    // Enables, shows and ticks the items that depend on the note's state; run
    // it just before the menu opens.
    void prepare(const NoteMenuState& state);

    // The item that gives the command, or nullptr for the commands that are no
    // menu item (OptionsMenu, OptionsMenuAtCaption, RefuseClose).
    QAction* actionFor(NoteCommand command) const;
    // Runs the item as if it were chosen from the menu: a checkable item's tick is
    // inverted first, and a disabled item does nothing.
    bool choose(NoteCommand command) const;

    // The transparency items, indexed by percent / 10.
    const std::array<QAction*, 10>& transparencyItems() const { return percentItems; }
    // The greyed line shown in place of the transparency items without a
    // compositing manager.
    QAction* compositorNotice() const { return notice; }

signals:
    // Every item but the owner's own two (which the owner connects itself).
    void commandChosen(NoteCommand command);

private:
    std::array<QAction*, int(NoteCommand::RefuseClose) + 1> items{};
    std::array<QAction*, 10> percentItems{};
    QAction* notice = nullptr;
};

} // namespace pinwell
