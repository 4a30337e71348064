// ReminderDialog: the one reminder dialog of the program, shared by all notes.
#pragma once

#include "notes/user_dialogs.h"

#include <QDialog>

#include <optional>

class QDateEdit;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QTimer;

namespace pinwell {

class ReminderDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReminderDialog(QWidget* parent = nullptr);
    ~ReminderDialog() override;

    // Loads a note's reminder: an armed one shows its own date and time; a
    // disarmed one proposes today and the current minute. The sound field
    // always gets the note's sound.
    void Fill(bool alarmEnabled, DateTimeValue alarmDate, DateTimeValue alarmTime,
              const QString& sound);

    // The values the pickers and the sound field hold now.
    ReminderChoice Chosen() const;

    // Fill, run modally, and hand back the choice on "Ok"; nothing on
    // "Отмена" or when the window is closed.
    std::optional<ReminderChoice> Ask(const ReminderSetting& current);

    // The system's long time text without the time zone, as the clock shows it.
    static QString LongTimeText(QTime time);

    QLabel* Label2;
    QLabel* Panel1;
    QFrame* Bevel1;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label4;
    QDateEdit* DateTimePicker1;
    QTimeEdit* DateTimePicker2;
    QLabel* Label5;
    QLineEdit* Edit1;
    QPushButton* Button3;
    QFrame* Bevel2;
    QPushButton* Button2;
    QPushButton* Button1;
    QTimer* Timer1;
    // The sound file chooser, made when first opened: building one costs more
    // than the rest of the program's start-up.
    QFileDialog* OpenDialog1();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFileDialog* openDialog = nullptr;
    void FormShow();
    void Timer1Timer();
    void Button3Click();
    void Button1Click();
    void Button2Click();

    bool shownBefore_ = false;
};


} // namespace pinwell
