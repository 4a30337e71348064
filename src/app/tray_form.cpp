#include "app/tray_form.h"

#include "platform/autostart.h"
#include "about/exe_version.h"
#include "app/find_note_window.h"
#include "platform/global_hotkey.h"
#include "platform/login_name.h"
#include "platform/modal_click_watch.h"
#include "app/note_factory.h"
#include "notes/note_save_run.h"
#include "note/note_walks.h"
#include "app/notes_location.h"
#include "app/owned_windows.h"
#include "platform/portal_shortcut.h"
#include "storage/private_folder.h"
#include "notes/user_dialogs.h"
#include "notes/session.h"
#include "app/stranded_note_watch.h"
#include "platform/window_opacity.h"
#include "platform/tray_kind.h"
#include "app/tray_pictures.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QSystemTrayIcon>

#include <cstdio>

namespace pinwell {

Q_LOGGING_CATEGORY(lcHotkey, "pinwell.hotkey", QtWarningMsg)

TrayForm::TrayForm() {
    FormCreate();
}

TrayForm::~TrayForm() {
    FormDestroy();
}

void TrayForm::FormCreate() {
    LayeredSupported = BindLayeredApi();
    SetVersionText(ExeVersion(QCoreApplication::applicationFilePath()));
    NotesFileName = NotesFileNameFor(NotesFolder(), UserName(LoginName()));
    TightenPrivateFile(NotesFileName);
    pool.Fill();

    hotkey = new GlobalHotkey(this);
    // Queued: the handler reads the clipboard, which needs the X event loop that is
    // busy delivering the key press right now.
    connect(hotkey, &GlobalHotkey::activated, this, &TrayForm::HotkeyPressed, Qt::QueuedConnection);
    hotkey->Register();
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        AskPortalForHotkey();

    BuildTrayMenu();

    LoadNotes(pool);
    Loading = false;
    WatchForStrandedNotes(this, pool);
}

void TrayForm::AskPortalForHotkey() {
    auto* portal = new PortalShortcut(this);
    connect(portal, &PortalShortcut::activated, this, &TrayForm::HotkeyPressed, Qt::QueuedConnection);
    // The portal now hears the key everywhere; the X grab would hear it a second
    // time while an X window has the focus.
    connect(portal, &PortalShortcut::bound, hotkey, &GlobalHotkey::Unregister);
    connect(portal, &PortalShortcut::unavailable, this, [](const QString& reason) {
        std::fprintf(stderr,
                     "pinwell: %s; Ctrl+Shift+F12 works only while an X11 window has the "
                     "focus\n",
                     qPrintable(reason));
    });
    portal->Request();
}

void TrayForm::FormDestroy() {
    if (hotkey)
        hotkey->Unregister();
}

void TrayForm::BuildTrayMenu() {
    const QList<QIcon> pictures = TrayMenuPictures();
    PopupMenu1 = new QMenu(this);
    // The shortcut is shown only: the key works through the global grab, and a menu
    // shortcut would act a second time while the menu is open.
    N1 = PopupMenu1->addAction(pictures[4], QStringLiteral("Новая записка\tCtrl+Shift+F12"));
    QFont bold = N1->font();
    bold.setBold(true);
    N1->setFont(bold);
    PopupMenu1->setDefaultAction(N1);
    connect(N1, &QAction::triggered, this, &TrayForm::N1Click);

    PopupMenu1->addSeparator();
    QMenu* N14 = PopupMenu1->addMenu(pictures[2], QStringLiteral("Записки"));
    N11 = N14->addAction(pictures[1], QStringLiteral("Показать все записки"));
    connect(N11, &QAction::triggered, this, &TrayForm::N11Click);
    N13 = N14->addAction(pictures[0], QStringLiteral("Спрятать все записки"));
    connect(N13, &QAction::triggered, this, &TrayForm::N13Click);
    FindNote = N14->addAction(QStringLiteral("Найти записку…"));
    connect(FindNote, &QAction::triggered, this, &TrayForm::ShowFindNoteWindow);

    PopupMenu1->addSeparator();
    Windows1 = PopupMenu1->addAction(pictures[7], QStringLiteral("Добавить в автозагрузку"));
    Windows1->setCheckable(true);
    connect(Windows1, &QAction::triggered, this, &TrayForm::Windows1Click);

    PopupMenu1->addSeparator();
    N4 = PopupMenu1->addAction(pictures[5], QStringLiteral("О программе"));
    connect(N4, &QAction::triggered, this, &TrayForm::N4Click);
    N3 = PopupMenu1->addAction(pictures[6], QStringLiteral("Выход"));
    connect(N3, &QAction::triggered, this, &TrayForm::N3Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TrayForm::PopupMenu1Popup);

    // A StatusNotifierItem host reports a left click as one activation and never a
    // double click, so there one activation makes the note.
    const bool activationMakesNote = StatusNotifierHostPresent();
    RxTrayIcon1 = new QSystemTrayIcon(TrayIconPicture(), this);
    RxTrayIcon1->setToolTip(QStringLiteral("Pinwell"));
    RxTrayIcon1->setContextMenu(PopupMenu1);
    connect(RxTrayIcon1, &QSystemTrayIcon::activated, this,
            [this, activationMakesNote](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick ||
                    (reason == QSystemTrayIcon::Trigger && activationMakesNote))
                    N1Click();
            });
    RxTrayIcon1->show();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        std::fputs("pinwell: no system tray yet; Ctrl+Shift+F12 and \"pinwell --new-note\" "
                   "still make notes, and the icon appears when a tray starts\n",
                   stderr);
    // While a modal dialog shows, Qt keeps every click from the icon; the reminder
    // dialog must not keep the user from the menu's "Новая записка".
    connect(&ModalClickWatch::Instance(), &ModalClickWatch::clickedDuringModal, this,
            &TrayForm::TrayClickDuringModal, Qt::QueuedConnection);
}

