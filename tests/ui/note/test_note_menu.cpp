// The note's options menu: its items in order with captions, shown keys and
// pictures, keys that never act through the menu, and what it shows each time
// it opens.
#include "drawn_pictures.h"
#include "note/widgets/note_menu.h"
#include "note/widgets/note_menu_pictures.h"
#include "notes/glyph.h"
#include "notes/menu_mnemonics.h"
#include "notes/note_themes.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

using namespace pinwell;

namespace {

// The action stays owned by the menu it came from, so an entry is good only while that menu lives.
// Callers here keep the menu and its entries in the same scope.
struct Entry {
    QString path; // "6.1": the item's place, as the menu table numbers it
    QAction* action;
};

// Walks the menu depth first, so an item that opens a submenu comes right before that submenu's
// items. The result is one flat list in the order a reader meets the entries, with separators
// included.
void flatten(const QMenu* menu, const QString& prefix, QList<Entry>& entries) {
    int number = 0;
    for (QAction* action : menu->actions()) {
        // Counting starts at 1 and separators take a number too. In the transparency menu the line
        // after "Нет" is 12.2, which makes the 90% item 12.3.
        const QString path = prefix + QString::number(++number);
        entries << Entry{path, action};
        // The parent's path plus a dot becomes the prefix of the next level: "14" gives "14.1",
        // and that in turn gives "14.1.1" for the first quick reminder.
        if (const QMenu* sub = action->menu<QMenu*>())
            flatten(sub, path + u'.', entries);
    }
}

// Starts with an empty prefix, so top-level entries are numbered plainly as "1", "2" and so on.
QList<Entry> flatten(const QMenu& menu) {
    QList<Entry> entries;
    flatten(&menu, QString(), entries);
    return entries;
}

// Drops the paths but keeps the depth-first order, which keysAreTextOnly relies on for its
// expected list. Separators and the actions that open submenus are in it as well.
QList<QAction*> allActions(const QMenu& menu) {
    QList<QAction*> actions;
    for (const Entry& entry : flatten(menu))
        actions << entry.action;
    return actions;
}

using P = MenuPicture;

// Goes through QImage because images compare by their pixels and let a test read a single one; the
// pixmap offers neither directly.
QImage imageOf(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

} // namespace

// Each test builds its own menu on the stack, so ticks, enabled states and visibility set by one
// test can't reach another. A slot ending in _data fills the rows, and Qt Test then runs its
// partner once for each of them.
class NoteMenuTest : public QObject {
    Q_OBJECT
private slots:
    void itemsInOrder_data();
    void itemsInOrder();
    void accessLettersDoNotClash();
    void keysAreTextOnly();
    void keysDoNotActThroughTheMenu();
    void accessLetterChoosesItsItem_data();
    void accessLetterChoosesItsItem();
    void picturesAreDistinct();
    void picturesAreDrawnAtEverySize();
    void disabledPicturesAreGreyed();
    void popupShowsTheNoteState_data();
    void popupShowsTheNoteState();
    void popupReplacesAnEarlierTick();
    void keyCommandsChooseTheirItems_data();
    void keyCommandsChooseTheirItems();
    void choosingADisabledItemDoesNothing();
    void swatchesShowTheirThemes_data();
    void swatchesShowTheirThemes();
    void systemColorsFollowThePalette();
    void glyphIconShowsOnlyTheFrames();

private:
    // Made once and handed to each menu. Copies of a QIcon keep their cache key, so itemsInOrder
    // can tell that an item carries this very icon and not a lookalike. The list needs a running
    // application, which QTEST_MAIN creates before the test object.
    QList<QIcon> pictures = noteMenuPictures();
};

// One row for each entry of the whole menu. The path serves as row name and as lookup key, so
// inserting an item means renumbering the rows after it on the same level and the paths below
// them.
void NoteMenuTest::itemsInOrder_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text"); // "-" for a separator
    QTest::addColumn<int>("picture");  // -1 for none
    QTest::addColumn<bool>("checkable");
    const auto row = [](const char* path, const char* name, const QString& text, int picture,
                        bool checkable = false) {
        // Captions are written without access letters, which have tests of their own; a tab parts
        // the caption from the key shown beside it.
        QTest::newRow(path) << QString::fromLatin1(path) << QString::fromLatin1(name) << text
                            << picture << checkable;
    };
    row("1", "editModeItem", "Редактировать записку\tCtrl+E", int(P::Edit), true);
    row("2", "collapseItem", "Свернуть/Развернуть", int(P::Collapse));
    // Separators carry object names like other items, since popupShowsTheNoteState looks one of
    // them up by name.
    row("3", "separatorAboveOnTop", "-", -1);
    row("4", "alwaysOnTopItem", "Поверх всех окон\tCtrl+A", int(P::OnTop), true);
    row("5", "separatorAboveMore", "-", -1);
    row("6", "moreMenu", "Дополнительно", int(P::More));
    row("6.1", "saveDefaultsItem", "Сделать эти настройки \"по умолчанию\" для всех новых записок",
        int(P::MakeDefault));
    row("6.2", "separatorAboveResetDefaults", "-", -1);
    row("6.3", "resetDefaultsItem", "Сбросить настройки \"по умолчанию\"", int(P::ResetDefault));
    row("7", "separatorAboveThemes", "-", -1);
    row("8", "themeMenu", "Цвет", int(P::Colour));
    row("8.1", "themeWinterItem", "Зима\tCtrl+F1", int(P::SwatchWinter));
    row("8.2", "themeGrassItem", "Трава\tCtrl+F2", int(P::SwatchGrass));
    row("8.3", "themeSeaItem", "Море\tCtrl+F3", int(P::SwatchSea));
    row("8.4", "themeDesertItem", "Пустыня\tCtrl+F4", int(P::SwatchDesert));
    row("8.5", "themeRoseItem", "Роза\tCtrl+F5", int(P::SwatchRose));
    row("8.6", "themeLilacItem", "Сирень\tCtrl+F6", int(P::SwatchLilac));
    row("8.7", "themeNightItem", "Ночь", int(P::SwatchNight));
    row("8.8", "separatorAboveOwnColors", "-", -1);
    row("8.9", "ownColorsItem", "Другой…", int(P::OwnColors));
    row("9", "separatorAbovePosition", "-", -1);
    row("10", "positionMenu", "Расположение", int(P::Position));
    row("10.1", "moveToTopLeftItem", "Слева вверху\tCtrl+1", int(P::LeftTop));
    row("10.2", "moveToTopRightItem", "Справа вверху\tCtrl+2", int(P::RightTop));
    row("10.3", "moveToBottomRightItem", "Справа внизу\tCtrl+3", int(P::RightBottom));
    row("10.4", "moveToBottomLeftItem", "Слева внизу\tCtrl+4", int(P::LeftBottom));
    row("10.5", "moveToCenterItem", "В центре\tCtrl+5", int(P::Center));
    row("11", "separatorAboveTransparency", "-", -1);
    row("12", "transparencyMenu", "Прозрачность", int(P::Transparency));
    row("12.1", "transparencyNoneItem", "Нет", -1, true);
    row("12.2", "separatorAbovePercents", "-", -1);
    row("12.3", "transparency90Item", "90%", -1, true);
    row("12.4", "transparency80Item", "80%", -1, true);
    row("12.5", "transparency70Item", "70%", -1, true);
    row("12.6", "transparency60Item", "60%", -1, true);
    row("12.7", "transparency50Item", "50%", -1, true);
    row("12.8", "transparency40Item", "40%", -1, true);
    row("12.9", "transparency30Item", "30%", -1, true);
    row("12.10", "transparency20Item", "20%", -1, true);
    row("12.11", "transparency10Item", "10%", -1, true);
    // The notice and the percent items are all expected visible here, because no prepare() has yet
    // chosen between them.
    row("12.12", "compositorNoticeItem", "Нужен композитный менеджер окон", -1);
    row("13", "separatorAboveReminder", "-", -1);
    row("14", "reminderMenu", "Напоминание", int(P::Reminder));
    row("14.1", "quickReminderMenu", "Быстрое напоминание", int(P::QuickReminder));
    row("14.1.1", "remindIn10MinutesItem", "Через 10 минут", int(P::Minutes10));
    row("14.1.2", "remindIn15MinutesItem", "Через 15 минут", int(P::Minutes15));
    row("14.1.3", "remindIn20MinutesItem", "Через 20 минут", int(P::Minutes20));
    row("14.1.4", "remindIn30MinutesItem", "Через 30 минут", int(P::Minutes30));
    row("14.1.5", "separatorAboveRemindIn1Hour", "-", -1);
    row("14.1.6", "remindIn1HourItem", "Через 1 час", int(P::Hour));
    row("14.2", "setUpReminderItem", "Настроить", int(P::ReminderSetUp));
    row("14.3", "separatorAboveRemoveReminder", "-", -1);
    // The same picture serves here and at "17", so pictures have to differ by number, not from
    // item to item.
    row("14.4", "removeReminderItem", "Удалить", int(P::Delete));
    row("15", "separatorAboveHideNote", "-", -1);
    row("16", "hideNoteItem", "Спрятать записку\tCtrl+H", int(P::Hide));
    row("17", "deleteNoteItem", "Удалить записку\tCtrl+D", int(P::Delete));
}

