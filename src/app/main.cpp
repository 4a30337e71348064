// Process start: one instance, the main window, the message loop, the ordered end.
#include "instance_lock.h"
#include "main_window.h"
#include "note_save_run.h"
#include "owned_windows.h"
#include "quit_signals.h"
#include "reminder_dialog.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    pinwell::InstanceLock lock;
    switch (lock.Acquire()) {
    case pinwell::InstanceLock::Result::Acquired:
        break;
    case pinwell::InstanceLock::Result::HeldElsewhere:
        return 0; // another instance runs: leave silently, tell it nothing
    case pinwell::InstanceLock::Result::Unavailable:
        // Running unguarded could let two copies write one notes file.
        std::fputs("pinwell: no folder of the user's own can hold the instance lock\n", stderr);
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pinwell"));
    QApplication::setQuitOnLastWindowClosed(false);
    pinwell::QuitOnTerminationSignals(pinwell::EndProgram);

    {
        pinwell::TForm1 form1;
        pinwell::OwnWindow(new pinwell::TForm3); // sets pinwell::Form3
        app.exec();
        const pinwell::NoteSaveRun run; // notes still shown save once more
        pinwell::DestroyOwnedWindows();
    }
    return 0;
}
