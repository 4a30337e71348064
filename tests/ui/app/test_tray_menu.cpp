// The tray form's menu: its items as the user reads them and their pictures, the
// autorun item following the autostart entry, the notes commands reaching every
// note, the one search window and the one About window.
#include "about/about_window.h"
#include "app/desktop_dialogs.h"
#include "app/find_note_window.h"
#include "app/notes_location.h"
#include "app/tray_form.h"
#include "drawn_pictures.h"
#include "note/note_board.h"
#include "note/note_window.h"
#include "notes/clock.h"
#include "notes/session.h"
#include "platform/autostart.h"
#include "storage/deleted_notes.h"
#include "storage/notes_store.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace pinwell;

class TrayMenuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // The notes go while the session they save to is still there.
    void cleanupTestCase() {
        form.reset();
        board->closeAll();
    }
    void itemsInOrder();
    void itemsShowTheirOwnPictures();
    void findItemOpensOneSearchWindow();
    void aboutItemShowsOneAboutWindow();
    void autorunItemFollowsTheEntry();
    void refusedAutorunWriteIsShown();
    void hideAllAndShowAll();
    void notesSubmenuListsEveryNote();
    void deletedNotesSubmenuBringsOneBack();

private:
    QTemporaryDir home;
    DesktopDialogs dialogs;
    DialogsInUse dialogsInUse{&dialogs};
    std::unique_ptr<Session> session;
    std::unique_ptr<NoteBoard> board;
    std::unique_ptr<TrayForm> form;
};

void TrayMenuTest::initTestCase() {
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(home.path() + "/xdg"));
    session = std::make_unique<Session>(userNotesFile());
    board = std::make_unique<NoteBoard>(*session);
    form = std::make_unique<TrayForm>(*board);
    QVERIFY(!session->loading());
    QVERIFY(session->notesFilePath().startsWith(home.path() + "/data/pinwell/pinwell_"));
}

void TrayMenuTest::itemsInOrder() {
    struct Row {
        const char* text;
        bool submenu;
    };
    const Row expected[] = {{"Новая записка\tCtrl+Shift+F12", false},
                            {"", false},
                            {"Записки", true},
                            {"", false},
                            {"Добавить в автозагрузку", false},
                            {"", false},
                            {"О программе", false},
                            {"Выход", false}};
    const QList<QAction*> actions = form->menu->actions();
    QCOMPARE(actions.size(), qsizetype(std::size(expected)));
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions[i]->text(), QString::fromUtf8(expected[i].text));
        QCOMPARE(actions[i]->menu() != nullptr, expected[i].submenu);
        QVERIFY2(actions[i]->shortcut().isEmpty(), "the shown shortcut must not act");
    }
    QCOMPARE(form->menu->defaultAction(), form->newNoteItem);
    QVERIFY(form->newNoteItem->font().bold());
    QMenu* notesMenu = actions[2]->menu();
    emit notesMenu->aboutToShow();
    const QList<QAction*> notes = notesMenu->actions();
    QCOMPARE(notes.size(), 6); // with no note to list yet
    QCOMPARE(notes[0]->text(), QString("Показать все записки"));
    QCOMPARE(notes[1]->text(), QString("Спрятать все записки"));
    QCOMPARE(notes[2]->text(), QString("Найти записку…"));
    QVERIFY(notes[3]->isSeparator()); // above the notes
    QVERIFY(notes[4]->isSeparator()); // below them
    QCOMPARE(notes[5]->text(), QString("Недавно удалённые"));
    QVERIFY(notes[5]->menu());
    QVERIFY(!notes[5]->isEnabled()); // none deleted yet
}

// Each item with a picture shows one of its own, a drawing rendered at the size
// asked; the tray icon is the 16-pixel drawing of the program's mark.
void TrayMenuTest::itemsShowTheirOwnPictures() {
    const QList<QAction*> items = {form->newNoteItem, form->menu->actions()[2], form->showAllItem,
                                   form->hideAllItem, form->autostartItem,      form->aboutItem,
                                   form->exitItem};
    QList<QImage> shown;
    for (const QAction* item : items) {
        const QString problem = test::drawnAtEverySize(item->icon());
        QVERIFY2(problem.isEmpty(), qPrintable(item->text() + QStringLiteral(": ") + problem));
        const QImage image = item->icon().pixmap(16, 16).toImage();
        QVERIFY2(!shown.contains(image), qPrintable(item->text()));
        shown << image;
    }
    const QImage trayIcon = form->trayIcon->icon().pixmap(16, 16).toImage();
    QCOMPARE(trayIcon.size(), QSize(16, 16));
    QVERIFY(test::drawnShare(trayIcon) > 0.5);
}