void NoteMenuTest::itemsInOrder() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, picture);
    QFETCH(bool, checkable);
    NoteOptionsMenu menu(pictures);
    // The size check below keeps the table complete: 17 entries at the top, then 3, 9, 5, 12 and 4
    // in the submenus and 6 in the quick reminders make 56. Without it, a new item with no row
    // would go unnoticed unless it shifted others.
    const QList<Entry> entries = flatten(menu);
    // The table above lists every entry once, in menu order.
    QCOMPARE(entries.size(), 56);
    // A path missing from the menu fails at the check below, before the end iterator could be
    // dereferenced.
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry& e) { return e.path == path; });
    QVERIFY(found != entries.end());
    QAction* action = found->action;
    QCOMPARE(action->objectName(), name);
    if (text == u'-') {
        QVERIFY(action->isSeparator());
    } else {
        QVERIFY(!action->isSeparator());
        // The access letter's mark is taken out before comparing, while the tab and the key text
        // after it stay in.
        QCOMPARE(withoutMnemonic(action->text()), text);
    }
    // The picture number is an index into the shared list, so the order of MenuPicture and of
    // noteMenuPictures() must agree.
    if (picture < 0)
        QVERIFY(action->icon().isNull());
    else
        QCOMPARE(action->icon().cacheKey(), pictures[picture].cacheKey());
    QCOMPARE(action->isCheckable(), checkable);
    QVERIFY(action->isVisible());
    // In a fresh menu the notice is the one entry that can't be chosen; the separators count as
    // enabled too.
    QCOMPARE(action->isEnabled(), name != u"compositorNoticeItem");
}

