/*
 * Builds a dialog that edits three colours kept as integers in one array, with a text field, a
 * swatch button and a shared preview as views of it. Typing and the colour chooser both end in
 * setPart, which stores the value and has showPart bring the views into line. The array takes a
 * new value only from a complete colour, so it stays usable while a field holds half a text; the
 * OK button is judged by the fields instead. ask refills everything before it runs, so one dialog
 * can be asked again.
 */
#include "app/note_colors_dialog.h"

#include "platform/x11_window.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace pinwell {

// A little note in the dialog's colours, drawn by the rule the note's own controls
// follow: the strip in the caption colour with the first line in the text colour
// over its shadow in the body colour, the body and its text below, the outline in
// the text colour.
class NotePreview : public QWidget {
public:
    explicit NotePreview(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("notePreview"));
        setFixedSize(160, 72);
    }

    // A repaint is only scheduled here, so the several calls that one fill makes can end in a
    // single painting.
    void setColors(const NoteColors& shown) {
        colors = shown;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor caption = colorFromTColor(colors.caption);
        const QColor body = colorFromTColor(colors.body);
        const QColor text = colorFromTColor(colors.text);
        const QRect strip(0, 0, width(), 21);
        painter.fillRect(rect(), body);
        painter.fillRect(strip, caption);
        painter.setPen(text);
        // An outline one pixel wide reaches one pixel past the given width and height; without the
        // -1 the right and bottom edges would fall outside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.drawRect(strip.adjusted(0, 0, -1, -1));
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        const QString firstLine = QStringLiteral("Записка");
        // The shadow goes first, one pixel right of and below the text, so that the text drawn
        // next covers all but its edge.
        painter.setPen(body);
        painter.drawText(strip.adjusted(9, 1, 0, 1), Qt::AlignVCenter, firstLine);
        painter.setPen(text);
        painter.drawText(strip.adjusted(8, 0, 0, 0), Qt::AlignVCenter, firstLine);
        painter.setFont(font());
        painter.drawText(rect().adjusted(8, 25, -4, -4), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("Текст записки\nв этих цветах"));
    }

private:
    NoteColors colors;
};

namespace {

struct PartTexts {
    const char* label;
    const char* name; // the controls' object names begin with it
    const char* chooserTitle;
};

// Indexed by Part, so the rows must keep the order Caption, Body, Text.
constexpr PartTexts Parts[] = {
    {"&Заголовок:", "caption", "Цвет заголовка"},
    {"&Фон:", "body", "Цвет фона"},
    {"&Текст:", "text", "Цвет текста"},
};

// "#rrggbb", or the same without "#"; nothing for any other text.
std::optional<QColor> colorOfText(const QString& text) {
    const QString hex = text.startsWith(u'#') ? text.mid(1) : text;
    // The length is checked first because QColor also reads shorter and longer forms: "#abc" would
    // pass as a colour. "##12345" gets through this check, but becomes "##12345" again below and
    // is found invalid.
    if (hex.size() != 6)
        return std::nullopt;
    const QColor color = QColor::fromString(QString(u'#' + hex));
    if (!color.isValid())
        return std::nullopt;
    return color;
}

QIcon swatch(const QColor& color) {
    QPixmap picture(16, 16);
    picture.fill(color);
    QPainter painter(&picture);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawRect(0, 0, 15, 15);
    return QIcon(picture);
}

} // namespace

NoteColorsDialog::NoteColorsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("noteColorsDialog"));
    setWindowTitle(QStringLiteral("Цвета записки"));

    auto* grid = new QGridLayout;
    const auto* hexPattern = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("#?[0-9A-Fa-f]{6}")), this);
    // The Part value serves as the index into every array and as the grid row.
    for (int part = Caption; part <= Text; ++part) {
        const PartTexts& texts = Parts[part];
        const QString name = QString::fromLatin1(texts.name);
        QLabel* label = labels[part] = new QLabel(QString::fromUtf8(texts.label), this);
        QLineEdit* edit = edits[part] = new QLineEdit(this);
        edit->setObjectName(name + QStringLiteral("ColorEdit"));
        edit->setValidator(hexPattern);
        edit->setMaxLength(7);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("#DDDDDDDD")) +
                            12);
        // With a buddy set, the letter after "&" in the label moves the focus to this field.
        label->setBuddy(edit);
        QPushButton* button = chooseButtons[part] =
            new QPushButton(QStringLiteral("Выбрать…"), this);
        button->setObjectName(name + QStringLiteral("ChooseButton"));
        button->setAccessibleName(QString::fromUtf8(texts.chooserTitle));
        // Otherwise a focused chooser button would take Enter for itself; so Enter stays with the
        // default button.
        button->setAutoDefault(false);
        grid->addWidget(label, part, 0);
        grid->addWidget(edit, part, 1);
        grid->addWidget(button, part, 2);
        // textEdited comes only from the user's typing, not from setText. With textChanged, a
        // proposed text colour written by showPart would count as the user's own and end the
        // proposals.
        connect(edit, &QLineEdit::textEdited, this, [this, part] { whenEdited(Part(part)); });
        connect(button, &QPushButton::clicked, this, [this, part] { choose(Part(part)); });
    }

    preview = new NotePreview(this);

    auto* buttons = new QDialogButtonBox(this);
    okButton = buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    cancelButton = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(preview, 0, Qt::AlignHCenter);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

