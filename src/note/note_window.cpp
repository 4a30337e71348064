// NoteWindow's controls, their layout, and the window events that reach its handlers.
#include "note/note_window.h"

#include "note/widgets/note_accessibility.h"
#include "note/widgets/note_controls.h"
#include "note/widgets/note_editor.h"
#include "note/widgets/sizing_frame.h"
#include "note/widgets/window_drag.h"
#include "notes/note_search.h"
#include "notes/placement.h"
#include "platform/address_opener.h"
#include "platform/x11_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QWindow>

#include <map>

namespace pinwell {

namespace {

// The note's fonts: the desktop's sans-serif at 11 and 13 pixels, the sizes the
// note's layout and its 21-pixel caption strip are drawn for. Made once, for every
// note.
const QFont& sansFont(int pixels, bool bold = false) {
    static std::map<std::pair<int, bool>, QFont> made;
    const auto [at, isNew] = made.try_emplace({pixels, bold}, QStringLiteral("Sans Serif"));
    if (isNew) {
        at->second.setStyleHint(QFont::SansSerif);
        at->second.setPixelSize(pixels);
        at->second.setBold(bold);
    }
    return at->second;
}

// How every note's edit box is set up.
void configureEditBox(NoteEditor& box) {
    box.setFrameShape(QFrame::NoFrame);
    box.setFont(sansFont(13));
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setTabChangesFocus(false); // Tab types a tab
}

} // namespace

const NoteWindow::EditBoxTraits& NoteWindow::editBoxLayout() {
    static const EditBoxTraits traits = [] {
        NoteEditor probe;
        configureEditBox(probe);
        return EditBoxTraits{probe.font(), probe.document()->defaultTextOption(),
                             probe.document()->documentMargin()};
    }();
    return traits;
}

NoteWindow::NoteWindow(Session& session, const NoteColors& colors)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), session(session) {
    state.onTop = false; // until the note is restored or started
    state.captionColor = colors.caption;
    state.stickerColor = colors.body;
    state.textColor = colors.text;
    setMinimumSize(MinNoteWidth, MinNoteHeight);
    setMaximumSize(MaxNoteWidth, MaxNoteHeight);
    resize(207, 127);
    kept = geometry();
    setAccessibleName(noteListTitle(QString()));
    // No font of the window's own: it draws no text, and the strip, the body and the
    // edit box each take theirs. A window's font would go down to every control
    // made in it, to be resolved again there.
    buildControls();
    layoutControls();
}

NoteWindow::~NoteWindow() {
    // A note that is still visible when it is destroyed saves itself once more.
    if (isVisible())
        hide();
}

void NoteWindow::buildControls() {
    installNoteAccessibility(); // in place already; the call links it in
    // Each control takes its font and palette before it has children: what is set
    // on a widget later goes down to each of its children again, in a round of
    // events there, which hundreds of notes made at start-up would all pay for.
    caption = new CaptionStrip(this);
    caption->setAutoFillBackground(true);
    caption->setFont(sansFont(11, true));
    paintControl(caption);

    // Created bottom to top: the shadow, the line, the outline that takes the
    // strip's presses, the button.
    captionTextShadow = new QLabel(caption);
    captionTextShadow->setObjectName(QLatin1String(CaptionShadowName));
    paintControl(captionTextShadow);
    captionText = new QLabel(caption);
    // Wide enough for any strip, the text at their top left: the strip clips them, so
    // a changed first line needs no new size, which would lay the text out again.
    captionTextShadow->setGeometry(27, 5, MaxNoteWidth, CaptionHeight);
    captionText->setGeometry(26, 4, MaxNoteWidth, CaptionHeight);
    for (QLabel* label : {captionTextShadow, captionText}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAttribute(Qt::WA_TranslucentBackground);
    }
    outline = new ShapeWidget(caption);
    optionsButton = new GlyphButton(caption);
    optionsButton->setGeometry(1, 1, 19, 19);
    optionsButton->setAutoRaise(true);
    optionsButton->setCheckable(true);
    optionsButton->setFocusPolicy(Qt::NoFocus);
    optionsButton->setIconSize(QSize(16, 16));
    optionsButton->setToolTip(QStringLiteral("Note options"));
    // The hint above is the note's own text, shown on hover; a reader gets Russian.
    optionsButton->setAccessibleName(QStringLiteral("Параметры записки"));
    optionsButton->setAccessibleDescription(
        QStringLiteral("Меню записки; с клавиатуры Shift+F10 или клавиша меню"));
    connect(optionsButton, &QToolButton::clicked, this, &NoteWindow::openOptionsMenu);

    leftLine = new ShapeWidget(this);
    rightLine = new ShapeWidget(this);
    bottomLine = new ShapeWidget(this);

    body = new BodyLabel(this);
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->setAutoFillBackground(true);
    body->setFont(sansFont(13));
    paintControl(body);
    paintInk();
    connect(body, &BodyLabel::doubleClicked, this, &NoteWindow::toggleEditMode);
    connect(body, &BodyLabel::addressChosen, this,
            [](const QUrl& address) { openAddress(address); });

    connectControls();
}

QList<ShapeWidget*> NoteWindow::bodyLines() const {
    return {leftLine, rightLine, bottomLine};
}

NoteEditor* NoteWindow::editBox() {
    if (!editor)
        buildEditor();
    return editor;
}

void NoteWindow::buildEditor() {
    editor = new NoteEditor(this);
    configureEditBox(*editor);
    editor->setReadOnly(true);
    editor->hide();
    editor->setGeometry(bodyRect());
    editor->setPlainText(textWithoutEditor);
    textWithoutEditor.clear();
    applyEditBoxColors();
    connect(editor, &NoteEditor::doubleClicked, this, &NoteWindow::toggleEditMode);
    // The window sees every key before the edit box does.
    editor->installEventFilter(this);
    // Connected last, so that building the box does not count as a change.
    connect(editor, &QPlainTextEdit::textChanged, this, &NoteWindow::whenTextChanged);
}