// Within each level of the menu every item Qt finds an access letter in has one no
// other item of the level shares, so a letter always chooses one item.
void NoteMenuTest::accessLettersDoNotClash() {
    NoteOptionsMenu menu(pictures);
    // Serves as a queue: the loop appends each submenu it meets and reaches it in a later round,
    // so nesting of any depth is covered.
    QList<const QMenu*> levels{&menu};
    // Goes by index and asks for the size each round, because appending inside the loop may move
    // the list's storage and would break iterators.
    for (qsizetype level = 0; level < levels.size(); ++level) {
        // Starts empty for each level, as a letter may be used again elsewhere: "З" hides the note
        // in the main menu and picks "Зима" in the colour menu.
        QHash<QKeySequence, QString> owners;
        for (QAction* action : levels[level]->actions()) {
            // A separator has no caption, and the notice is disabled and can't be chosen, so
            // neither needs a letter.
            if (action->isSeparator() || action->objectName() == u"compositorNoticeItem")
                continue;
            if (const QMenu* sub = action->menu<QMenu*>())
                levels << sub;
            // Gives Alt plus the letter marked by an ampersand in the caption, or an empty
            // sequence when Qt finds no mark. The empty case has to fail first, or two items
            // without letters would be reported as sharing one.
            const QKeySequence letter = QKeySequence::mnemonic(action->text());
            QVERIFY2(!letter.isEmpty(), qPrintable(action->objectName() + " has no letter"));
            QVERIFY2(!owners.contains(letter),
                     qPrintable(action->objectName() + " shares " + letter.toString() + " with " +
                                owners.value(letter)));
            owners.insert(letter, action->objectName());
        }
    }
    // Guards against an empty success: if submenus stopped being found, the loop above would pass
    // after looking at the top level alone.
    QCOMPARE(levels.size(), 7); // the menu and its six submenus
}

