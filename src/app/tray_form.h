// TrayForm: the program's presence on the desktop without a window of its own. It
// owns the tray icon and its menu, hears the global hotkey, and shows the About
// window and the search window; the notes themselves belong to the note board.
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace pinwell {

class AboutWindow;
class DesktopNotification;
class FindNoteWindow;
class GlobalHotkey;
class NoteBoard;

class TrayForm : public QObject {
    Q_OBJECT
public:
    // Loads every stored note onto the board, whose session is loading until then.
    explicit TrayForm(NoteBoard& board);
    ~TrayForm() override;

    // The tray menu's commands, public so that tests and the command socket reach them.
    void newNote();
    void showAllNotes();
    void hideAllNotes();
    // "Найти записку…": the one search window, made when first asked for and shown
    // again, raised, when asked for once more.
    void showFindNoteWindow();
    void toggleAutostart();
    // "О программе": the About window, made when first asked for, shown in front.
    void showAbout();
    // "Выход": every note saves in the closing order and the message loop ends.
    void exitProgram();
    void hotkeyPressed();
    // Fills the menu's autostart item from the autostart entry as it is now.
    void prepareMenu();
    // Lists every note in "Записки" below its commands, in the board's order, by
    // its title, hidden ones marked; choosing one brings it to the front.
    void listNotes();
    // Fills "Недавно удалённые", the last item of "Записки": the notes deleted lately,
    // newest first, each by its first line and when it was deleted; choosing one brings
    // it back. Greyed while there is none.
    void listDeletedNotes();
    // A click that fell on the screen while a modal dialog showed, as the watch of
    // such clicks reports it: on the icon, the right button opens the menu and two
    // left clicks make a note, as they do with no dialog open.
    void trayClickDuringModal(const QPoint& globalPosition, Qt::MouseButton button);
    // Where nothing else shows that Pinwell runs (its first start, with no notes file
    // yet, or no tray for its icon), one message in the desktop's notification bubble
    // says so and how to make a note, with a button that makes one.
    void announceStart(bool firstStart);

    // Made when first shown, then kept; null until then.
    AboutWindow* aboutWindow() const { return about.get(); }
    FindNoteWindow* findWindow() const { return findNoteWindow.get(); }

    QSystemTrayIcon* trayIcon = nullptr;
    QMenu* menu = nullptr; // without a parent widget: the form deletes it
    QAction* newNoteItem = nullptr;
    QAction* showAllItem = nullptr;
    QAction* hideAllItem = nullptr;
    QAction* findNoteItem = nullptr;
    QMenu* notesMenu = nullptr;          // "Записки"
    QList<QAction*> noteItems;           // one a note, as last listed
    QAction* deletedSeparator = nullptr; // below the notes
    QMenu* deletedMenu = nullptr;        // "Недавно удалённые"
    QList<QAction*> deletedItems;        // one a deleted note, as last listed
    QAction* autostartItem = nullptr;
    QAction* aboutItem = nullptr;
    QAction* exitItem = nullptr;
    // The start's message, while one was sent; null otherwise.
    DesktopNotification* startNotice = nullptr;

private:
    void buildTrayMenu();
    // In a Wayland session the desktop portal hears the key whatever has the focus.
    void askPortalForHotkey();

    NoteBoard& board;
    GlobalHotkey* hotkey = nullptr;
    std::unique_ptr<AboutWindow> about;
    std::unique_ptr<FindNoteWindow> findNoteWindow;
    QElapsedTimer sinceModalLeftClick; // on the icon, while a modal dialog shows
};

// Ends the message loop: every note is hidden in the closing order, and the notes'
// saves on the way reach the notes file before the program ends. Runs once however
// often it is asked (the menu, the command socket, a termination signal).
void endProgram(NoteBoard& board);

} // namespace pinwell
