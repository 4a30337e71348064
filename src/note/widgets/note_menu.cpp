/*
 * Builds the note's options menu from one constant table of rows and keeps its items in step with
 * the note's state. The constructor walks the table once, holding the open submenus on a stack,
 * and files each command's action under the command's number. A chosen item leaves as
 * commandChosen, except for the two actions handed in from outside, which keep their own
 * connections. After that, prepare adjusts what can be enabled, shown or ticked, and choose runs a
 * command through the same action a click would use, so a disabled item refuses the command too.
 */
#include "note/widgets/note_menu.h"

#include "note/widgets/note_menu_pictures.h"
#include "notes/menu_mnemonics.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace pinwell {

namespace {

// The key goes after a tab, so the menu shows it in its key column but owns no
// shortcut: the note's key handler alone carries the keys out, each once.
// `existing`, when given, is placed instead of a new item.
QAction* item(QMenu* menu, const char* name, const QString& caption, const QString& key,
              const QIcon& icon, QAction* existing = nullptr) {
    // With caption "В центре" and key "Ctrl+5" the text becomes the two joined by a tab; without a
    // key no tab is added.
    const QString text = key.isEmpty() ? caption : caption + u'\t' + key;
    QAction* action = existing ? existing : new QAction(menu);
    // An existing action loses the text, object name and icon it came with. addAction does not
    // take ownership, so it still belongs to whoever made it, while a new action is a child of the
    // menu.
    action->setText(text);
    menu->addAction(action);
    action->setObjectName(QString::fromLatin1(name));
    action->setIcon(icon);
    return action;
}

QAction* separator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

// The desktop's style may make a separator two pixels high with its line on the
// first: first in a menu, as in the transparency submenu without a compositor, it
// merges with the menu's frame. Here a separator has room above and below its
// line.
class RoomySeparators : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        // The desktop style measures first and its answer is only ever raised: a separator 2
        // pixels high becomes 7, one of 9 stays 9. A separator that carries text keeps the style's
        // height.
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type == CT_MenuItem && item && item->menuItemType == QStyleOptionMenuItem::Separator &&
            item->text.isEmpty())
            result.setHeight(qMax(result.height(), 7));
        return result;
    }
};

QStyle* menuStyle() {
    // One style serves all the menus. setStyle does not take ownership, so the application is made
    // its parent and deletes it; the QPointer then turns null, and a later call under a new
    // application makes a fresh style instead of returning a dead one.
    static QPointer<QStyle> style;
    if (!style) {
        style = new RoomySeparators;
        style->setParent(qApp);
    }
    return style;
}

// Every separator shows, a leading one included: the transparency submenu's
// separator must stay when the items above it hide.
void keepSeparators(QMenu* menu) {
    menu->setSeparatorsCollapsible(false);
    // A widget's style does not pass to its children, so each submenu has to be given it as well.
    menu->setStyle(menuStyle());
}

// Every item of the level and of its submenus gets an access letter of its own
// level, so that the menu opened from the keyboard reaches every command.
void giveMnemonics(QMenu* menu) {
    // The two lists run in parallel and leave separators out, so withMnemonics must return one
    // caption for each it is given, in the same order.
    QList<QAction*> items;
    QStringList captions;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        items << action;
        captions << action->text();
        // A submenu's title takes its letter among its parent's items; its own items start afresh,
        // so a letter may occur again on another level.
        if (action->menu())
            giveMnemonics(action->menu());
    }
    const QStringList marked = withMnemonics(captions);
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setText(marked[i]);
}

QMenu* submenu(QMenu* parent, const char* name, const QString& caption, const QIcon& icon) {
    QMenu* submenu = parent->addMenu(icon, caption);
    submenu->setObjectName(QString::fromLatin1(name));
    // The menu and the action that shows it in the parent are separate objects; both get the name,
    // so a search for either type finds it.
    submenu->menuAction()->setObjectName(QString::fromLatin1(name));
    keepSeparators(submenu);
    return submenu;
}

} // namespace