// A key is shown by putting it after a tab in the caption, which QMenu draws in its shortcut
// column. Registering it as a real shortcut would look the same but would make Qt act on it.
void NoteMenuTest::keysAreTextOnly() {
    NoteOptionsMenu menu(pictures);
    QStringList shownKeys;
    for (QAction* action : allActions(menu)) {
        QVERIFY2(action->shortcuts().isEmpty(), qPrintable(action->objectName()));
        // indexOf gives -1 when there is no tab. Otherwise the key starts one character after it,
        // so "Поверх всех окон\tCtrl+A" yields "Ctrl+A".
        const qsizetype tab = action->text().indexOf(u'\t');
        if (tab >= 0)
            shownKeys << action->objectName() + u' ' + action->text().mid(tab + 1);
    }
    QCOMPARE(
        shownKeys,
        QStringList({"editModeItem Ctrl+E", "alwaysOnTopItem Ctrl+A", "themeWinterItem Ctrl+F1",
                     "themeGrassItem Ctrl+F2", "themeSeaItem Ctrl+F3", "themeDesertItem Ctrl+F4",
                     "themeRoseItem Ctrl+F5", "themeLilacItem Ctrl+F6", "moveToTopLeftItem Ctrl+1",
                     "moveToTopRightItem Ctrl+2", "moveToBottomRightItem Ctrl+3",
                     "moveToBottomLeftItem Ctrl+4", "moveToCenterItem Ctrl+5",
                     "hideNoteItem Ctrl+H", "deleteNoteItem Ctrl+D"}));
}