void TrayMenuTest::findItemOpensOneSearchWindow() {
    const auto searchWindows = [] {
        QList<FindNoteWindow*> found;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* search = qobject_cast<FindNoteWindow*>(window))
                found << search;
        return found;
    };
    QVERIFY(searchWindows().isEmpty());
    form->findNoteItem->trigger();
    QCOMPARE(searchWindows().size(), 1);
    FindNoteWindow* search = searchWindows().first();
    QVERIFY(search->isVisible());
    QCOMPARE(search->windowTitle(), QString("Найти записку"));
    QVERIFY(!(search->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(search->minimumSize(), search->maximumSize());

    search->hide();
    form->showFindNoteWindow(); // the way the command line comes in
    QCOMPARE(searchWindows(), QList<FindNoteWindow*>{search});
    QVERIFY(search->isVisible());
    search->hide();
}

// The tray form has an About window rather than being one: made at the first
// "О программе", shown in front, and the same window the next time.
void TrayMenuTest::aboutItemShowsOneAboutWindow() {
    QVERIFY(!form->aboutWindow());
    form->aboutItem->trigger();
    AboutWindow* about = form->aboutWindow();
    QVERIFY(about && about->isVisible());
    QVERIFY(about->isWindow());
    about->close();
    QVERIFY(!about->isVisible());
    form->aboutItem->trigger();
    QCOMPARE(form->aboutWindow(), about);
    QVERIFY(about->isVisible());
    about->hide();
}

void TrayMenuTest::autorunItemFollowsTheEntry() {
    form->prepareMenu();
    QVERIFY(!form->autostartItem->isChecked());
    QCOMPARE(form->autostartItem->text(), QString("Добавить в автозагрузку"));

    form->autostartItem->trigger(); // the tick turns on and the entry is written
    QVERIFY(QFile::exists(autostartEntryPath()));
    form->prepareMenu();
    QVERIFY(form->autostartItem->isChecked());
    QCOMPARE(form->autostartItem->text(), QString("Убрать из автозагрузки"));

    form->autostartItem->trigger();
    QVERIFY(!QFile::exists(autostartEntryPath()));

    // An entry written by hand counts as on, whatever it holds.
    QFile byHand(autostartEntryPath());
    QVERIFY(byHand.open(QIODevice::WriteOnly));
    byHand.write("anything");
    byHand.close();
    form->prepareMenu();
    QVERIFY(form->autostartItem->isChecked());
    QVERIFY(QFile::remove(autostartEntryPath()));
}

// A folder that cannot be made (here a file stands in its way, which stops root
// too) gives a message naming the entry, and the item stays unticked.
void TrayMenuTest::refusedAutorunWriteIsShown() {
    const QString autostart = home.path() + "/config/autostart";
    QVERIFY(!QFileInfo::exists(autostart) || QDir(autostart).removeRecursively());
    QFile blocker(autostart);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    form->prepareMenu();
    form->autostartItem->trigger();
    QVERIFY(!form->autostartItem->isChecked());
    QMessageBox* box = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "warningMessage" && window->isVisible())
            box = qobject_cast<QMessageBox*>(window);
    QVERIFY2(box, "no message about the refused entry");
    QVERIFY2(box->text().contains(autostartEntryPath()), qPrintable(box->text()));
    box->close();
    form->prepareMenu();
    QCOMPARE(form->autostartItem->text(), QString("Добавить в автозагрузку"));
    QVERIFY(QFile::remove(autostart));
}