namespace {

// One line of the menu table: an item, a separator, or the start or end of a
// submenu. name is the item's objectName, by which tests find it.
struct MenuRow {
    // Notice is a line of text that cannot be chosen and has no command.
    enum Kind { Item, Separator, Submenu, EndSubmenu, Notice } kind;
    const char* name = "";
    const char* caption = "";
    const char* key = "";
    MenuPicture picture = MenuPicture::PlainSheet;
    // PlainSheet is a picture like the others, so it cannot mean "none"; this flag does.
    bool hasPicture = false;
    // A filler for rows without a command; the constructor reads it for Item rows alone.
    NoteCommand command = NoteCommand::OptionsMenu;
    bool checkable = false;
};

MenuRow command(const char* name, const char* caption, const char* key, MenuPicture picture,
                NoteCommand command, bool checkable = false) {
    // The values go in by position, so the order must follow MenuRow's fields; swapping the two
    // bools would still compile.
    return {MenuRow::Item, name, caption, key, picture, true, command, checkable};
}
// A checkable item with neither picture nor key; its tick is set by prepare.
MenuRow percent(const char* name, const char* caption, NoteCommand command) {
    return {MenuRow::Item, name, caption, "", MenuPicture::PlainSheet, false, command, true};
}
MenuRow line(const char* name) {
    return {MenuRow::Separator, name};
}
MenuRow open(const char* name, const char* caption, MenuPicture picture) {
    return {MenuRow::Submenu, name, caption, "", picture, true};
}
// Each open row needs one close. With one missing, the rows that follow would land inside the
// submenu; with one too many, the stack would lose the options menu itself and the next row would
// have no menu to go to.
MenuRow close() {
    return {MenuRow::EndSubmenu};
}

using C = NoteCommand;
using P = MenuPicture;

// In menu order. Ctrl+R opens the reminder set-up, but the menu shows no key for it.
const MenuRow MenuTable[] = {
    command("editModeItem", "Редактировать записку", "Ctrl+E", P::Edit, C::EditMode, true),
    command("collapseItem", "Свернуть/Развернуть", "", P::Collapse, C::Collapse),
    line("separatorAboveOnTop"),
    command("alwaysOnTopItem", "Поверх всех окон", "Ctrl+A", P::OnTop, C::AlwaysOnTop, true),
    line("separatorAboveMore"),
    open("moreMenu", "Дополнительно", P::More),
    command("saveDefaultsItem", "Сделать эти настройки \"по умолчанию\" для всех новых записок", "",
            P::MakeDefault, C::SaveDefaults),
    line("separatorAboveResetDefaults"),
    command("resetDefaultsItem", "Сбросить настройки \"по умолчанию\"", "", P::ResetDefault,
            C::ResetDefaults),
    close(),
    line("separatorAboveThemes"),
    open("themeMenu", "Цвет", P::Colour),
    command("themeWinterItem", "Зима", "Ctrl+F1", P::SwatchWinter, C::ThemeWinter),
    command("themeGrassItem", "Трава", "Ctrl+F2", P::SwatchGrass, C::ThemeGrass),
    command("themeSeaItem", "Море", "Ctrl+F3", P::SwatchSea, C::ThemeSea),
    command("themeDesertItem", "Пустыня", "Ctrl+F4", P::SwatchDesert, C::ThemeDesert),
    command("themeRoseItem", "Роза", "Ctrl+F5", P::SwatchRose, C::ThemeRose),
    command("themeLilacItem", "Сирень", "Ctrl+F6", P::SwatchLilac, C::ThemeLilac),
    command("themeNightItem", "Ночь", "", P::SwatchNight, C::ThemeNight),
    line("separatorAboveOwnColors"),
    command("ownColorsItem", "Другой…", "", P::OwnColors, C::ChooseColors),
    close(),
    line("separatorAbovePosition"),
    open("positionMenu", "Расположение", P::Position),
    command("moveToTopLeftItem", "Слева вверху", "Ctrl+1", P::LeftTop, C::LeftTop),
    command("moveToTopRightItem", "Справа вверху", "Ctrl+2", P::RightTop, C::RightTop),
    command("moveToBottomRightItem", "Справа внизу", "Ctrl+3", P::RightBottom, C::RightBottom),
    command("moveToBottomLeftItem", "Слева внизу", "Ctrl+4", P::LeftBottom, C::LeftBottom),
    command("moveToCenterItem", "В центре", "Ctrl+5", P::Center, C::Center),
    close(),
    line("separatorAboveTransparency"),
    open("transparencyMenu", "Прозрачность", P::Transparency),
    percent("transparencyNoneItem", "Нет", C::Transparency0),
    line("separatorAbovePercents"),
    percent("transparency90Item", "90%", C::Transparency90),
    percent("transparency80Item", "80%", C::Transparency80),
    percent("transparency70Item", "70%", C::Transparency70),
    percent("transparency60Item", "60%", C::Transparency60),
    percent("transparency50Item", "50%", C::Transparency50),
    percent("transparency40Item", "40%", C::Transparency40),
    percent("transparency30Item", "30%", C::Transparency30),
    percent("transparency20Item", "20%", C::Transparency20),
    percent("transparency10Item", "10%", C::Transparency10),
    {MenuRow::Notice, "compositorNoticeItem", "Нужен композитный менеджер окон"},
    close(),
    line("separatorAboveReminder"),
    open("reminderMenu", "Напоминание", P::Reminder),
    open("quickReminderMenu", "Быстрое напоминание", P::QuickReminder),
    command("remindIn10MinutesItem", "Через 10 минут", "", P::Minutes10, C::QuickReminder10),
    command("remindIn15MinutesItem", "Через 15 минут", "", P::Minutes15, C::QuickReminder15),
    command("remindIn20MinutesItem", "Через 20 минут", "", P::Minutes20, C::QuickReminder20),
    command("remindIn30MinutesItem", "Через 30 минут", "", P::Minutes30, C::QuickReminder30),
    line("separatorAboveRemindIn1Hour"),
    command("remindIn1HourItem", "Через 1 час", "", P::Hour, C::QuickReminder60),
    close(),
    command("setUpReminderItem", "Настроить", "", P::ReminderSetUp, C::SetUpReminder),
    line("separatorAboveRemoveReminder"),
    command("removeReminderItem", "Удалить", "", P::Delete, C::RemoveReminder),
    close(),
    line("separatorAboveHideNote"),
    command("hideNoteItem", "Спрятать записку", "Ctrl+H", P::Hide, C::HideNote),
    command("deleteNoteItem", "Удалить записку", "Ctrl+D", P::Delete, C::DeleteNote),
};

} // namespace

