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
    void fill(bool alarmEnabled, DateTimeValue alarmDate, DateTimeValue alarmTime,
              const QString& sound);

    // The values the date and time fields and the sound field hold now.
    ReminderChoice chosen() const;

    // Fills the dialog, runs it modally, and hands back the choice on "Ok";
    // nothing on "Отмена" or when the window is closed.
    std::optional<ReminderChoice> ask(const ReminderSetting& current);

    // The system's long time text without the time zone, as the clock shows it.
    static QString longTimeText(QTime time);

    QLabel* headingLabel;
    QLabel* clockLabel; // the current time, ticking while the dialog shows
    QFrame* headingSeparator;
    QLabel* promptLabel;
    QLabel* dateLabel;
    QLabel* timeLabel;
    QDateEdit* dateEdit;
    QTimeEdit* timeEdit;
    QLabel* soundLabel;
    QLineEdit* soundEdit;      // the path of the sound file the reminder plays
    QPushButton* browseButton; // "...": picks the sound file with soundChooser()
    QFrame* buttonsSeparator;
    QPushButton* cancelButton;
    QPushButton* okButton;
    QTimer* clockTimer;
    // The sound file chooser, made when first opened: building one costs more
    // than the rest of the program's start-up.
    QFileDialog* soundChooser();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFileDialog* fileChooser = nullptr;
    void focusDateAndStartClock();
    void updateClock();
    void chooseSoundFile();
    // Accepts unless the sound path holds a line break.
    void acceptChoice();
    void cancel();

    bool shownBefore = false;
};

} // namespace pinwell
