#include "note/widgets/note_menu.h"

#include "notes/note_themes.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace pinwell {

namespace {

constexpr int NoPicture = -1;

QIcon PictureAt(const QList<QIcon>& pictures, int index) {
    return index >= 0 && index < pictures.size() ? pictures[index] : QIcon();
}

// The key goes after a tab, so the menu shows it in its key column but owns no
// shortcut: the note's key handler alone carries the keys out, each once.
// `existing`, when given, is placed instead of a new item.
QAction* Item(QMenu* menu, const char* name, const QString& caption, const QString& key,
              const QIcon& icon, QAction* existing = nullptr) {
    const QString text = key.isEmpty() ? caption : caption + u'\t' + key;
    QAction* action = existing ? existing : new QAction(menu);
    action->setText(text);
    menu->addAction(action);
    action->setObjectName(QString::fromLatin1(name));
    action->setIcon(icon);
    return action;
}

QAction* Separator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

// The desktop's style may make a separator two pixels high with its line on the
// first: first in a menu, as in the transparency submenu without a compositor, it
// merges with the menu's frame. Here a separator has room above and below its
// line, as in the old menus.
class RoomySeparators : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type == CT_MenuItem && item && item->menuItemType == QStyleOptionMenuItem::Separator &&
            item->text.isEmpty())
            result.setHeight(qMax(result.height(), 7));
        return result;
    }
};

QStyle* MenuStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new RoomySeparators;
        style->setParent(qApp);
    }
    return style;
}

// The old menus showed every separator, a leading one included; the
// transparency submenu's separator must stay when the items above it hide.
void KeepSeparators(QMenu* menu) {
    menu->setSeparatorsCollapsible(false);
    menu->setStyle(MenuStyle());
}

QMenu* Submenu(QMenu* parent, const char* name, const QString& caption, const QIcon& icon) {
    QMenu* submenu = parent->addMenu(icon, caption);
    submenu->setObjectName(QString::fromLatin1(name));
    submenu->menuAction()->setObjectName(QString::fromLatin1(name));
    KeepSeparators(submenu);
    return submenu;
}

} // namespace