NoteColorsDialog::~NoteColorsDialog() = default;

void NoteColorsDialog::fill(const NoteColors& given) {
    // All three are stored before the loop, since each showPart hands the whole set to the
    // preview.
    colors = {given.caption, given.body, given.text};
    textChosen = false;
    for (int part = Caption; part <= Text; ++part) {
        // Without this, showPart would leave "aabbcc" standing from an earlier run when the colour
        // given is the same #aabbcc.
        edits[part]->clear(); // shown anew, whatever was typed there before
        showPart(Part(part));
    }
}

NoteColors NoteColorsDialog::chosen() const {
    return {colors[Caption], colors[Body], colors[Text]};
}

std::optional<NoteColors> NoteColorsDialog::ask(const NoteColors& current) {
    fill(current);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return chosen();
}

void NoteColorsDialog::setPart(Part part, TColor color) {
    colors[part] = color;
    if (part == Text)
        textChosen = true;
    // A body colour from the chooser or the field brings a new text colour with it, time after
    // time, until textChosen is set; fill clears that flag again.
    if (part == Body && !textChosen) {
        colors[Text] = readableTextColor(color);
        showPart(Text);
    }
    showPart(part);
}

// A text half typed keeps the colour in use, and "ОК" greyed until it names one. The
// text colour's field typed into, even half, is the user's: no proposal replaces it.
void NoteColorsDialog::whenEdited(Part part) {
    if (part == Text)
        textChosen = true;
    // "#12ab" names no colour and leaves the array alone; "12ab34" goes through setPart, and the
    // field keeps it without the "#".
    if (const auto color = colorOfText(edits[part]->text()))
        setPart(part, tColorFromColor(*color));
    // Needed for the half-typed case, where setPart and its own update are not reached.
    updateOk();
}

void NoteColorsDialog::updateOk() {
    // Checks the texts, not the stored colours, so that accepting never returns a colour other
    // than the one a field names.
    okButton->setEnabled(std::all_of(edits.begin(), edits.end(), [](const QLineEdit* edit) {
        return colorOfText(edit->text()).has_value();
    }));
}

// Shows the colour in use, leaving a text that names it as typed.
void NoteColorsDialog::showPart(Part part) {
    const QColor color = colorFromTColor(colors[part]);
    // A half-typed or empty text compares unequal to any colour, so a choice from the chooser
    // replaces it.
    if (colorOfText(edits[part]->text()) != color)
        edits[part]->setText(color.name());
    chooseButtons[part]->setIcon(swatch(color));
    preview->setColors(chosen());
    updateOk();
}

void NoteColorsDialog::choose(Part part) {
    QColorDialog chooser(colorFromTColor(colors[part]), this);
    chooser.setWindowTitle(QString::fromUtf8(Parts[part].chooserTitle));
    // Qt's own chooser, whatever the desktop offers: its "HTML:" field takes
    // #rrggbb from the keyboard.
    chooser.setOption(QColorDialog::DontUseNativeDialog);
    // Cancelling changes nothing, not even a half-typed text in the field.
    if (chooser.exec() == QDialog::Accepted)
        setPart(part, tColorFromColor(chooser.selectedColor()));
}

void NoteColorsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The native window exists by the time of the show event, so windowHandle() can be passed on
    // here; in the constructor it would still be null.
    markSkipTaskbar(windowHandle());
    askForFixedDialog(windowHandle(), true);
    // Typing replaces the caption colour at once.
    edits[Caption]->setFocus(Qt::TabFocusReason);
    edits[Caption]->selectAll();
}

} // namespace pinwell
