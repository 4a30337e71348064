// TrayForm: the program's one hidden window. It owns the tray icon and its menu,
// hears the global hotkey, and serves as the About window.
#pragma once

#include "about/about_window.h"

#include <QElapsedTimer>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace pinwell {

class FindNoteWindow;
class GlobalHotkey;
class Session;

class TrayForm : public AboutWindow {
    Q_OBJECT
public:
    // Loads every stored note of the session, which is loading until then.
    explicit TrayForm(Session& session);
    ~TrayForm() override;

    // The tray menu's commands, public so that tests and the command socket reach them.
    void newNote();
    // A new note with the text given (CR LF line breaks) instead of the clipboard's.
    void newNoteWithText(const QString& text);
    void showAllNotes();
    void hideAllNotes();
    // "Найти записку…": the one search window, made when first asked for and shown
    // again, raised, when asked for once more.
    void showFindNoteWindow();
    void toggleAutostart();
    void showAbout();
    void hotkeyPressed();
    // Fills the menu's autostart item from the autostart entry as it is now.
    void prepareMenu();
    // A click that fell on the screen while a modal dialog showed, as the watch of
    // such clicks reports it: on the icon, the right button opens the menu and two
    // left clicks make a note, as they do with no dialog open.
    void trayClickDuringModal(const QPoint& globalPosition, Qt::MouseButton button);

    QSystemTrayIcon* trayIcon = nullptr;
    QMenu* menu = nullptr;
    QAction* newNoteItem = nullptr;
    QAction* showAllItem = nullptr;
    QAction* hideAllItem = nullptr;
    QAction* findNoteItem = nullptr;
    QAction* autostartItem = nullptr;
    QAction* aboutItem = nullptr;
    QAction* exitItem = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTrayMenu();
    // In a Wayland session the desktop portal hears the key whatever has the focus.
    void askPortalForHotkey();

    Session& session;
    GlobalHotkey* hotkey = nullptr;
    FindNoteWindow* findNoteWindow = nullptr;
    QElapsedTimer sinceModalLeftClick; // on the icon, while a modal dialog shows
};

// Ends the message loop: every window is closed, and the notes' saves on the way
// reach the notes file before the program ends.
void EndProgram(Session& session);

} // namespace pinwell