void TrayForm::TrayClickDuringModal(const QPoint& globalPosition, Qt::MouseButton button) {
    if (!RxTrayIcon1->isVisible() || !RxTrayIcon1->geometry().contains(globalPosition))
        return;
    if (button == Qt::RightButton) {
        PopupMenu1->popup(globalPosition);
        return;
    }
    if (sinceModalLeftClick.isValid() &&
        sinceModalLeftClick.elapsed() <= QApplication::doubleClickInterval()) {
        sinceModalLeftClick.invalidate();
        N1Click();
        return;
    }
    sinceModalLeftClick.start();
}

void TrayForm::HotkeyPressed() {
    qCInfo(lcHotkey, "hotkey pressed");
    // While a reminder is being set in its dialog, the key makes no note.
    if (Dialogs().reminderDialogShowing())
        return;
    N1Click();
}

void TrayForm::N1Click() {
    CreateNote(pool, NewNoteRequest());
}

void TrayForm::N11Click() {
    pinwell::N11Click(pool);
}

void TrayForm::N13Click() {
    pinwell::N13Click(pool);
}

void TrayForm::ShowFindNoteWindow() {
    if (!findNoteWindow) {
        findNoteWindow = new FindNoteWindow(pool);
        OwnWindow(findNoteWindow); // ends with the other windows, before the pool
    }
    findNoteWindow->ShowInFront();
}

void TrayForm::PopupMenu1Popup() {
    // Asked afresh each time, so the menu shows what the entry says even after a
    // refused write.
    Windows1->setChecked(IsAutorun());
    Windows1->setText(IsAutorun() ? QStringLiteral("Убрать из автозагрузки")
                                  : QStringLiteral("Добавить в автозагрузку"));
}

void TrayForm::Windows1Click() {
    // A checkable action has already inverted its tick when it is triggered.
    const QString refusal =
        SetAutorun(Windows1->isChecked(), QCoreApplication::applicationFilePath());
    if (refusal.isEmpty())
        return;
    Windows1->setChecked(IsAutorun());
    Dialogs().showWarning(refusal);
}

void TrayForm::N4Click() {
    ShowInFront();
}

void TrayForm::N3Click() {
    close();
}

void TrayForm::closeEvent(QCloseEvent* event) {
    // The window manager gives the About window a close button that the window
    // itself does not ask for: that button only puts the About window away. Every
    // other close of the main window ends the program.
    if (event->spontaneous()) {
        event->ignore();
        hide();
        return;
    }
    event->accept();
    EndProgram();
}

void EndProgram() {
    // Closing the main window on the way out ends the program too.
    static bool ending = false;
    if (ending)
        return;
    ending = true;
    const NoteSaveRun run;
    // Left to the loop's end, Qt would close the windows in no fixed order, and each
    // note's save moves its section to the end of the notes file: the order of the
    // file, which is the next start's, would change at random.
    HideOwnedWindows();
    QCoreApplication::quit(); // closes the windows still shown before it returns
}

} // namespace pinwell
