// NoteWindow: one note on the desktop, a frameless window of its own with a 21-pixel
// caption strip above a body that shows the whole text. Its behaviour is split by
// topic: note_window.cpp (building and events), note_modes.cpp (view and edit mode,
// the form events), note_appearance.cpp (colours, transparency), note_placement.cpp
// (snap, collapse), note_saving.cpp (the notes file).
#pragma once

#include "storage/note_record.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QTextOption>
#include <QWidget>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QTimer;

namespace pinwell {

class BlinkingTrayIcon;
class BodyLabel;
class GlyphButton;
class NoteRegistry;
class NoteEditor;
class NoteOptionsMenu;
class ShapeWidget;
class SnoozeMenu;
class WindowDrag;
enum class Preset;

class NoteWindow : public QWidget {
    Q_OBJECT
public:
    // The old tool-window border styles: no frame in view mode, a sizing frame in
    // edit mode; neither has a title bar.
    enum class BorderStyle { bsToolWindow, bsSizeToolWin };

    static constexpr int MinWidth = 100;
    static constexpr int MaxWidth = 640;
    static constexpr int MinHeight = 21;
    static constexpr int MaxHeight = 480;

    // Hidden, in view mode, every state field zero or empty.
    NoteWindow();
    ~NoteWindow() override;

    // --- State of the note (its section's keys besides what the controls hold)
    quint8 FTranspValue = 0;
    bool FOnTop = false;
    DateTimeValue FAlarmTime = 0;
    DateTimeValue FAlarmDate = 0;
    bool FAlarmEnabled = false;
    QString FSound;
    qint32 FBigH = 0;
    qint32 FBigW = 0;
    bool Deleting = false;

    // --- Controls
    QWidget* CaptionPanel = nullptr;
    QLabel* Label1 = nullptr; // the first line's shadow, in the body colour
    QLabel* Label2 = nullptr; // the first line, in the text colour
    ShapeWidget* Shape1 = nullptr;
    GlyphButton* SpeedButton1 = nullptr;
    ShapeWidget* Shape2 = nullptr;
    ShapeWidget* Shape3 = nullptr;
    ShapeWidget* Shape4 = nullptr;
    BodyLabel* ShowLabel = nullptr;
    // The edit box, made the first time it is needed (edit mode, mostly): a note
    // restored in view mode shows its text in ShowLabel and never needs one.
    NoteEditor* StickerText();
    // The options menu (note_menu.h), made the first time it opens or a key
    // chooses one of its items: hundreds of notes start without a menu each.
    NoteOptionsMenu* PopupMenu1();
    // Its two ticked items, kept by the note from the start.
    QAction* N4 = nullptr; // "Редактировать записку": ticked in edit mode
    QAction* Alwaysontop1 = nullptr; // "Поверх всех окон": ticked exactly when FOnTop
    QTimer* Timer1 = nullptr;        // runs exactly while the reminder is armed
    BlinkingTrayIcon* RxTrayIcon1 = nullptr; // in the tray from a firing until clicked

    // The pool the note's name came from, for its deletion.
    NoteRegistry* Pool = nullptr;

    // --- The three colours in the notes file's encoding; each setter paints its
    // own control at once, ApplyDerivedColors paints the rest.
    qint32 CaptionColor() const { return captionColor; }
    qint32 StickerColor() const { return stickerColor; }
    qint32 TextColor() const { return textColor; }
    void SetCaptionColor(qint32 color);
    void SetStickerColor(qint32 color);
    void SetTextColor(qint32 color);
    void ApplyDerivedColors();

    // The edit box's text with CR LF between lines, as the notes file stores it.
    QString NoteText() const;
    // The same with "\n" between lines, as the edit box holds it.
    QString PlainText() const;
    // Sets the edit box's text; the text-change handler runs only if it changes.
    void SetNoteText(const QString& text);

    // The note's place and size as the program and the user set them, which saving
    // writes and every move starts from. Qt's own idea of a top-level window's
    // position follows the window manager's reports, and a report handled while the
    // window manager is still framing the window puts it at 0,0 for a while.
    QRect Place() const;
    // Moves and sizes the note there, within its size limits, and keeps that as its
    // place, also where Qt takes the window to be there already and sends nothing.
    void PlaceAt(const QRect& wanted);
    void MoveTo(const QPoint& topLeft) { PlaceAt(QRect(topLeft, Place().size())); }

    BorderStyle GetBorderStyle() const { return borderStyle; }
    // Changing the style rebuilds the window: a visible note is shown anew.
    void SetBorderStyle(BorderStyle style);

