#include "app/tray_form.h"

#include "about/about_window.h"
#include "about/exe_version.h"
#include "app/deleted_notes_listing.h"
#include "app/find_note_window.h"
#include "app/tray_pictures.h"
#include "files/standard_streams.h"
#include "note/note_board.h"
#include "note/note_window.h"
#include "notes/clock.h"
#include "notes/note_save_run.h"
#include "notes/session.h"
#include "notes/user_dialogs.h"
#include "platform/autostart.h"
#include "platform/desktop_notification.h"
#include "platform/global_hotkey.h"
#include "platform/modal_click_watch.h"
#include "platform/portal_shortcut.h"
#include "platform/tray_kind.h"
#include "storage/deleted_notes.h"

#include <QAction>
#include <QApplication>
#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

namespace pinwell {

Q_LOGGING_CATEGORY(lcHotkey, "pinwell.hotkey", QtWarningMsg)
Q_LOGGING_CATEGORY(lcNotice, "pinwell.notice", QtWarningMsg)

TrayForm::TrayForm(NoteBoard& board) : board(board) {
    hotkey = new GlobalHotkey(this);
    // Queued: the handler reads the clipboard, which needs the X event loop that is
    // busy delivering the key press right now.
    connect(hotkey, &GlobalHotkey::activated, this, &TrayForm::hotkeyPressed, Qt::QueuedConnection);
    hotkey->registerHotkey();
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        askPortalForHotkey();

    buildTrayMenu();

    board.loadNotes();
    board.session().setLoading(false);
    board.watchForStrandedNotes();
    board.watchNotesFile();
}

void TrayForm::announceStart(bool firstStart) {
    const bool trayShowsIcon = QSystemTrayIcon::isSystemTrayAvailable();
    if (!firstStart && trayShowsIcon)
        return;
    const QString body =
        trayShowsIcon ? QStringLiteral("Новая записка: Ctrl+Shift+F12 или двойной щелчок по значку "
                                       "Pinwell в трее; там же, в меню значка, все команды.")
                      : QStringLiteral("Трея нет, поэтому значка не видно. Новая записка: "
                                       "Ctrl+Shift+F12 или команда pinwell --new-note.");
    startNotice = new DesktopNotification(this);
    connect(startNotice, &DesktopNotification::actionInvoked, this, [this](const QString& key) {
        if (key != QLatin1String("new-note"))
            return;
        startNotice->close(); // said and done
        newNote();
    });
    // Without a notification service the line on standard error about the missing
    // tray is all there is; a first start with a tray still shows the icon.
    connect(startNotice, &DesktopNotification::unavailable, this, [](const QString& reason) {
        qCInfo(lcNotice, "no start notice: %s", qUtf8Printable(reason));
    });
    startNotice->show(QStringLiteral("Pinwell работает"), body,
                      {{QStringLiteral("new-note"), QStringLiteral("Новая записка")}});
}

void TrayForm::askPortalForHotkey() {
    auto* portal = new PortalShortcut(this);
    connect(portal, &PortalShortcut::activated, this, &TrayForm::hotkeyPressed,
            Qt::QueuedConnection);
    // The portal now hears the key everywhere; the X grab would hear it a second
    // time while an X window has the focus.
    connect(portal, &PortalShortcut::bound, hotkey, &GlobalHotkey::unregisterHotkey);
    connect(portal, &PortalShortcut::unavailable, this, [](const QString& reason) {
        printWarning(QStringLiteral("%1; Ctrl+Shift+F12 works only while an X11 window has "
                                    "the focus")
                         .arg(reason));
    });
    portal->request();
}

TrayForm::~TrayForm() {
    if (hotkey)
        hotkey->unregisterHotkey();
    delete menu;
}

void TrayForm::buildTrayMenu() {
    const QList<QIcon> pictures = trayMenuPictures();
    menu = new QMenu;
    // The shortcut is shown only: the key works through the global grab, and a menu
    // shortcut would act a second time while the menu is open.
    newNoteItem = menu->addAction(pictures[int(TrayPicture::NewNote)],
                                  QStringLiteral("Новая записка\tCtrl+Shift+F12"));
    QFont bold = newNoteItem->font();
    bold.setBold(true);
    newNoteItem->setFont(bold);
    menu->setDefaultAction(newNoteItem);
    connect(newNoteItem, &QAction::triggered, this, &TrayForm::newNote);

    menu->addSeparator();
    notesMenu = menu->addMenu(pictures[int(TrayPicture::Notes)], QStringLiteral("Записки"));
    showAllItem = notesMenu->addAction(pictures[int(TrayPicture::ShowAll)],
                                       QStringLiteral("Показать все записки"));
    connect(showAllItem, &QAction::triggered, this, &TrayForm::showAllNotes);
    hideAllItem = notesMenu->addAction(pictures[int(TrayPicture::HideAll)],
                                       QStringLiteral("Спрятать все записки"));
    connect(hideAllItem, &QAction::triggered, this, &TrayForm::hideAllNotes);
    findNoteItem = notesMenu->addAction(QStringLiteral("Найти записку…"));
    connect(findNoteItem, &QAction::triggered, this, &TrayForm::showFindNoteWindow);
    notesMenu->addSeparator();
    // The notes are listed between the two separators.
    deletedSeparator = notesMenu->addSeparator();
    deletedMenu = notesMenu->addMenu(QStringLiteral("Недавно удалённые"));
    deletedMenu->setObjectName(QStringLiteral("deletedNotesMenu"));
    connect(notesMenu, &QMenu::aboutToShow, this, &TrayForm::listNotes);
    connect(notesMenu, &QMenu::aboutToShow, this, &TrayForm::listDeletedNotes);

    menu->addSeparator();
    autostartItem = menu->addAction(pictures[int(TrayPicture::Autostart)],
                                    QStringLiteral("Добавить в автозагрузку"));
    autostartItem->setCheckable(true);
    connect(autostartItem, &QAction::triggered, this, &TrayForm::toggleAutostart);

    menu->addSeparator();
    aboutItem = menu->addAction(pictures[int(TrayPicture::About)], QStringLiteral("О программе"));
    connect(aboutItem, &QAction::triggered, this, &TrayForm::showAbout);
    exitItem = menu->addAction(pictures[int(TrayPicture::Exit)], QStringLiteral("Выход"));
    connect(exitItem, &QAction::triggered, this, &TrayForm::exitProgram);
    connect(menu, &QMenu::aboutToShow, this, &TrayForm::prepareMenu);

    // A StatusNotifierItem host reports a left click as one activation and never a
    // double click, so there one activation makes the note.
    const bool activationMakesNote = statusNotifierHostPresent();
    trayIcon = new QSystemTrayIcon(trayIconPicture(), this);
    trayIcon->setToolTip(QStringLiteral("Pinwell"));
    trayIcon->setContextMenu(menu);
    connect(trayIcon, &QSystemTrayIcon::activated, this,
            [this, activationMakesNote](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick ||
                    (reason == QSystemTrayIcon::Trigger && activationMakesNote))
                    newNote();
            });
    trayIcon->show();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        printWarning(QStringLiteral("no system tray yet; Ctrl+Shift+F12 and \"pinwell --new-note\" "
                                    "still make notes, and the icon appears when a tray starts"));
    // While a modal dialog shows, Qt keeps every click from the icon; the reminder
    // dialog must not keep the user from the menu's "Новая записка".
    connect(&ModalClickWatch::instance(), &ModalClickWatch::clickedDuringModal, this,
            &TrayForm::trayClickDuringModal, Qt::QueuedConnection);
}