// The note's own key handler runs each key once; neither the window holding
// the menu nor the open menu may run it a second time.
void NoteMenuTest::keysDoNotActThroughTheMenu() {
    // Declared before the menu that has it as parent, so the menu is destroyed first and takes
    // itself off the parent's list. The other way round the parent would try to delete an object
    // on the stack.
    QWidget note;
    NoteOptionsMenu menu(pictures, &note);
    // Adding the actions to the window is what would make any shortcut of theirs active there, so
    // the test covers the case where a key could act twice.
    note.addActions(menu.actions());
    note.show();
    QVERIFY(QTest::qWaitForWindowExposed(&note));
    // The spies sit behind pointers because a QSignalSpy can be neither copied nor moved, while a
    // growing vector has to move its elements.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
    for (QAction* action : allActions(menu))
        spies.emplace_back(action->objectName(),
                           std::make_unique<QSignalSpy>(action, &QAction::triggered));

    // These four keys are shown beside the edit, delete, desert theme and top left items, so a
    // shortcut on any of those would trip its spy.
    QTest::keyClick(&note, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(&note, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(&note, Qt::Key_F4, Qt::ControlModifier);
    QTest::keyClick(&note, Qt::Key_1, Qt::ControlModifier);

    // popup() returns at once, whereas exec() would run its own loop and hold the test here until
    // the menu closed.
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(&menu, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(&menu, Qt::Key_S); // a letter no item has
    menu.hide();

    for (const auto& [name, spy] : spies)
        QVERIFY2(spy->isEmpty(), qPrintable(name));
}

// In the open menu an item's access letter chooses it, in a submenu too.
void NoteMenuTest::accessLetterChoosesItsItem_data() {
    // The letters form a path: each one is sent to the menu that the one before it opened. "Ц"
    // opens the colours and "О" the transparency, and the last letter picks the item.
    QTest::addColumn<QStringList>("letters");
    QTest::addColumn<QString>("item");
    QTest::newRow("Р") << QStringList{"р"} << "editModeItem";
    QTest::newRow("С") << QStringList{"с"} << "collapseItem";
    QTest::newRow("П") << QStringList{"п"} << "alwaysOnTopItem";
    QTest::newRow("З") << QStringList{"з"} << "hideNoteItem";
    QTest::newRow("У") << QStringList{"у"} << "deleteNoteItem";
    QTest::newRow("Ц, then З") << QStringList{"ц", "з"} << "themeWinterItem";
    QTest::newRow("Ц, then Н") << QStringList{"ц", "н"} << "themeNightItem";
    QTest::newRow("Ц, then Д") << QStringList{"ц", "д"} << "ownColorsItem";
    QTest::newRow("О, then 9") << QStringList{"о", "9"} << "transparency90Item";
}

void NoteMenuTest::accessLetterChoosesItsItem() {
    QFETCH(QStringList, letters);
    QFETCH(QString, item);
    QWidget note;
    NoteOptionsMenu menu(pictures, &note);
    // The third value says that transparency can be shown. Without it the percent items would be
    // hidden and the row ending in "9" would have nothing to choose.
    menu.prepare({false, false, true, 0});
    // Listens to the main menu, so the rows with two letters also show that a choice made in a
    // submenu is reported there.
    QSignalSpy chosen(&menu, &NoteOptionsMenu::commandChosen);
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QMenu* open = &menu;
    for (const QString& letter : letters) {
        // The letter travels as the event's text with an unknown key code, so the match rests on
        // the character typed and not on a key position.
        QTest::sendKeyEvent(QTest::Click, open, Qt::Key_unknown, letter, Qt::NoModifier);
        // A submenu that has just opened is the active popup and receives the next letter. After
        // the final letter the menus are closed, the lookup gives null, and the target stays as it
        // was.
        if (auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget()); sub && sub != open)
            open = sub;
    }
    // The search by name goes through the submenus as well, so one call serves both kinds of row.
    const QAction* expected = menu.findChild<QAction*>(item);
    QVERIFY(expected);
    // Exactly one report is expected: none means the letter was ignored, two that the choice was
    // passed on twice. The command is then turned back into an action, which ties it to the item
    // named in the row.
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(menu.actionFor(chosen[0][0].value<NoteCommand>()), expected);
    menu.hide();
}

void NoteMenuTest::picturesAreDistinct() {
    QCOMPARE(pictures.size(), NoteMenuPictureCount);
    for (const QIcon& picture : pictures)
        QVERIFY(!picture.isNull());
    QList<int> used; // every picture a menu item shows
    // Pictures numbered below Delete stay out of the comparisons. PlainSheet has to be one of
    // them, or it would be compared with itself and fail.
    for (int picture = int(MenuPicture::Delete); picture < NoteMenuPictureCount; ++picture)
        used << picture;
    for (int i = 0; i < used.size(); ++i) {
        const QImage image = imageOf(pictures[used[i]]);
        // A picture equal to the plain sheet would mean that its own drawing doesn't show at this
        // size.
        QVERIFY2(image != imageOf(pictures[int(MenuPicture::PlainSheet)]),
                 qPrintable(QString::number(used[i])));
        // Starting after i compares each pair once and no picture with itself; three pictures
        // would give the pairs 0-1, 0-2 and 1-2.
        for (int j = i + 1; j < used.size(); ++j)
            QVERIFY2(image != imageOf(pictures[used[j]]),
                     qPrintable(QStringLiteral("%1 = %2").arg(used[i]).arg(used[j])));
    }
}

// Each picture is a drawing rendered at the size the menu asks for: at twice the size
// on a screen of twice the density, not a 16-pixel bitmap blown up.
void NoteMenuTest::picturesAreDrawnAtEverySize() {
    for (int picture = 0; picture < NoteMenuPictureCount; ++picture) {
        // The helper returns an empty string when all is well and otherwise a description, which
        // goes into the failure message beside the picture's number.
        const QString problem = test::drawnAtEverySize(pictures[picture]);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(picture).arg(problem)));
    }
}

