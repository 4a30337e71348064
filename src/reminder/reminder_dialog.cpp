/*
 * Lets the user choose a reminder's date, time and sound file in a modal dialog. ask() fills the
 * fields from the current setting, runs the dialog and reads the fields back only if it was
 * accepted. Each showing applies the window manager hints, puts the focus on the date and starts a
 * one-second clock, which hiding stops. Ok goes through acceptChoice, which can refuse and keep
 * the dialog open; cancelling or closing the window gives no choice.
 */
#include "reminder/reminder_dialog.h"

#include "notes/clock.h"
#include "platform/x11_window.h"
#include "storage/date_time_value.h"

#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace pinwell {

namespace {

// Drops the time-zone fields ('t', outside quotes) from a locale time pattern:
// the clock and the time field show the time of day only.
QString withoutTimeZone(const QString& pattern) {
    // A doubled quote flips the flag twice and so leaves it as it was. For "HH:mm:ss t" the loop
    // leaves a trailing space, which simplified() removes.
    QString result;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            result += c;
    }
    return result.simplified();
}

// A pattern without seconds gives way to HH:mm:ss, so that the ticking clock and the time field
// both show them.
QString longTimePattern() {
    const QString pattern = withoutTimeZone(QLocale::system().timeFormat(QLocale::LongFormat));
    return pattern.contains(u's') ? pattern : QStringLiteral("HH:mm:ss");
}

// A two-digit year would send any date the user edits into the last century.
QString shortDatePattern() {
    QString pattern = QLocale::system().dateFormat(QLocale::ShortFormat);
    // The test keeps an existing "yyyy" from being doubled to eight letters; "dd.MM.yy" becomes
    // "dd.MM.yyyy".
    if (!pattern.contains(QLatin1String("yyyy")))
        pattern.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return pattern;
}

// The places fit captions in a narrow font; a caption wider than its place
// grows to the right, where no label has a neighbour.
QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    return label;
}

// Widens the label if its text needs it and never narrows it. The size hint depends on the font,
// so call this after the font is set.
void fitCaption(QLabel* label) {
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
}

QFrame* makeBevel(QWidget* parent, const QRect& place) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(place);
    return line;
}

} // namespace

ReminderDialog::ReminderDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("reminderDialog"));
    setWindowTitle(QStringLiteral("Напоминание о записке"));
    setFixedSize(249, 197);
    // The controls' places and sizes below are measured for an 11-pixel font.
    QFont small = font();
    // Set before any label is made, because fitCaption measures the captions in this font.
    small.setPixelSize(11);
    setFont(small);

    headingLabel = makeLabel(this, QStringLiteral("Напоминание"), {8, 8, 82, 13});
    QFont bold = headingLabel->font();
    bold.setBold(true);
    headingLabel->setFont(bold);
    fitCaption(headingLabel);

    // Empty until updateClock fills it as the dialog shows.
    clockLabel = makeLabel(this, QString(), {176, 4, 65, 17});
    clockLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    clockLabel->setAlignment(Qt::AlignCenter);

    headingSeparator = makeBevel(this, {8, 24, 233, 5});
    promptLabel = makeLabel(this, QStringLiteral("Напомнить о записке:"), {8, 32, 114, 13});
    dateLabel = makeLabel(this, QStringLiteral("Дата"), {8, 60, 26, 13});
    timeLabel = makeLabel(this, QStringLiteral("Время"), {128, 60, 33, 13});
    for (QLabel* caption : {promptLabel, dateLabel, timeLabel})
        fitCaption(caption);

    dateEdit = new QDateEdit(this);
    dateEdit->setGeometry(8, 76, 113, 21);
    dateEdit->setDisplayFormat(shortDatePattern());
    dateEdit->setCalendarPopup(true);

    timeEdit = new QTimeEdit(this);
    timeEdit->setGeometry(128, 76, 113, 21);
    timeEdit->setDisplayFormat(longTimePattern());

    soundLabel = makeLabel(this, QStringLiteral("Проиграть звуковой файл"), {8, 108, 133, 13});
    fitCaption(soundLabel);

    soundEdit = new QLineEdit(this);
    soundEdit->setGeometry(8, 124, 189, 21);

    browseButton = new QPushButton(QStringLiteral("..."), this);
    browseButton->setGeometry(204, 124, 37, 21);
    // Push buttons in a dialog are auto-default unless told otherwise: a focused one would take
    // the default role from Ok.
    browseButton->setAutoDefault(false);

    buttonsSeparator = makeBevel(this, {8, 152, 233, 5});

    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton->setGeometry(84, 164, 75, 25);
    cancelButton->setAutoDefault(false);

    okButton = new QPushButton(QStringLiteral("Ok"), this);
    okButton->setGeometry(164, 164, 75, 25);
    okButton->setDefault(true);

    // Each call links one pair, so the calls build a chain in this order: date, time, Ok, Cancel,
    // sound, browse. It differs from the order in which the controls are made.
    setTabOrder(dateEdit, timeEdit);
    setTabOrder(timeEdit, okButton);
    setTabOrder(okButton, cancelButton);
    setTabOrder(cancelButton, soundEdit);
    setTabOrder(soundEdit, browseButton);

    connect(browseButton, &QPushButton::clicked, this, &ReminderDialog::chooseSoundFile);
    connect(okButton, &QPushButton::clicked, this, &ReminderDialog::acceptChoice);
    connect(cancelButton, &QPushButton::clicked, this, &ReminderDialog::cancel);

    // The clock runs only while the dialog shows: hidden, it would wake the program
    // every second for nothing.
    clockTimer = new QTimer(this);
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this, &ReminderDialog::updateClock);
}

