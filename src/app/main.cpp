// Process start: one instance, the main window, the message loop, the ordered end.
#include "display_choice.h"
#include "instance_lock.h"
#include "main_window.h"
#include "note_save_run.h"
#include "owned_windows.h"
#include "qt_texts.h"
#include "quit_signals.h"
#include "reminder_dialog.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    pinwell::InstanceLock lock;
    if (lock.Acquire() == pinwell::InstanceLock::Result::HeldElsewhere)
        return 0; // another instance runs: leave silently, tell it nothing

    const QString noDisplay = pinwell::ChooseX11Display();
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplay));
        return 1;
    }

    QApplication app(argc, argv);
    pinwell::LoadRussianQtTexts();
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