void TrayMenuTest::hideAllAndShowAll() {
    form->newNoteItem->trigger();
    form->newNoteItem->trigger();
    QList<QWidget*> notes;
    board->forEachNote([&](NoteWindow* note) { notes << note; });
    QCOMPARE(notes.size(), 2);
    form->hideAllItem->trigger();
    for (QWidget* note : notes)
        QVERIFY(!note->isVisible());
    form->showAllItem->trigger();
    for (QWidget* note : notes)
        QVERIFY(note->isVisible());
}

// Each time it opens, "Записки" lists the notes there are then, by their titles,
// hidden ones marked; a chosen one comes to the front, shown and active.
void TrayMenuTest::notesSubmenuListsEveryNote() {
    QMenu* notesMenu = form->menu->actions()[2]->menu();
    const auto listed = [notesMenu] {
        emit notesMenu->aboutToShow();
        QStringList rows;
        const QList<QAction*> items = notesMenu->actions();
        for (QAction* item : items.mid(4, items.size() - 6)) // between the separators
            rows << item->text();
        return rows;
    };
    const QStringList earlier = listed(); // the notes of the tests before
    int count = 0;
    board->forEachNote([&](NoteWindow*) { ++count; });
    QCOMPARE(earlier.size(), count);

    NoteWindow* milk = board->createNote(QStringLiteral("Milk & bread\r\nsecond line"));
    NoteWindow* call = board->createNote(QStringLiteral("  Call Anna  "));
    NoteWindow* empty = board->createNote(QString());
    call->hideNote();
    const QStringList expected =
        earlier + QStringList{"Milk && bread", "Call Anna (скрыта)", "(пустая записка)"};
    QCOMPARE(listed(), expected);
    QCOMPARE(listed(), expected); // listed afresh, not added again

    milk->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), milk);
    notesMenu->actions()[4 + earlier.size() + 1]->trigger();
    QVERIFY(call->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), call);
    QVERIFY(call->captionFlashing());
    QCOMPARE(listed().value(earlier.size() + 1), QString("Call Anna"));
    QVERIFY(empty->isVisible());
}

// "Недавно удалённые" lists the notes deleted lately, newest first, by their first
// line and when they were deleted; a chosen one is a note again, in the notes file,
// and leaves the list.
void TrayMenuTest::deletedNotesSubmenuBringsOneBack() {
    const QDateTime deletedAt(QDate(2027, 1, 3), QTime(9, 5));
    const ClockSource clockBefore = useClock([deletedAt] { return deletedAt; });
    NoteRecord milk;
    milk.name = QStringLiteral("PINWELL_NOTE_3");
    milk.width = 220;
    milk.height = 120;
    milk.left = 15;
    milk.top = 40;
    milk.text = QStringLiteral("Milk & bread\r\nsecond line");
    NoteRecord call = milk;
    call.text = QStringLiteral("Call Anna");
    session->deletedNotes().add(milk, deletedAt.addSecs(-3600));
    session->deletedNotes().add(call, deletedAt);

    QMenu* notesMenu = form->menu->actions()[2]->menu();
    emit notesMenu->aboutToShow();
    QVERIFY(form->deletedMenu->menuAction()->isEnabled());
    QStringList rows;
    for (QAction* item : form->deletedMenu->actions())
        rows << item->text();
    QCOMPARE(rows,
             QStringList({"Call Anna — 03.01.2027 09:05", "Milk && bread — 03.01.2027 08:05"}));

    form->deletedMenu->actions()[1]->trigger();
    NoteWindow* back = nullptr;
    board->forEachNote([&](NoteWindow* note) {
        if (note->noteText() == milk.text)
            back = note;
    });
    QVERIFY(back && back->isVisible());
    QCOMPARE(back->place(), QRect(15, 40, 220, 120));
    QVERIFY(session->waitForNotesFile());
    const QList<NoteRecord> stored = readStoredNotes(session->notesFilePath());
    QVERIFY(std::any_of(stored.cbegin(), stored.cend(), [&](const NoteRecord& note) {
        return note.name == back->objectName() && note.text == milk.text;
    }));
    emit notesMenu->aboutToShow();
    QCOMPARE(form->deletedMenu->actions().size(), 1);
    QCOMPARE(form->deletedMenu->actions()[0]->text(), QString("Call Anna — 03.01.2027 09:05"));
    useClock(clockBefore);
}

QTEST_MAIN(TrayMenuTest)
#include "test_tray_menu.moc"