void TrayForm::trayClickDuringModal(const QPoint& globalPosition, Qt::MouseButton button) {
    if (!trayIcon->isVisible() || !trayIcon->geometry().contains(globalPosition))
        return;
    if (button == Qt::RightButton) {
        menu->popup(globalPosition);
        return;
    }
    if (sinceModalLeftClick.isValid() &&
        sinceModalLeftClick.elapsed() <= QApplication::doubleClickInterval()) {
        sinceModalLeftClick.invalidate();
        newNote();
        return;
    }
    sinceModalLeftClick.start();
}

void TrayForm::hotkeyPressed() {
    qCInfo(lcHotkey, "hotkey pressed");
    // While a reminder is being set in its dialog, the key makes no note.
    if (userDialogs().reminderDialogShowing())
        return;
    newNote();
}

void TrayForm::newNote() {
    board.createNote();
}

void TrayForm::showAllNotes() {
    board.showAll();
}

void TrayForm::hideAllNotes() {
    board.hideAll();
}

void TrayForm::showFindNoteWindow() {
    if (!findNoteWindow)
        findNoteWindow = std::make_unique<FindNoteWindow>(board);
    findNoteWindow->showInFront();
}

void TrayForm::prepareMenu() {
    // Asked afresh each time, so the menu shows what the entry says even after a
    // refused write.
    autostartItem->setChecked(isAutorun());
    autostartItem->setText(isAutorun() ? QStringLiteral("Убрать из автозагрузки")
                                       : QStringLiteral("Добавить в автозагрузку"));
}