// editItem and onTopItem are placed in the menu but not connected here, so their owner must act on
// them. If either is null, an ordinary item is made in its place and reports through
// commandChosen.
NoteOptionsMenu::NoteOptionsMenu(const QList<QIcon>& pictures, QWidget* parent, QAction* editItem,
                                 QAction* onTopItem)
    : QMenu(parent) {
    setObjectName(QStringLiteral("optionsMenu"));
    keepSeparators(this);
    const auto icon = [&pictures](const MenuRow& row) {
        // Pictures are looked up by the number of their MenuPicture value, so the list must be in
        // that order; a number past its end gives an empty icon.
        return row.hasPicture ? pictures.value(int(row.picture)) : QIcon();
    };
    // The last entry is the menu now being filled. The reminder menu and the quick reminders
    // inside it make the stack three deep; the first close returns to the reminder menu, where
    // "Настроить" is added, and the second to the top level.
    QList<QMenu*> open{this};
    for (const MenuRow& row : MenuTable) {
        QMenu* menu = open.last();
        const QString caption = QString::fromUtf8(row.caption);
        switch (row.kind) {
        case MenuRow::Separator:
            separator(menu, row.name);
            break;
        case MenuRow::Submenu:
            open << submenu(menu, row.name, caption, icon(row));
            break;
        case MenuRow::EndSubmenu:
            open.removeLast();
            break;
        case MenuRow::Notice:
            notice = item(menu, row.name, caption, QString(), QIcon());
            notice->setEnabled(false);
            break;
        case MenuRow::Item: {
            QAction* own = row.command == C::EditMode      ? editItem
                           : row.command == C::AlwaysOnTop ? onTopItem
                                                           : nullptr;
            QAction* action =
                item(menu, row.name, caption, QString::fromLatin1(row.key), icon(row), own);
            action->setCheckable(row.checkable);
            // One slot for each command: a second row with the same command would replace the
            // first here, and prepare and choose would no longer reach the earlier item.
            items[int(row.command)] = action;
            // 70% goes to slot 7. prepare uses every slot without a null check, so the table must
            // keep a row for each.
            if (const auto percent = transparencyPercentOf(row.command))
                percentItems[*percent / 10] = action;
            if (!own)
                connect(action, &QAction::triggered, this,
                        [this, command = row.command] { emit commandChosen(command); });
            break;
        }
        }
    }
    // Done after the whole table, since the letters of a level are shared out over all its
    // captions; an item added later would have none.
    giveMnemonics(this);
}

// To be called before the menu shows, as nothing here follows the note's state by itself. The
// ticks of the edit and on-top items are not touched.
void NoteOptionsMenu::prepare(const NoteMenuState& state) {
    actionFor(C::RemoveReminder)->setEnabled(state.reminderArmed);
    actionFor(C::ResetDefaults)->setEnabled(state.defaultsExist);
    // Either the percent items show or the notice does, never both.
    for (QAction* item : percentItems)
        item->setVisible(state.showsTransparency);
    notice->setVisible(!state.showsTransparency);
    if (state.showsTransparency) {
        // A click on a checkable item toggles its tick, so all are cleared before the current one
        // is set. For example, 70 ticks slot 7 and 75 none; 100 is a multiple of ten, but the
        // limit of 90 keeps it from reaching for slot 10.
        for (QAction* item : percentItems)
            item->setChecked(false);
        // A stored percent off the 10-step grid ticks nothing.
        if (state.transparencyPercent % 10 == 0 && state.transparencyPercent <= 90)
            percentItems[state.transparencyPercent / 10]->setChecked(true);
    }
}

QAction* NoteOptionsMenu::actionFor(NoteCommand command) const {
    // The number is not checked against the array, and the result may be null for a command
    // without a row, which choose tests for.
    return items[int(command)];
}

bool NoteOptionsMenu::choose(NoteCommand command) const {
    QAction* action = actionFor(command);
    // Triggering a disabled action would silently do nothing; the test lets the caller know. The
    // answer for the reminder's removal and the defaults' reset is as fresh as the last prepare.
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    // True says that the action was triggered, not that the command succeeded.
    return true;
}

} // namespace pinwell
