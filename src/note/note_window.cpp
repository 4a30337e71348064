// NoteWindow's controls, their layout, and the window events that reach its handlers.
#include "note/note_window.h"

#include "notes/glyph.h"
#include "note/widgets/note_controls.h"
#include "note/widgets/note_editor.h"
#include "note/widgets/sizing_frame.h"
#include "note/widgets/window_drag.h"
#include "platform/x11_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

namespace pinwell {

namespace {

constexpr int CaptionHeight = 21;

// The old "MS Sans Serif" 8 pt and 10 pt: the desktop's sans-serif at the pixel
// heights a 96-dpi screen gave them.
QFont SansFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// How every note's edit box is set up.
void ConfigureEditBox(NoteEditor& box) {
    box.setFrameShape(QFrame::NoFrame);
    box.setFont(SansFont(13));
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setTabChangesFocus(false); // Tab types a tab
}

} // namespace

const NoteWindow::EditBoxTraits& NoteWindow::EditBoxLayout() {
    static const EditBoxTraits traits = [] {
        NoteEditor probe;
        ConfigureEditBox(probe);
        return EditBoxTraits{probe.font(), probe.document()->defaultTextOption(),
                             probe.document()->documentMargin()};
    }();
    return traits;
}

NoteWindow::NoteWindow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    setMinimumSize(MinWidth, MinHeight);
    setMaximumSize(MaxWidth, MaxHeight);
    resize(207, 127);
    place = geometry();
    setFont(SansFont(11));
    BuildControls();
    BuildReminder();
    LayoutControls();
}

NoteWindow::~NoteWindow() {
    // A note that is still visible when it is destroyed saves itself once more.
    if (isVisible())
        hide();
}

void NoteWindow::BuildControls() {
    CaptionPanel = new QWidget(this);
    CaptionPanel->setAutoFillBackground(true);
    CaptionPanel->setFont(SansFont(11, true));

    // Created bottom to top: the shadow, the line, the outline that takes the
    // strip's presses, the button.
    Label1 = new QLabel(CaptionPanel);
    Label1->setFont(SansFont(11, true));
    Label1->move(27, 5);
    Label2 = new QLabel(CaptionPanel);
    Label2->move(26, 4);
    for (QLabel* label : {Label1, Label2}) {
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TranslucentBackground);
    }
    Shape1 = new ShapeWidget(CaptionPanel);
    SpeedButton1 = new GlyphButton(CaptionPanel);
    SpeedButton1->setGeometry(1, 1, 19, 19);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCheckable(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setIconSize(QSize(16, 16));
    SpeedButton1->setToolTip(QStringLiteral("Note options"));
    SpeedButton1->SetGlyph(OptionsGlyph());
    connect(SpeedButton1, &QToolButton::clicked, this, &NoteWindow::SpeedButton1Click);

    Shape2 = new ShapeWidget(this);
    Shape3 = new ShapeWidget(this);
    Shape4 = new ShapeWidget(this);

    ShowLabel = new BodyLabel(this);
    ShowLabel->setTextFormat(Qt::PlainText);
    ShowLabel->setWordWrap(true);
    ShowLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ShowLabel->setAutoFillBackground(true);
    ShowLabel->setFont(SansFont(13));
    connect(ShowLabel, &BodyLabel::doubleClicked, this, &NoteWindow::N4Click);

    BuildTickedItems();
    ConnectControls();

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
}

NoteEditor* NoteWindow::StickerText() {
    if (!editor)
        BuildEditor();
    return editor;
}

void NoteWindow::BuildEditor() {
    editor = new NoteEditor(this);
    ConfigureEditBox(*editor);
    editor->setReadOnly(true);
    editor->hide();
    editor->setGeometry(BodyRect());
    editor->setPlainText(textWithoutEditor);
    textWithoutEditor.clear();
    SetStickerColor(stickerColor);
    SetTextColor(textColor);
    connect(editor, &NoteEditor::doubleClicked, this, &NoteWindow::N4Click);
    // The window sees every key before the edit box does.
    editor->installEventFilter(this);
    // Connected last, so that building the box does not count as a change.
    connect(editor, &QPlainTextEdit::textChanged, this, &NoteWindow::StickerTextChange);
}

QRect NoteWindow::BodyRect() const {
    const int frame = borderStyle == BorderStyle::bsSizeToolWin ? SizingFrameWidth : 0;
    const QRect client = rect().adjusted(frame, frame, -frame, -frame);
    const int top = client.top() + CaptionHeight;
    const int bottomLine = qMax(top, client.top() + client.height() - 1);
    return QRect(client.left() + 1, top, qMax(0, client.width() - 2), bottomLine - top);
}

