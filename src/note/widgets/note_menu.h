// The note's options menu: every item with its caption, the key shown beside it
// and its picture; the note window connects the items to its handlers.
#pragma once

#include "notes/note_keys.h"

#include <QIcon>
#include <QList>
#include <QMenu>

#include <array>

namespace pinwell {

// What the menu reads each time it opens.
struct NoteMenuState {
    bool alarmEnabled = false;     // FAlarmEnabled: a reminder is armed
    bool defaultsExist = false;    // UseDefaults: the notes file holds default settings
    bool layeredSupported = false; // LayeredSupported: the desktop can show transparency
    quint8 transpValue = 0;        // FTranspValue, percent
};

class NoteOptionsMenu : public QMenu {
    Q_OBJECT
public:
    // pictures: the shared menu pictures, indexed as NoteMenuPictures() draws them.
    // editItem and onTopItem, when given, are the owner's own actions for N4 and
    // Alwaysontop1, whose ticks are state the owner keeps before any menu exists;
    // they take their places in the menu instead of new items.
    explicit NoteOptionsMenu(const QList<QIcon>& pictures, QWidget* parent = nullptr,
                             QAction* editItem = nullptr, QAction* onTopItem = nullptr);

    // Enables, shows and ticks the items that depend on the note's state; run
    // it just before the menu opens.
    void PopupMenu1Popup(const NoteMenuState& state);

    // The item a key command chooses, or nullptr for the two commands that are
    // no menu item (OptionsMenu, RefuseClose).
    QAction* ActionFor(NoteCommand command) const;
    // Runs the item's handler as if it were chosen from the menu: a checkable
    // item's tick is inverted first, and a disabled item does nothing.
    bool Choose(NoteCommand command) const;

    // Indexed by percent / 10: N01, N101, N201 ... N901.
    const std::array<QAction*, 10>& TransparencyItems() const { return transparencyItems; }

    // Items in menu order; submenus and separators too, for completeness.
    QAction* N4;
    QAction* N26;
    QAction* N27;
    QAction* Alwaysontop1;
    QAction* N28;
    QMenu* N21;
    QAction* N23;
    QAction* N24;
    QAction* N25;
    QAction* N10;
    QMenu* N1;
    QAction* N3;
    QAction* N5;
    QAction* N6;
    QAction* N7;
    QAction* N8;
    QAction* N9;
    QAction* N11;
    QMenu* Position1;
    QAction* LeftTop1;
    QAction* RightTop1;
    QAction* RightBottom1;
    QAction* LeftBottom1;
    QAction* Center1;
    QAction* N12;
    QMenu* N13;
    QAction* N01;
    QAction* N15;
    QAction* N901;
    QAction* N801;
    QAction* N701;
    QAction* N601;
    QAction* N501;
    QAction* N401;
    QAction* N301;
    QAction* N201;
    QAction* N101;
    QAction* WindowsXP20001;
    QAction* N14;
    QMenu* N16;
    QMenu* N19;
    QAction* N102;
    QAction* N151;
    QAction* N302;
    QAction* N402;
    QAction* N20;
    QAction* N110;
    QAction* n22;
    QAction* N17;
    QAction* Del1;
    QAction* N18;
    QAction* nHide;
    QAction* N2;

private:
    std::array<QAction*, 10> transparencyItems{};
};

} // namespace pinwell
