// NoteWindow: one note on the desktop, a frameless window of its own with a
// caption strip above a body that shows the whole text. Its behaviour is split by
// topic: note_window.cpp (building and events), note_window_modes.cpp (view and
// edit mode, show, hide, activation), note_window_appearance.cpp (colours,
// transparency), note_window_placement.cpp (snap, collapse), note_window_drag.cpp
// (moves), note_window_commands.cpp (the commands), note_window_menu.cpp (the
// options menu), note_window_keyboard.cpp (keys), note_window_reminders.cpp
// (reminders), note_window_saving.cpp (the notes file).
#pragma once

#include "notes/note_command.h"
#include "storage/note_record.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QTextOption>
#include <QWidget>

#include <tuple>

class QAction;
class QKeyEvent;
class QLabel;
class QTimer;

namespace pinwell {

class BlinkingTrayIcon;
class BodyLabel;
class GlyphButton;
class NoteEditor;
class NoteOptionsMenu;
class Session;
class ShapeWidget;
class SnoozeMenu;
class WindowDrag;

class NoteWindow : public QWidget {
    Q_OBJECT
public:
    // No frame in view mode, a sizing frame in edit mode; neither has a title bar.
    enum class Frame { None, Sizing };

    // Hidden, in view mode, painted in the colours, with no name and nothing to save
    // yet.
    NoteWindow(Session& session, const NoteColors& colors);
    ~NoteWindow() override;

    // --- Making the note
    // A stored note as its section holds it, shown in view mode exactly where it
    // was (only the size limits apply). Its transparency is the low 8 bits of the
    // stored value.
    void restore(const NoteRecord& stored);
    // A new note named name, from the settings and the text (CR LF between lines):
    // centred on the screen, in edit mode, its text selected, active.
    void startNew(const QString& name, const NoteDefaults& settings, const QString& text);

    // --- Changes made by someone else (another machine, through the notes file)
    // Takes the stored state as it is: text, colours, place and size, transparency,
    // on top, reminder, sound. Nothing is saved: the notes file holds it already.
    void takeOutsideState(const NoteRecord& stored);
    // The note's section went from the notes file elsewhere: from now on nothing saves
    // the note or erases its section; the board lets the window go.
    void forget() { beingDeleted = true; }

    // --- What the note is
    // The note's section as a save would write it now.
    NoteRecord record() const;
    bool editing() const;
    bool onTop() const { return state.onTop; }
    bool reminderArmed() const { return state.alarmEnabled; }
    // The reminder's day (only its calendar date counts) and time of day (to the
    // second), armed or not.
    DateTimeValue reminderDate() const { return state.alarmDate; }
    DateTimeValue reminderTime() const { return state.alarmTime; }
    int transparency() const { return state.transpValue; }
    // Whether the next close asked for is let through: Alt+F4 refuses one.
    bool closeAllowed() const { return allowClose; }
    // Set while the note is being deleted: nothing saves it any more.
    bool deleting() const { return beingDeleted; }

    // The three colours in the notes file's encoding; setting them paints every
    // control of the note at once.
    qint32 captionColor() const { return state.captionColor; }
    qint32 stickerColor() const { return state.stickerColor; }
    qint32 textColor() const { return state.textColor; }
    NoteColors colors() const { return {state.captionColor, state.stickerColor, state.textColor}; }
    void setColors(qint32 captionColor, qint32 stickerColor, qint32 textColor);

    // The text with CR LF between lines, as the notes file stores it.
    QString noteText() const;
    // The same with "\n" between lines, as the edit box holds it.
    QString plainText() const;
    // Sets the text; the text-change steps run only if it changes.
    void setNoteText(const QString& text);

    // The note's place and size as the program and the user set them, which saving
    // writes and every move starts from. Qt's own idea of a top-level window's
    // position follows the window manager's reports, and a report handled while the
    // window manager is still framing the window puts it at 0,0 for a while.
    QRect place() const;
    // Moves and sizes the note there, within its size limits, and keeps that as its
    // place, also where Qt takes the window to be there already and sends nothing.
    void placeAt(const QRect& wanted);
    void moveTo(const QPoint& topLeft) { placeAt(QRect(topLeft, place().size())); }