// A disabled item (the reset of defaults when there are none) shows its picture
// greyed, as the style greys any picture.
void NoteMenuTest::disabledPicturesAreGreyed() {
    for (int picture = 0; picture < NoteMenuPictureCount; ++picture) {
        const QImage normal = pictures[picture].pixmap(16, 16, QIcon::Normal).toImage();
        const QImage disabled = pictures[picture].pixmap(16, 16, QIcon::Disabled).toImage();
        QCOMPARE(disabled.size(), normal.size());
        QVERIFY2(disabled != normal, qPrintable(QString::number(picture)));
        // A blank image would also differ from the normal one, so at least some of the drawing
        // must remain: more than a twentieth of the image.
        QVERIFY2(test::drawnShare(disabled) > 0.05, qPrintable(QString::number(picture)));
    }
}

void NoteMenuTest::popupShowsTheNoteState_data() {
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<bool>("defaults");
    QTest::addColumn<bool>("layered");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("ticked"); // the percent whose item is ticked, -1 for none
    QTest::newRow("armed, defaults, layered, 50") << true << true << true << 50 << 50;
    QTest::newRow("unarmed, no defaults, layered, 0") << false << false << true << 0 << 0;
    QTest::newRow("armed, no defaults, layered, 90") << true << false << true << 90 << 90;
    // The items stand for 0, 10, 20 up to 90, so neither 15 nor 100 has one. No neighbour may be
    // ticked in its place.
    QTest::newRow("off-grid 15 ticks nothing") << false << true << true << 15 << -1;
    QTest::newRow("100 ticks nothing") << false << true << true << 100 << -1;
    QTest::newRow("not layered, 50") << false << true << false << 50 << -1;
    QTest::newRow("not layered, armed, 0") << true << false << false << 0 << -1;
}

void NoteMenuTest::popupShowsTheNoteState() {
    QFETCH(bool, alarm);
    QFETCH(bool, defaults);
    QFETCH(bool, layered);
    QFETCH(int, percent);
    QFETCH(int, ticked);
    NoteOptionsMenu menu(pictures);
    // Ticked before prepare() so that the check further down can tell whether prepare() leaves
    // this item alone; an unticked item would look the same either way.
    menu.actionFor(NoteCommand::EditMode)->setChecked(true);
    // The cast is needed because braces don't allow an int variable to be narrowed to a smaller
    // type.
    menu.prepare({alarm, defaults, layered, quint8(percent)});

    QCOMPARE(menu.actionFor(NoteCommand::RemoveReminder)->isEnabled(), alarm);
    QCOMPARE(menu.actionFor(NoteCommand::ResetDefaults)->isEnabled(), defaults);
    // The array runs from 0 to 90 percent, unlike the menu, which lists 90 first. Item 5 therefore
    // stands for 50, and at 50 percent it's the one with tens * 10 == ticked.
    const std::array<QAction*, 10>& items = menu.transparencyItems();
    for (int tens = 0; tens < 10; ++tens) {
        QCOMPARE(items[tens]->isVisible(), layered);
        if (layered)
            QCOMPARE(items[tens]->isChecked(), tens * 10 == ticked);
    }
    // The notice and the percent items take turns: with layering the ten items show, without it
    // the notice does. The separator above them stays in both cases.
    QCOMPARE(menu.compositorNotice()->isVisible(), !layered);
    QVERIFY(!menu.compositorNotice()->isEnabled());
    QVERIFY(menu.findChild<QAction*>("separatorAbovePercents")->isVisible());
    // Everything else stays as the note's own handlers left it.
    QVERIFY(menu.actionFor(NoteCommand::EditMode)->isChecked());
    QVERIFY(!menu.actionFor(NoteCommand::AlwaysOnTop)->isChecked());
    QVERIFY(menu.actionFor(NoteCommand::SaveDefaults)->isEnabled() &&
            menu.actionFor(NoteCommand::SetUpReminder)->isEnabled() &&
            menu.actionFor(NoteCommand::DeleteNote)->isEnabled());

    // The open menu shows the separator and just the items for this state.
    QMenu* transparencyMenu = menu.findChild<QMenu*>("transparencyMenu");
    // Opened on its own, because the menu must be laid out before it can say where its items lie.
    transparencyMenu->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(transparencyMenu));
    // A hidden action gets no place in the layout, so its rectangle is invalid. This checks what
    // is drawn, where isVisible() above checks only the action's flag.
    QCOMPARE(transparencyMenu->actionGeometry(menu.actionFor(NoteCommand::Transparency0)).isValid(),
             layered);
    QCOMPARE(transparencyMenu->actionGeometry(menu.compositorNotice()).isValid(), !layered);
    // The separator has room for its line: first in the menu without a compositor,
    // a line on its top pixel row would merge with the menu's frame.
    const QRect separator =
        transparencyMenu->actionGeometry(menu.findChild<QAction*>("separatorAbovePercents"));
    QVERIFY2(separator.height() >= 5, qPrintable(QString::number(separator.height())));
    QAction* below =
        layered ? menu.actionFor(NoteCommand::Transparency90) : menu.compositorNotice();
    // bottom() is the last row inside the rectangle: a separator with top 20 and height 5 ends at
    // row 24, so an item starting at 25 passes and one at 24 overlaps.
    QVERIFY(transparencyMenu->actionGeometry(below).top() > separator.bottom());
    transparencyMenu->hide();
}