ReminderDialog::~ReminderDialog() = default;

// Uses the same pattern as the time field, so the clock and the field read alike.
QString ReminderDialog::longTimeText(QTime time) {
    return QLocale::system().toString(time, longTimePattern());
}

void ReminderDialog::fill(bool alarmEnabled, DateTimeValue alarmDate, DateTimeValue alarmTime,
                          const QString& sound) {
    if (alarmEnabled) {
        dateEdit->setDate(dateOf(alarmDate));
        timeEdit->setTime(timeOf(alarmTime));
    } else {
        // With no reminder set, the fields start at the present minute with the seconds cleared:
        // 14:37:52 is offered as 14:37:00. The clock is read once, so that date and time cannot
        // fall on different sides of midnight.
        const QDateTime now = localNow();
        dateEdit->setDate(now.date());
        timeEdit->setTime(QTime(now.time().hour(), now.time().minute(), 0));
    }
    soundEdit->setText(sound);
}

ReminderChoice ReminderDialog::chosen() const {
    return {dateTimeValueOf(dateEdit->date()), dateTimeValueOf(timeEdit->time()),
            soundEdit->text()};
}

std::optional<ReminderChoice> ReminderDialog::ask(const ReminderSetting& current) {
    // Refilled on every call, so edits left from a cancelled round do not come back.
    fill(current.enabled, current.date, current.time, current.sound);
    // exec() runs its own event loop until the dialog closes, so timers and other events are still
    // handled during this call.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return chosen();
}

void ReminderDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The native window exists by now but is mapped only after this event, which is when
    // askForFixedDialog has to be called. Both hints are repeated at each showing, in case the
    // native window was made anew.
    markSkipTaskbar(windowHandle());
    askForFixedDialog(windowHandle(), true);
    if (!shownBefore) {
        shownBefore = true;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Centred only the first time; later showings leave the place alone. On a 1920 × 1080
        // screen at the origin, the centre (959, 539) less the dialog's own (124, 98) puts the
        // corner at (835, 441).
        move(screen.center() - rect().center());
    }
    focusDateAndStartClock();
}

void ReminderDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    clockTimer->stop();
}

void ReminderDialog::keyPressEvent(QKeyEvent* event) {
    // Esc is no way out of this dialog; only "Отмена" or closing the window is.
    if (event->key() == Qt::Key_Escape) {
        // Returns before QDialog sees the key, because its handler would reject the dialog.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ReminderDialog::focusDateAndStartClock() {
    dateEdit->setFocus();
    // The right time from the first moment, then a tick a second.
    updateClock();
    clockTimer->start();
}

void ReminderDialog::updateClock() {
    clockLabel->setText(longTimeText(localNow().time()));
}

// Made on first use and then reused; as a child of this dialog it is deleted with it.
QFileDialog* ReminderDialog::soundChooser() {
    if (!fileChooser) {
        fileChooser = new QFileDialog(this);
        fileChooser->setNameFilter(QStringLiteral("Microsoft PCM (*.wav)"));
        fileChooser->setDefaultSuffix(QStringLiteral("wav"));
        fileChooser->setAcceptMode(QFileDialog::AcceptOpen);
        fileChooser->setFileMode(QFileDialog::ExistingFile);
    }
    return fileChooser;
}

void ReminderDialog::chooseSoundFile() {
    QFileDialog* dialog = soundChooser();
    // Cancelling the chooser leaves the path already in the field untouched.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    soundEdit->setText(QDir::toNativeSeparators(dialog->selectedFiles().constFirst()));
}

void ReminderDialog::acceptChoice() {
    // The notes file keeps one value a line: a line break would split the path
    // and lose the rest of the note's keys.
    if (soundEdit->text().contains(u'\n') || soundEdit->text().contains(u'\r')) {
        // The dialog stays open with the focus on the path, since accept() is not reached. The
        // check matters even for text nobody typed here, as fill() puts the stored path in
        // unchecked.
        userDialogs().warn(this, QStringLiteral("Путь к звуковому файлу не может содержать "
                                                "перевод строки. Исправьте путь или выберите "
                                                "файл кнопкой \"...\"."));
        soundEdit->setFocus();
        return;
    }
    accept();
}

void ReminderDialog::cancel() {
    // Makes exec() return Rejected, so ask() gives no choice.
    reject();
}

} // namespace pinwell
