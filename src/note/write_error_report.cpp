#include "write_error_report.h"

#include "x11_window.h"

#include <QMessageBox>

namespace pinwell {

namespace {

bool refusalReported = false;

// Not modal: the box must not start a nested event loop inside the handler that
// saved, and the notes stay usable while it shows. Nor does it take the focus: a
// refusal mostly comes from a keystroke, and the keys that follow belong to the
// note being typed into; the user clicks the box to put it away.
void ShowMessageBox(const QString& message) {
    auto* box =
        new QMessageBox(QMessageBox::Critical, QStringLiteral("Pinwell"), message, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal); // a message box is application-modal by default
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowFlag(Qt::WindowStaysOnTopHint); // above the always-on-top notes
    box->winId();
    MarkSkipTaskbar(box->windowHandle());
    AskForFixedDialog(box->windowHandle(), true);
    box->show();
}

WriteErrorPresenter& Presenter() {
    static WriteErrorPresenter presenter = ShowMessageBox;
    return presenter;
}

} // namespace

void ReportRefusedWrite(const QString& message) {
    if (refusalReported)
        return;
    refusalReported = true;
    Presenter()(message);
}

void NoteWriteSucceeded() {
    refusalReported = false;
}

WriteErrorPresenter SetWriteErrorPresenter(WriteErrorPresenter presenter) {
    WriteErrorPresenter previous = Presenter();
    Presenter() = presenter ? std::move(presenter) : WriteErrorPresenter(ShowMessageBox);
    return previous;
}

} // namespace pinwell