void NoteMenuTest::popupReplacesAnEarlierTick() {
    NoteOptionsMenu menu(pictures);
    menu.prepare({false, false, true, 50});
    QVERIFY(menu.actionFor(NoteCommand::Transparency50)->isChecked());
    menu.actionFor(NoteCommand::Transparency20)->trigger(); // the item's own click ticks it too
    menu.prepare({false, false, true, 20});
    QVERIFY(menu.actionFor(NoteCommand::Transparency20)->isChecked());
    QVERIFY(!menu.actionFor(NoteCommand::Transparency50)->isChecked());
    // A value between the steps must also clear the tick that the previous call set, not just
    // decline to add one.
    menu.prepare({false, false, true, 15});
    for (QAction* item : menu.transparencyItems())
        QVERIFY(!item->isChecked());
}

void NoteMenuTest::keyCommandsChooseTheirItems_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("item");
    using C = NoteCommand;
    // The command goes into the table as a number and is cast back in the test.
    const auto row = [](C command, const char* item) {
        QTest::newRow(item) << int(command) << QString::fromLatin1(item);
    };
    row(C::LeftTop, "moveToTopLeftItem");
    row(C::RightTop, "moveToTopRightItem");
    row(C::RightBottom, "moveToBottomRightItem");
    row(C::LeftBottom, "moveToBottomLeftItem");
    row(C::Center, "moveToCenterItem");
    row(C::AlwaysOnTop, "alwaysOnTopItem");
    row(C::DeleteNote, "deleteNoteItem");
    row(C::EditMode, "editModeItem");
    row(C::HideNote, "hideNoteItem");
    row(C::SetUpReminder, "setUpReminderItem");
    row(C::ThemeWinter, "themeWinterItem");
    row(C::ThemeGrass, "themeGrassItem");
    row(C::ThemeSea, "themeSeaItem");
    row(C::ThemeDesert, "themeDesertItem");
    row(C::ThemeRose, "themeRoseItem");
    row(C::ThemeLilac, "themeLilacItem");
    row(C::ThemeNight, "themeNightItem");
    row(C::ChooseColors, "ownColorsItem");
    // An empty item name marks commands that exist for keys or window events but have no entry in
    // the menu.
    row(C::OptionsMenu, "");
    row(C::OptionsMenuAtCaption, "");
    row(C::RefuseClose, "");
}