    Frame frame() const { return frameStyle; }
    // A visible note counts as shown anew after the change.
    void setFrame(Frame style);

    // --- Commands: the options menu's items and the keys give them
    void run(NoteCommand command);
    void toggleEditMode();
    void toggleCollapsed();
    void toggleOnTop();
    void setTheme(Theme theme);
    // Asks for the three colours, starting from the note's own; "ОК" sets and
    // saves them, "Отмена" changes nothing.
    void chooseColors();
    // Sets the window's opacity to 100 − percent and keeps the percent.
    void setTransparency(int percent);
    void moveToCorner(Preset preset);
    void saveAsDefaults();
    void resetDefaults();
    void hideNote();
    // Asks first; the note's section goes from the file before the window goes, and
    // the note is kept among the deleted notes first, so that it can come back.
    void deleteNote();
    void armQuickReminder(int minutes);
    // Arms the reminder for that moment; the note hides until it fires.
    void armReminder(DateTimeValue date, DateTimeValue time);
    // The reminder dialog: the note hides with its reminder armed on "Ok".
    void setUpReminder();
    void removeReminder();
    void openOptionsMenu(); // at the mouse pointer
    // Under the options button, with its first item current, wherever the pointer is.
    void openOptionsMenuAtCaption();
    // Pulls the note flush with a screen edge it is nearer than 10 pixels to.
    void snapToScreenEdges();

    // --- Reminders
    // Brings the note to the screen's centre, opaque, with the sound and the
    // blinking tray icon; the reminder is disarmed. The board's reminder timer
    // calls it once the reminder is due.
    void fireReminder();
    // A click on the blinking icon: it stops, so does the sound, and the pointer
    // goes to the note.
    void acknowledgeReminder();
    // A right click on the icon: acknowledged as by a left click, then a menu at the
    // pointer offers to put the reminder off.
    void acknowledgeAndOfferSnooze();

    // Flashes the caption strip a few times over about half a second, then shows
    // the note's own colours again; nothing is saved.
    void flashCaption();
    bool captionFlashing() const;
    // A note chosen from a list of notes: shown if hidden, raised, made the active
    // window, its caption flashing.
    void showFound();

    // The note's state to the notes file, unless the stored notes are still loading.
    // The change is kept at once and written in the background; a refused write is
    // reported when the writer meets it, and the next change writes the whole file.
    void save();
    // The same, loading or not, and waits until it is on disk: false, and reported,
    // when the write is refused.
    bool saveAndWait();

    // --- The parts a user acts on, for the tests that act as one
    NoteEditor* editBox();          // made the first time it is needed (edit mode, mostly)
    NoteOptionsMenu* optionsMenu(); // made the first time it opens or a key needs it
    // Enables, shows and ticks the menu's items for the note's state.
    void prepareOptionsMenu();
    QWidget* captionStrip() const { return caption; }
    QLabel* captionLine() const { return captionText; } // the first line of the text
    QLabel* captionShadow() const { return captionTextShadow; }
    ShapeWidget* captionOutline() const { return outline; } // takes the strip's presses
    GlyphButton* menuButton() const { return optionsButton; }
    BodyLabel* bodyLabel() const { return body; } // shows the text in view mode
    QList<ShapeWidget*> bodyLines() const;        // left, right, bottom
    // The menu's items ticked in edit mode and while the note stays on top.
    QAction* editModeItem();
    QAction* onTopItem();
    // In the tray from a firing until clicked; none before the first firing.
    BlinkingTrayIcon* reminderIcon() const { return firedIcon; }

signals:
    // The user deleted the note and its section is gone from the notes file; the
    // window is no longer saved and waits to be let go.
    void deleted();
    // The reminder was armed, moved or disarmed (fired, removed, taken from the
    // notes file): the board waits for the earliest armed one.
    void reminderChanged();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildOwnItems();
    void tickOwnItems(); // as the note's state is
    void connectControls();
    void buildMenu();
    void buildEditor();
    void applyEditBoxColors(); // the box is made when first needed
    // The strip, its first line's shadow or the body takes its palette for the
    // note's colours; the outlines and the options glyph take the text colour.
    void paintControl(QWidget* control);
    void paintInk();
    std::tuple<qint64, QRgb, QRgb, QRgb> colorsShown() const;
    void layoutControls();
    QRect bodyRect() const;
    int editBoxLineWidth() const;

