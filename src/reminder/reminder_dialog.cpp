#include "reminder/reminder_dialog.h"

#include "storage/date_time_value.h"
#include "notes/clock.h"
#include "platform/x11_window.h"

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
// the clock panel and the picker show the time of day only.
QString WithoutTimeZone(const QString& pattern) {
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

QString LongTimePattern() {
    const QString pattern = WithoutTimeZone(QLocale::system().timeFormat(QLocale::LongFormat));
    return pattern.contains(u's') ? pattern : QStringLiteral("HH:mm:ss");
}

// A two-digit year would send any date the user edits into the last century.
QString ShortDatePattern() {
    QString pattern = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!pattern.contains(QLatin1String("yyyy")))
        pattern.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return pattern;
}

// The places were laid out for a narrower system font; a caption wider than
// its place grows to the right, where no label has a neighbour.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    return label;
}

void FitCaption(QLabel* label) {
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
}

QFrame* MakeBevel(QWidget* parent, const QRect& place) {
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
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Напоминание о записке"));
    setFixedSize(249, 197);
    // The dialog's layout was drawn for an 8-point system font of 11 pixels.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    Label2 = MakeLabel(this, QStringLiteral("Напоминание"), {8, 8, 82, 13});
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    FitCaption(Label2);

    Panel1 = MakeLabel(this, QString(), {176, 4, 65, 17});
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAlignment(Qt::AlignCenter);

    Bevel1 = MakeBevel(this, {8, 24, 233, 5});
    Label1 = MakeLabel(this, QStringLiteral("Напомнить о записке:"), {8, 32, 114, 13});
    Label3 = MakeLabel(this, QStringLiteral("Дата"), {8, 60, 26, 13});
    Label4 = MakeLabel(this, QStringLiteral("Время"), {128, 60, 33, 13});
    for (QLabel* caption : {Label1, Label3, Label4})
        FitCaption(caption);

    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setGeometry(8, 76, 113, 21);
    DateTimePicker1->setDisplayFormat(ShortDatePattern());
    DateTimePicker1->setCalendarPopup(true);

    DateTimePicker2 = new QTimeEdit(this);
    DateTimePicker2->setGeometry(128, 76, 113, 21);
    DateTimePicker2->setDisplayFormat(LongTimePattern());

    Label5 = MakeLabel(this, QStringLiteral("Проиграть звуковой файл"), {8, 108, 133, 13});
    FitCaption(Label5);

    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(8, 124, 189, 21);

    Button3 = new QPushButton(QStringLiteral("..."), this);
    Button3->setGeometry(204, 124, 37, 21);
    Button3->setAutoDefault(false);

    Bevel2 = MakeBevel(this, {8, 152, 233, 5});

    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setGeometry(84, 164, 75, 25);
    Button2->setAutoDefault(false);

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setGeometry(164, 164, 75, 25);
    Button1->setDefault(true);

    setTabOrder(DateTimePicker1, DateTimePicker2);
    setTabOrder(DateTimePicker2, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Edit1);
    setTabOrder(Edit1, Button3);

    connect(Button3, &QPushButton::clicked, this, &ReminderDialog::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &ReminderDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &ReminderDialog::Button2Click);

    // The clock runs only while the dialog shows: hidden, it would wake the program
    // every second for nothing.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &ReminderDialog::Timer1Timer);
}

ReminderDialog::~ReminderDialog() = default;

QString ReminderDialog::LongTimeText(QTime time) {
    return QLocale::system().toString(time, LongTimePattern());
}

void ReminderDialog::Fill(bool alarmEnabled, DateTimeValue alarmDate, DateTimeValue alarmTime,
                  const QString& sound) {
    if (alarmEnabled) {
        DateTimePicker1->setDate(DateOf(alarmDate));
        DateTimePicker2->setTime(TimeOf(alarmTime));
    } else {
        const QDateTime now = LocalNow();
        DateTimePicker1->setDate(now.date());
        DateTimePicker2->setTime(QTime(now.time().hour(), now.time().minute(), 0));
    }
    Edit1->setText(sound);
}

ReminderChoice ReminderDialog::Chosen() const {
    return {DateTimeValueOf(DateTimePicker1->date()), DateTimeValueOf(DateTimePicker2->time()),
            Edit1->text()};
}

std::optional<ReminderChoice> ReminderDialog::Ask(const ReminderSetting& current) {
    Fill(current.enabled, current.date, current.time, current.sound);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Chosen();
}

void ReminderDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    MarkSkipTaskbar(windowHandle());
    AskForFixedDialog(windowHandle(), true);
    if (!shownBefore_) {
        shownBefore_ = true;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        move(screen.center() - rect().center());
    }
    FormShow();
}

void ReminderDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    Timer1->stop();
}

void ReminderDialog::keyPressEvent(QKeyEvent* event) {
    // Esc is no way out of this dialog; only "Отмена" or closing the window is.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ReminderDialog::FormShow() {
    DateTimePicker1->setFocus();
    // The right time from the first moment, then a tick a second.
    Timer1Timer();
    Timer1->start();
}

void ReminderDialog::Timer1Timer() {
    Panel1->setText(LongTimeText(LocalNow().time()));
}

QFileDialog* ReminderDialog::OpenDialog1() {
    if (!openDialog) {
        openDialog = new QFileDialog(this);
        openDialog->setNameFilter(QStringLiteral("Microsoft PCM (*.wav)"));
        openDialog->setDefaultSuffix(QStringLiteral("wav"));
        openDialog->setAcceptMode(QFileDialog::AcceptOpen);
        openDialog->setFileMode(QFileDialog::ExistingFile);
    }
    return openDialog;
}

void ReminderDialog::Button3Click() {
    QFileDialog* dialog = OpenDialog1();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return;
    Edit1->setText(QDir::toNativeSeparators(dialog->selectedFiles().constFirst()));
}

void ReminderDialog::Button1Click() {
    // The notes file keeps one value a line: a line break would split the path
    // and lose the rest of the note's keys.
    if (Edit1->text().contains(u'\n') || Edit1->text().contains(u'\r')) {
        Dialogs().warn(this, QStringLiteral("Путь к звуковому файлу не может содержать "
                                            "перевод строки. Исправьте путь или выберите "
                                            "файл кнопкой \"...\"."));
        Edit1->setFocus();
        return;
    }
    accept();
}

void ReminderDialog::Button2Click() {
    reject();
}

} // namespace pinwell