    // --- Published methods
    // Hand the note's state to the kept notes file, which writes it in the background;
    // throws WriteError only when the change cannot be kept (the file on disk cannot
    // be read, or a value would break its lines).
    void SaveState();
    void ClearState();
    void CheckState();
    void MinMax();
    void SetABPercent(int percent);
    void NotifyWave();

    // Flashes the caption strip a few times over about half a second, then shows
    // the note's own colours again; nothing is saved (caption_flash.cpp).
    void FlashCaption();
    bool CaptionFlashing() const;

    // --- Handlers
    void FormShow();
    void FormHide();
    void FormActivate();
    bool FormCloseQuery();
    void FormMouseUp();
    void StickerTextChange();
    void N4Click();
    void SpeedButton1Click();

    // --- Menu, keyboard and mouse commands (note_menu_wiring.cpp, note_keyboard.cpp,
    // note_commands.cpp, note_look_commands.cpp, note_drag.cpp)
    void PopupMenu1Popup();
    void FormKeyDown(const QKeyEvent& key);
    void nHideClick();
    void N2Click();
    void N3Click();
    void N5Click();
    void N6Click();
    void N7Click();
    void N8Click();
    void N9Click();
    void Alwaysontop1Click();
    void N01Click();
    void N101Click();
    void N201Click();
    void N301Click();
    void N401Click();
    void N501Click();
    void N601Click();
    void N701Click();
    void N801Click();
    void N901Click();
    void N23Click();
    void N25Click();
    void N26Click();
    void LeftTop1Click();
    void RightTop1Click();
    void RightBottom1Click();
    void LeftBottom1Click();
    void Center1Click();
    void Shape1MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void ShowLabelMouseDown(Qt::MouseButton button, const QPoint& globalPos);

    // --- Reminder handlers (note_reminders.cpp)
    void Timer1Timer();
    void RxTrayIcon1Click();
    void N102Click();
    void N151Click();
    void N302Click();
    void N402Click();
    void N110Click();
    void Del1Click();
    void n22Click();
    // A right click on the fired reminder's icon: acknowledged as by a left click,
    // then a menu at the pointer offers to put the reminder off.
    void AcknowledgeAndOfferSnooze();
    // Arms the reminder that many minutes ahead, as a quick reminder does.
    void SnoozeReminder(int minutes);
    // Once, right after the options menu is made.
    void ConnectReminderItems(const NoteOptionsMenu& menu);

    // "Save": SaveState unless the stored notes are still loading. A refused write
    // is reported when the writer meets it; the note stays as it is, and the next
    // change writes the whole file again.
    void Save();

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
    void BuildControls();
    void BuildTickedItems();
    void ConnectControls();
    void BuildMenu();
    void ApplyTheme(int index);
    void MoveToCorner(Preset preset);
    void StartDrag(const QPoint& globalPos);
    void EndDrag();
    void BuildReminder();
    void ArmQuickReminder(int delayMinutes);
    void LayoutControls();
    QRect BodyRect() const;
    int EditBoxLineWidth() const;
    void ShowFirstLine();
    void RecreateWnd();
    void KeepPlace(const QEvent& event);
    bool UserPlacing() const;
    void MakeTopmost();
    NoteRecord Record() const;

    void BuildEditor();
    // What the first-line rule needs of an edit box, the same for every note's.
    struct EditBoxTraits {
        QFont font;
        QTextOption option;
        qreal margin = 0;
    };
    static const EditBoxTraits& EditBoxLayout();
    NoteOptionsMenu* optionsMenu = nullptr;
    SnoozeMenu* snoozeMenu = nullptr; // made at the first right click on the icon
    // The caption strip's flash, made at the first; a phase is lit or not.
    void NextCaptionFlashPhase();
    QTimer* captionFlash = nullptr;
    int captionFlashPhase = 0;
    NoteEditor* editor = nullptr;
    QString textWithoutEditor; // the text, until the edit box is made
    qint32 captionColor = 0;
    qint32 stickerColor = 0;
    qint32 textColor = 0;
    BorderStyle borderStyle = BorderStyle::bsToolWindow;

    // Moves the note with the pointer; the end-of-drag steps run when it ends.
    WindowDrag* drag = nullptr;

    QRect place; // see Place()
    // The window manager resizes the note by its frame; its reports are the user's.
    bool frameResizing = false;

    // Resizing by hand, where no window manager takes the frame's press.
    Qt::Edges resizeEdges;
    QPoint resizeStartPointer;
    QRect resizeStartGeometry;
};

} // namespace pinwell