QRect NoteWindow::bodyRect() const {
    const int frame = frameStyle == Frame::Sizing ? SizingFrameWidth : 0;
    const QRect client = rect().adjusted(frame, frame, -frame, -frame);
    const int top = client.top() + CaptionHeight;
    const int bottomLine = qMax(top, client.top() + client.height() - 1);
    return QRect(client.left() + 1, top, qMax(0, client.width() - 2), bottomLine - top);
}

// Aligned as the design had them: the strip across the top, the bottom line under
// the body, the side lines between them, the body filling the rest.
void NoteWindow::layoutControls() {
    const int frame = frameStyle == Frame::Sizing ? SizingFrameWidth : 0;
    const QRect client = rect().adjusted(frame, frame, -frame, -frame);
    const QRect area = bodyRect();
    caption->setGeometry(client.left(), client.top(), client.width(), CaptionHeight);
    outline->setGeometry(0, 0, client.width(), CaptionHeight);
    bottomLine->setGeometry(client.left(), area.bottom() + 1, client.width(), 1);
    leftLine->setGeometry(client.left(), area.top(), 1, area.height());
    rightLine->setGeometry(client.left() + client.width() - 1, area.top(), 1, area.height());
    body->setGeometry(area);
    if (editor)
        editor->setGeometry(area);
}

// The width at which the edit box wraps: its viewport, less the document's margins.
// With no box made yet, the box that would be made in view mode, without scroll bar.
int NoteWindow::editBoxLineWidth() const {
    int width = bodyRect().width();
    if (editor && editor->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        width -= editor->verticalScrollBar()->sizeHint().width();
    return width - 2 * int(editBoxLayout().margin);
}

bool NoteWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        whenActivated();
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        keepPlace(*event);
    return QWidget::event(event);
}

// Our own moves and resizes come as events that are not spontaneous: on a visible
// window at once, on a hidden one when it is next shown. The window manager's
// reports count while the user moves or resizes the note through its frame; any
// other report may be stale (an answer to an earlier request) or wrong (a position
// asked for while the window was being framed), and a move is believed only where
// the X server has the window there too.
void NoteWindow::keepPlace(const QEvent& event) {
    if (event.spontaneous() && !userPlacing()) {
        if (event.type() == QEvent::Move)
            followWindowManagerMove(static_cast<const QMoveEvent&>(event).pos());
        return;
    }
    if (event.type() == QEvent::Move)
        kept.moveTopLeft(static_cast<const QMoveEvent&>(event).pos());
    else
        kept.setSize(static_cast<const QResizeEvent&>(event).size());
}

// The user moved the note with the window manager's own gesture (Alt+drag, or a
// program that moves windows): the note is where it says, and is saved there.
void NoteWindow::followWindowManagerMove(const QPoint& reported) {
    if (!isVisible() || reported == kept.topLeft())
        return;
    if (windowPlaceOnScreen(windowHandle()) != reported)
        return;
    kept.moveTopLeft(reported);
    save();
}

bool NoteWindow::userPlacing() const {
    return frameResizing || (drag && drag->isActive());
}

void NoteWindow::placeAt(const QRect& wanted) {
    kept =
        QRect(wanted.topLeft(), wanted.size().expandedTo(minimumSize()).boundedTo(maximumSize()));
    setGeometry(kept);
}

QRect NoteWindow::place() const {
    QRect where = kept;
    // Set while hidden: the events that tell of it come with the next show.
    if (testAttribute(Qt::WA_PendingMoveEvent))
        where.moveTopLeft(pos());
    if (testAttribute(Qt::WA_PendingResizeEvent))
        where.setSize(size());
    return where;
}

void NoteWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // The window exists now but is not mapped yet: the state it maps with counts.
    markSkipTaskbar(windowHandle());
    keepEmptyTitle(windowHandle());
    whenShown();
}

void NoteWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    frameResizing = false;
    if (!event->spontaneous())
        whenHidden();
}

void NoteWindow::closeEvent(QCloseEvent* event) {
    // A close request from the window manager (its own Alt+F4 binding, a pager)
    // comes without the key press that would clear allowClose: it is refused all
    // the same, as a note ends only by its deletion or with the program.
    event->setAccepted(mayClose() && !event->spontaneous());
}

void NoteWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void NoteWindow::paintEvent(QPaintEvent*) {
    if (frameStyle != Frame::Sizing)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void NoteWindow::mousePressEvent(QMouseEvent* event) {
    frameResizing = false; // the last resize is over once the button goes down again
    if (frameStyle != Frame::Sizing || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const Qt::Edges edges = frameEdgesAt(event->position().toPoint(), size(), SizingFrameWidth);
    if (!edges)
        return;
    if (windowHandle() && windowHandle()->startSystemResize(edges)) {
        frameResizing = true;
        return;
    }
    resizeEdges = edges;
    resizeStartPointer = event->globalPosition().toPoint();
    resizeStartGeometry = place();
}

void NoteWindow::mouseMoveEvent(QMouseEvent* event) {
    if (resizeEdges) {
        setGeometry(resizedGeometry(resizeStartGeometry, resizeEdges,
                                    event->globalPosition().toPoint() - resizeStartPointer,
                                    minimumSize(), maximumSize()));
        return;
    }
    if (frameStyle == Frame::Sizing)
        setCursor(
            cursorForEdges(frameEdgesAt(event->position().toPoint(), size(), SizingFrameWidth)));
}

void NoteWindow::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    endFrameResize();
}

} // namespace pinwell