// Aligned as the design had them: the strip across the top, the bottom line under
// the body, the side lines between them, the body filling the rest.
void NoteWindow::LayoutControls() {
    const int frame = borderStyle == BorderStyle::bsSizeToolWin ? SizingFrameWidth : 0;
    const QRect client = rect().adjusted(frame, frame, -frame, -frame);
    const QRect body = BodyRect();
    CaptionPanel->setGeometry(client.left(), client.top(), client.width(), CaptionHeight);
    Shape1->setGeometry(0, 0, client.width(), CaptionHeight);
    Shape4->setGeometry(client.left(), body.bottom() + 1, client.width(), 1);
    Shape2->setGeometry(client.left(), body.top(), 1, body.height());
    Shape3->setGeometry(client.left() + client.width() - 1, body.top(), 1, body.height());
    ShowLabel->setGeometry(body);
    if (editor)
        editor->setGeometry(body);
}

// The width at which the edit box wraps: its viewport, less the document's margins.
// With no box made yet, the box that would be made in view mode, without scroll bar.
int NoteWindow::EditBoxLineWidth() const {
    int width = BodyRect().width();
    if (editor && editor->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        width -= editor->verticalScrollBar()->sizeHint().width();
    return width - 2 * int(EditBoxLayout().margin);
}

bool NoteWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        KeepPlace(*event);
    return QWidget::event(event);
}

// Our own moves and resizes come as events that are not spontaneous: on a visible
// window at once, on a hidden one when it is next shown. The window manager's
// reports count only while the user moves or resizes the note through it; any
// other report may be stale (an answer to an earlier request) or wrong (a position
// asked for while the window was being framed).
void NoteWindow::KeepPlace(const QEvent& event) {
    if (event.spontaneous() && !UserPlacing())
        return;
    if (event.type() == QEvent::Move)
        place.moveTopLeft(static_cast<const QMoveEvent&>(event).pos());
    else
        place.setSize(static_cast<const QResizeEvent&>(event).size());
}

bool NoteWindow::UserPlacing() const {
    return frameResizing || (drag && drag->Active());
}

void NoteWindow::PlaceAt(const QRect& wanted) {
    place =
        QRect(wanted.topLeft(), wanted.size().expandedTo(minimumSize()).boundedTo(maximumSize()));
    setGeometry(place);
}

QRect NoteWindow::Place() const {
    QRect kept = place;
    // Set while hidden: the events that tell of it come with the next show.
    if (testAttribute(Qt::WA_PendingMoveEvent))
        kept.moveTopLeft(pos());
    if (testAttribute(Qt::WA_PendingResizeEvent))
        kept.setSize(size());
    return kept;
}

void NoteWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // The window exists now but is not mapped yet: the state it maps with counts.
    MarkSkipTaskbar(windowHandle());
    KeepEmptyTitle(windowHandle());
    FormShow();
}

void NoteWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    frameResizing = false;
    if (!event->spontaneous())
        FormHide();
}

void NoteWindow::closeEvent(QCloseEvent* event) {
    // A close request from the window manager (its own Alt+F4 binding, a pager)
    // comes without the key press that would clear AllowClose: it is refused all
    // the same, as a note ends only by its deletion or with the program.
    const bool mayClose = FormCloseQuery();
    event->setAccepted(mayClose && !event->spontaneous());
}

void NoteWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutControls();
}

void NoteWindow::paintEvent(QPaintEvent*) {
    if (borderStyle != BorderStyle::bsSizeToolWin)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void NoteWindow::mousePressEvent(QMouseEvent* event) {
    frameResizing = false; // the last resize is over once the button goes down again
    if (borderStyle != BorderStyle::bsSizeToolWin || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const Qt::Edges edges = FrameEdgesAt(event->position().toPoint(), size(), SizingFrameWidth);
    if (!edges)
        return;
    if (windowHandle() && windowHandle()->startSystemResize(edges)) {
        frameResizing = true;
        return;
    }
    resizeEdges = edges;
    resizeStartPointer = event->globalPosition().toPoint();
    resizeStartGeometry = Place();
}

void NoteWindow::mouseMoveEvent(QMouseEvent* event) {
    if (resizeEdges) {
        setGeometry(ResizedGeometry(resizeStartGeometry, resizeEdges,
                                    event->globalPosition().toPoint() - resizeStartPointer,
                                    minimumSize(), maximumSize()));
        return;
    }
    if (borderStyle == BorderStyle::bsSizeToolWin)
        setCursor(
            CursorForEdges(FrameEdgesAt(event->position().toPoint(), size(), SizingFrameWidth)));
}

void NoteWindow::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    FormMouseUp();
}

} // namespace pinwell