    void whenShown();
    void whenHidden();
    void whenActivated();
    bool mayClose();
    void endFrameResize();
    void whenTextChanged();
    void showFirstLine();
    void makeTopmost();
    void setOnTop(bool onTop);
    void switchOnTop(bool onTop); // on a note that may be shown already
    void enterEditMode();
    // Sets the window's opacity and keeps the percent, without a save.
    void showTransparency(int percent);

    // Runs the key table's commands for the key; returns them.
    QList<NoteCommand> handleKey(const QKeyEvent& key);
    void captionPressed(Qt::MouseButton button, const QPoint& globalPos);
    void bodyPressed(Qt::MouseButton button, const QPoint& globalPos);
    void endDrag();
    void keepPlace(const QEvent& event);
    void followWindowManagerMove(const QPoint& reported);
    bool userPlacing() const;
    // record() as the notes file can hold it.
    NoteRecord storableRecord() const;
    void writeState();
    void eraseState();
    // The note among the deleted notes, as it is now: its number there, or 0 with the
    // refusal when the file could not be written. forgetDeleted takes it out again.
    int keepAsDeleted(QString& refusal) const;
    void forgetDeleted(int number) const;
    void nextCaptionFlashPhase();

    // What every note's edit box is, for the first-line rule.
    struct EditBoxTraits {
        QFont font;
        QTextOption option;
        qreal margin = 0;
    };
    static const EditBoxTraits& editBoxLayout();

    Session& session;
    // The note's keys besides the text, the place and the name, which the controls
    // and the window hold; record() puts them together.
    NoteRecord state;
    // The desktop palette's key and the three colours the controls were painted in.
    std::tuple<qint64, QRgb, QRgb, QRgb> paintedIn{};
    bool beingDeleted = false;
    // Cleared by Alt+F4 so that the close it asks for is refused; set again by the
    // close query that consumes it.
    bool allowClose = true;

    QWidget* caption = nullptr;
    QLabel* captionTextShadow = nullptr; // the first line again, in the body colour
    QLabel* captionText = nullptr;
    ShapeWidget* outline = nullptr;
    GlyphButton* optionsButton = nullptr;
    ShapeWidget* leftLine = nullptr;
    ShapeWidget* rightLine = nullptr;
    ShapeWidget* bottomLine = nullptr;
    BodyLabel* body = nullptr;
    bool editMode = false;
    QAction* editItem = nullptr;           // ticked in edit mode; made with the menu
    QAction* stayOnTopItem = nullptr;      // ticked exactly while the note stays on top
    BlinkingTrayIcon* firedIcon = nullptr; // in the tray from a firing until clicked

    NoteOptionsMenu* menu = nullptr;
    SnoozeMenu* snoozeMenu = nullptr; // made at the first right click on the icon
    QTimer* captionFlash = nullptr;   // made at the first flash
    int captionFlashPhase = 0;
    NoteEditor* editor = nullptr;
    QString textWithoutEditor; // the text, until the edit box is made
    Frame frameStyle = Frame::None;

    // Moves the note with the pointer; the end-of-drag steps run when it ends.
    WindowDrag* drag = nullptr;

    QRect kept; // see place()
    // The window manager resizes the note by its frame; its reports are the user's.
    bool frameResizing = false;

    // Resizing by hand, where no window manager takes the frame's press.
    Qt::Edges resizeEdges;
    QPoint resizeStartPointer;
    QRect resizeStartGeometry;
};

} // namespace pinwell