void TrayForm::listNotes() {
    qDeleteAll(noteItems);
    noteItems.clear();
    board.forEachNote([this](NoteWindow* note) {
        QString title = listedNoteTitle(note->plainText(), note->isHidden());
        title.replace(u'&', QStringLiteral("&&")); // a menu would take it for an access letter
        auto* item = new QAction(title, notesMenu);
        notesMenu->insertAction(deletedSeparator, item);
        const QPointer<NoteWindow> listed = note;
        connect(item, &QAction::triggered, this, [listed] {
            if (listed) // not deleted while the menu showed it
                listed->showFound();
        });
        noteItems << item;
    });
}

void TrayForm::listDeletedNotes() {
    qDeleteAll(deletedItems);
    deletedItems.clear();
    // Read afresh: a deletion, a note brought back or 30 days gone since the last time.
    for (const DeletedNote& deleted : board.session().deletedNotes().entries(localNow())) {
        QString caption = deletedNoteCaption(deleted);
        caption.replace(u'&', QStringLiteral("&&"));
        QAction* item = deletedMenu->addAction(caption);
        const int number = deleted.number;
        connect(item, &QAction::triggered, this,
                [this, number] { board.bringBackDeleted(number); });
        deletedItems << item;
    }
    deletedMenu->menuAction()->setEnabled(!deletedItems.isEmpty());
}

void TrayForm::toggleAutostart() {
    // A checkable action has already inverted its tick when it is triggered.
    const QString refusal =
        setAutorun(autostartItem->isChecked(), QCoreApplication::applicationFilePath());
    if (refusal.isEmpty())
        return;
    autostartItem->setChecked(isAutorun());
    userDialogs().showWarning(refusal);
}

void TrayForm::showAbout() {
    if (!about) {
        about = std::make_unique<AboutWindow>();
        about->setVersionText(runningProgramVersion());
    }
    about->showInFront();
}

void TrayForm::exitProgram() {
    endProgram(board);
}

void endProgram(NoteBoard& board) {
    static bool ending = false;
    if (ending)
        return;
    ending = true;
    const NoteSaveRun run(board.session());
    // Left to the loop's end, Qt would close the windows in no fixed order, and each
    // note's save moves its section to the end of the notes file: the order of the
    // file, which is the next start's, would change at random.
    board.hideInClosingOrder();
    QCoreApplication::quit(); // closes the windows still shown before it returns
}

} // namespace pinwell
