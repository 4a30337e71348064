// Process start: the command line, one instance, the display, the notes and the tray, the
// message loop, the ordered end.
#include "app/command_line.h"
#include "app/deleted_notes_listing.h"
#include "app/desktop_dialogs.h"
#include "app/notes_location.h"
#include "app/program_commands.h"
#include "app/qt_texts.h"
#include "app/tray_form.h"
#include "files/standard_streams.h"
#include "note/note_board.h"
#include "notes/clock.h"
#include "notes/note_save_run.h"
#include "notes/session.h"
#include "platform/command_channel.h"
#include "platform/display_choice.h"
#include "platform/instance_lock.h"
#include "platform/login_name.h"
#include "platform/quit_signals.h"
#include "platform/x11_window.h"
#include "storage/daily_backup.h"
#include "storage/deleted_notes.h"
#include "storage/notes_export.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <thread>

namespace {

QStringList arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Either this start holds the lock and becomes the instance, or the command
// reaches the one that runs. An instance still starting up (or just ending)
// holds the lock without listening yet: it is asked again for a while.
enum class Role { Instance, Delivered, Failed, NothingToDo };

Role takeRole(pinwell::InstanceLock& lock, const pinwell::ProgramCommand& command) {
    QElapsedTimer waited;
    waited.start();
    QString error;
    for (;;) {
        switch (lock.acquire()) {
        case pinwell::InstanceLock::Result::Acquired:
            return command.startsInstance() ? Role::Instance : Role::NothingToDo;
        case pinwell::InstanceLock::Result::Unavailable:
            // Running unguarded could let two copies write one notes file.
            pinwell::printWarning(
                QStringLiteral("no folder of the user's own can hold the instance lock"));
            return Role::Failed;
        case pinwell::InstanceLock::Result::HeldElsewhere:
            break;
        }
        if (command.name.isEmpty())
            return Role::NothingToDo; // another instance runs: leave silently, tell it nothing
        switch (pinwell::sendCommand(command.name, command.text.value_or(QString()), &error)) {
        case pinwell::SendResult::Delivered:
            return Role::Delivered;
        case pinwell::SendResult::Refused:
            pinwell::printWarning(error);
            return Role::Failed;
        case pinwell::SendResult::NoListener:
            break;
        }
        if (waited.elapsed() > 10000) {
            pinwell::printWarning(QStringLiteral("the running Pinwell does not answer"));
            return Role::Failed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // Before anything touches the display: help and errors work without one.
    const pinwell::CommandLine commandLine = pinwell::parseCommandLine(arguments(argc, argv));
    switch (commandLine.outcome) {
    case pinwell::CommandLine::Outcome::Help:
    case pinwell::CommandLine::Outcome::Version:
        pinwell::printText(stdout, commandLine.output);
        return 0;
    case pinwell::CommandLine::Outcome::UsageError:
        pinwell::printText(stderr, commandLine.output);
        return 2;
    case pinwell::CommandLine::Outcome::Export: {
        // Reads the notes file alone: no lock, no display, whether Pinwell runs or not.
        const QString notesFile = pinwell::userNotesFilePath();
        const QString failure =
            pinwell::exportNotes(notesFile, commandLine.exportTarget, commandLine.overwrite);
        if (failure.isEmpty())
            return 0;
        pinwell::printWarning(failure);
        return 1;
    }
    case pinwell::CommandLine::Outcome::ListDeleted:
    case pinwell::CommandLine::Outcome::Run:
        break;
    }
    if (!commandLine.warning.isEmpty())
        pinwell::printWarning(commandLine.warning);
    // The deleted notes' file and the daily backups carry the machine's name.
    pinwell::DailyBackup::useMachineName(pinwell::configuredMachineName());
    if (commandLine.outcome == pinwell::CommandLine::Outcome::ListDeleted ||
        commandLine.command.name == pinwell::commandnames::Restore) {
        // Only the running Pinwell writes the file, each change whole: reading it
        // alone is safe, whether Pinwell runs or not.
        const pinwell::DeletedNotes deleted(
            pinwell::DeletedNotes::pathBeside(pinwell::userNotesFilePath()));
        const QList<pinwell::DeletedNote> listed = deleted.entries(pinwell::localNow());
        if (commandLine.outcome == pinwell::CommandLine::Outcome::ListDeleted) {
            pinwell::printText(stdout, pinwell::deletedNotesListing(listed));
            return 0;
        }
        const int number = commandLine.command.text.value_or(QString()).toInt();
        if (!std::any_of(listed.cbegin(), listed.cend(),
                         [number](const pinwell::DeletedNote& d) { return d.number == number; })) {
            pinwell::printWarning(
                QStringLiteral("no deleted note %1; \"pinwell --list-deleted\" lists them")
                    .arg(number));
            return 1;
        }
    }

    pinwell::InstanceLock lock;
    switch (takeRole(lock, commandLine.command)) {
    case Role::Instance:
        break;
    case Role::Delivered:
    case Role::NothingToDo:
        return 0;
    case Role::Failed:
        return 1;
    }

    const QString noDisplay = pinwell::chooseX11Display();
    if (!noDisplay.isEmpty()) {
        pinwell::printWarning(noDisplay);
        return 1;
    }

    QApplication app(argc, argv);
    pinwell::loadRussianQtTexts();
    QApplication::setApplicationName(QStringLiteral("Pinwell"));
    QApplication::setDesktopFileName(QStringLiteral("org.pinwell.Pinwell"));
    QApplication::setQuitOnLastWindowClosed(false);

    pinwell::CommandListener listener;
    {
        pinwell::DesktopDialogs dialogs;
        const pinwell::DialogsInUse dialogsInUse(&dialogs);
        // Window opacity shows only where a compositing manager ran at start.
        pinwell::Session session(pinwell::userNotesFile(), pinwell::compositorRunning());
        const bool firstStart = !QFileInfo::exists(session.notesFilePath());
        pinwell::NoteBoard board(session);
        pinwell::quitOnTerminationSignals([&board] { pinwell::endProgram(board); });
        pinwell::TrayForm tray(board);
        QObject::connect(&listener, &pinwell::CommandListener::commandReceived, &tray,
                         [&board, &tray](const QString& name, const QString& argument) {
                             pinwell::runProgramCommand(board, tray, name, argument);
                         });
        // Listening only now that the notes are loaded and a command has somewhere
        // to go: a later start that comes earlier finds no listener and asks again.
        listener.listen();
        tray.announceStart(firstStart);
        if (!commandLine.command.name.isEmpty())
            QTimer::singleShot(0, &tray, [&board, &tray, &commandLine] {
                pinwell::runProgramCommand(board, tray, commandLine.command);
            });
        app.exec();
        const pinwell::NoteSaveRun run(session); // notes still shown save once more
        board.closeAll();
    }
    return 0;
}