void NoteMenuTest::keyCommandsChooseTheirItems() {
    QFETCH(int, command);
    QFETCH(QString, item);
    NoteOptionsMenu menu(pictures);
    QAction* action = menu.actionFor(NoteCommand(command));
    // For such a command the lookup gives null and choose() returns false, which tells the caller
    // that nothing was run.
    if (item.isEmpty()) {
        QVERIFY(!action);
        QVERIFY(!menu.choose(NoteCommand(command)));
        return;
    }
    QVERIFY(action);
    QCOMPARE(action->objectName(), item);
    QSignalSpy chosen(action, &QAction::triggered);
    // Read before choosing, since choosing flips it. Items that don't tick report unchecked before
    // and after, hence the plain false in the last check.
    const bool tickBefore = action->isChecked();
    QVERIFY(menu.choose(NoteCommand(command)));
    QCOMPARE(chosen.size(), 1);
    // A ticking item is inverted before its handler runs, as a menu click does.
    QCOMPARE(action->isChecked(), action->isCheckable() ? !tickBefore : false);
}

// Tries both ways in: choose() has to report failure, and QAction's own trigger() does nothing for
// a disabled action. One spy covers both.
void NoteMenuTest::choosingADisabledItemDoesNothing() {
    NoteOptionsMenu menu(pictures);
    menu.actionFor(NoteCommand::DeleteNote)->setEnabled(false);
    QSignalSpy chosen(menu.actionFor(NoteCommand::DeleteNote), &QAction::triggered);
    QVERIFY(!menu.choose(NoteCommand::DeleteNote));
    menu.actionFor(NoteCommand::DeleteNote)->trigger();
    QCOMPARE(chosen.size(), 0);
}

void NoteMenuTest::swatchesShowTheirThemes_data() {
    // The theme column is an index into noteThemes(), so the rows fix the order of that list as
    // well as the pictures.
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("picture");
    QTest::newRow("winter") << 0 << int(P::SwatchWinter);
    QTest::newRow("grass") << 1 << int(P::SwatchGrass);
    QTest::newRow("sea") << 2 << int(P::SwatchSea);
    QTest::newRow("desert") << 3 << int(P::SwatchDesert);
    QTest::newRow("rose") << 4 << int(P::SwatchRose);
    QTest::newRow("lilac") << 5 << int(P::SwatchLilac);
    QTest::newRow("night") << 6 << int(P::SwatchNight);
}

// Each theme's swatch shows its caption strip, body and text colours.
void NoteMenuTest::swatchesShowTheirThemes() {
    QFETCH(int, theme);
    QFETCH(int, picture);
    const NoteTheme& colors = noteThemes()[theme];
    // The three points below are tied to the drawing at 16 by 16: (4, 3) lies in the caption
    // strip, (12, 12) in the body and (1, 8) on the text colour. A change to the swatch's shape
    // means choosing them anew.
    const QImage swatch = imageOf(pictures[picture]);
    QCOMPARE(QColor(swatch.pixel(4, 3)), colorFromTColor(colors.captionColor));
    QCOMPARE(QColor(swatch.pixel(12, 12)), colorFromTColor(colors.bodyColor));
    QCOMPARE(QColor(swatch.pixel(1, 8)), colorFromTColor(colors.textColor));
}

// The loader's defaults for a missing colour are the system colours 2 and 8.
void NoteMenuTest::systemColorsFollowThePalette() {
    // The top bit marks a system colour and the low part is its number, so 0x80000002 asks for
    // colour 2. These follow the palette, while the last line checks that an ordinary colour
    // survives the way to QColor and back.
    const QPalette palette = QGuiApplication::palette();
    QCOMPARE(colorFromTColor(qint32(0x80000002u)), palette.color(QPalette::Highlight));
    QCOMPARE(colorFromTColor(qint32(0x80000008u)), palette.color(QPalette::Text));
    QCOMPARE(tColorFromColor(colorFromTColor(16711935)), 16711935);
}

void NoteMenuTest::glyphIconShowsOnlyTheFrames() {
    const QIcon icon = glyphIcon(recolorGlyph(optionsGlyph(), QColor(0x00, 0x00, 0x59)));
    const QImage shown = imageOf(icon);
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(shown.pixel(2, 4)), 0);
    // qRgb() sets full opacity, so this one comparison checks both that the frame took the new
    // colour and that it is solid, next to two points that must be clear.
    QCOMPARE(shown.pixel(1, 1), qRgb(0x00, 0x00, 0x59));
}

QTEST_MAIN(NoteMenuTest)
#include "test_note_menu.moc"
