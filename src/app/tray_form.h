// TrayForm: the hidden main window. It owns the tray icon and its menu, receives the
// global hotkey, and serves as the About window.
#pragma once

#include "about/about_window.h"
#include "notes/note_registry.h"

#include <QElapsedTimer>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace pinwell {

class FindNoteWindow;
class GlobalHotkey;

class TrayForm : public AboutWindow {
    Q_OBJECT
public:
    TrayForm();
    ~TrayForm() override;

    NoteRegistry& Pool() { return pool; }
    // Menu handlers, public so that tests and the tray can reach them.
    void N1Click();
    void N3Click();
    void N11Click();
    void N13Click();
    void PopupMenu1Popup();
    void Windows1Click();
    void N4Click();
    void HotkeyPressed();
    // "Найти записку…": the one search window, made when first asked for and shown
    // again, raised, when asked for once more.
    void ShowFindNoteWindow();
    // A click that fell on the screen while a modal dialog showed, as the watch of
    // such clicks reports it: on the icon, the right button opens the menu and two
    // left clicks make a note, as they do with no dialog open.
    void TrayClickDuringModal(const QPoint& globalPosition, Qt::MouseButton button);

    QSystemTrayIcon* RxTrayIcon1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr;
    QAction* N11 = nullptr;
    QAction* N13 = nullptr;
    QAction* FindNote = nullptr;
    QAction* Windows1 = nullptr;
    QAction* N4 = nullptr;
    QAction* N3 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void BuildTrayMenu();
    // In a Wayland session the desktop portal hears the key whatever has the focus.
    void AskPortalForHotkey();

    NoteRegistry pool;
    GlobalHotkey* hotkey = nullptr;
    FindNoteWindow* findNoteWindow = nullptr;
    QElapsedTimer sinceModalLeftClick; // on the icon, while a modal dialog shows
};

// Ends the message loop: every window is closed, and the notes' saves on the way
// reach the notes file as one write.
void EndProgram();

} // namespace pinwell