NoteOptionsMenu::NoteOptionsMenu(const QList<QIcon>& pictures, QWidget* parent, QAction* editItem,
                                 QAction* onTopItem)
    : QMenu(parent) {
    setObjectName(QStringLiteral("PopupMenu1"));
    KeepSeparators(this);
    const auto icon = [&pictures](int index) { return PictureAt(pictures, index); };
    const QString none;

    N4 = Item(this, "N4", QStringLiteral("Редактировать записку"), QStringLiteral("Ctrl+E"),
              icon(9), editItem);
    N4->setCheckable(true);
    N26 = Item(this, "N26", QStringLiteral("Свернуть/Развернуть"), none, icon(42));
    N27 = Separator(this, "N27");
    Alwaysontop1 = Item(this, "Alwaysontop1", QStringLiteral("Поверх всех окон"),
                        QStringLiteral("Ctrl+A"), icon(28), onTopItem);
    Alwaysontop1->setCheckable(true);
    N28 = Separator(this, "N28");

    N21 = Submenu(this, "N21", QStringLiteral("Дополнительно"), icon(41));
    N23 = Item(N21, "N23",
               QStringLiteral("Сделать эти настройки \"по умолчанию\" для всех новых записок"),
               none, icon(39));
    N24 = Separator(N21, "N24");
    N25 = Item(N21, "N25", QStringLiteral("Сбросить настройки \"по умолчанию\""), none, icon(40));
    N10 = Separator(this, "N10");

    N1 = Submenu(this, "N1", QStringLiteral("Цвет"), icon(22));
    constexpr int swatch[] = {8, 4, 7, 6, 3, 5};
    QAction** themeItems[] = {&N3, &N5, &N6, &N7, &N8, &N9};
    for (int i = 0; i < 6; ++i) {
        const NoteTheme& theme = NoteThemes()[i];
        *themeItems[i] = Item(N1, theme.item, theme.caption, theme.key, icon(swatch[i]));
    }
    N11 = Separator(this, "N11");

    Position1 = Submenu(this, "Position1", QStringLiteral("Расположение"), icon(26));
    LeftTop1 = Item(Position1, "LeftTop1", QStringLiteral("Слева вверху"), QStringLiteral("Ctrl+1"),
                    icon(25));
    RightTop1 = Item(Position1, "RightTop1", QStringLiteral("Справа вверху"),
                     QStringLiteral("Ctrl+2"), icon(32));
    RightBottom1 = Item(Position1, "RightBottom1", QStringLiteral("Справа внизу"),
                        QStringLiteral("Ctrl+3"), icon(29));
    LeftBottom1 = Item(Position1, "LeftBottom1", QStringLiteral("Слева внизу"),
                       QStringLiteral("Ctrl+4"), icon(24));
    Center1 =
        Item(Position1, "Center1", QStringLiteral("В центре"), QStringLiteral("Ctrl+5"), icon(31));
    N12 = Separator(this, "N12");

    N13 = Submenu(this, "N13", QStringLiteral("Прозрачность"), icon(27));
    N01 = Item(N13, "N01", QStringLiteral("Нет"), none, icon(NoPicture));
    N15 = Separator(N13, "N15");
    QAction** percentItems[] = {&N101, &N201, &N301, &N401, &N501, &N601, &N701, &N801, &N901};
    for (int tens = 9; tens >= 1; --tens) {
        const QByteArray name = "N" + QByteArray::number(tens) + "01";
        *percentItems[tens - 1] =
            Item(N13, name.constData(), QString::number(tens * 10) + u'%', none, icon(NoPicture));
    }
    transparencyItems = {N01, N101, N201, N301, N401, N501, N601, N701, N801, N901};
    for (QAction* item : transparencyItems)
        item->setCheckable(true);
    WindowsXP20001 = Item(N13, "WindowsXP20001", QStringLiteral("Нужен композитный менеджер окон"),
                          none, icon(NoPicture));
    WindowsXP20001->setEnabled(false);
    N14 = Separator(this, "N14");

    N16 = Submenu(this, "N16", QStringLiteral("Напоминание"), icon(30));
    N19 = Submenu(N16, "N19", QStringLiteral("Быстрое напоминание"), icon(33));
    N102 = Item(N19, "N102", QStringLiteral("Через 10 минут"), none, icon(38));
    N151 = Item(N19, "N151", QStringLiteral("Через 15 минут"), none, icon(34));
    N302 = Item(N19, "N302", QStringLiteral("Через 20 минут"), none, icon(36));
    N402 = Item(N19, "N402", QStringLiteral("Через 30 минут"), none, icon(37));
    N20 = Separator(N19, "N20");
    N110 = Item(N19, "N110", QStringLiteral("Через 1 час"), none, icon(35));
    // Ctrl+R opens the set-up, but the menu shows no key for it.
    n22 = Item(N16, "n22", QStringLiteral("Настроить"), none, icon(23));
    N17 = Separator(N16, "N17");
    Del1 = Item(N16, "Del1", QStringLiteral("Удалить"), none, icon(1));
    N18 = Separator(this, "N18");

    nHide =
        Item(this, "nHide", QStringLiteral("Спрятать записку"), QStringLiteral("Ctrl+H"), icon(18));
    N2 = Item(this, "N2", QStringLiteral("Удалить записку"), QStringLiteral("Ctrl+D"), icon(1));
}

void NoteOptionsMenu::PopupMenu1Popup(const NoteMenuState& state) {
    Del1->setEnabled(state.alarmEnabled);
    N25->setEnabled(state.defaultsExist);
    for (QAction* item : transparencyItems)
        item->setVisible(state.layeredSupported);
    WindowsXP20001->setVisible(!state.layeredSupported);
    if (state.layeredSupported) {
        for (QAction* item : transparencyItems)
            item->setChecked(false);
        // A stored percent off the 10-step grid ticks nothing.
        if (state.transpValue % 10 == 0 && state.transpValue <= 90)
            transparencyItems[state.transpValue / 10]->setChecked(true);
    }
}

QAction* NoteOptionsMenu::ActionFor(NoteCommand command) const {
    switch (command) {
    case NoteCommand::LeftTop:
        return LeftTop1;
    case NoteCommand::RightTop:
        return RightTop1;
    case NoteCommand::RightBottom:
        return RightBottom1;
    case NoteCommand::LeftBottom:
        return LeftBottom1;
    case NoteCommand::Center:
        return Center1;
    case NoteCommand::AlwaysOnTop:
        return Alwaysontop1;
    case NoteCommand::DeleteNote:
        return N2;
    case NoteCommand::EditMode:
        return N4;
    case NoteCommand::HideNote:
        return nHide;
    case NoteCommand::ReminderDialog:
        return n22;
    case NoteCommand::ThemeWinter:
        return N3;
    case NoteCommand::ThemeGrass:
        return N5;
    case NoteCommand::ThemeSea:
        return N6;
    case NoteCommand::ThemeDesert:
        return N7;
    case NoteCommand::ThemeRose:
        return N8;
    case NoteCommand::ThemeLilac:
        return N9;
    case NoteCommand::OptionsMenu:
    case NoteCommand::RefuseClose:
        break;
    }
    return nullptr;
}

bool NoteOptionsMenu::Choose(NoteCommand command) const {
    QAction* action = ActionFor(command);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

} // namespace pinwell
