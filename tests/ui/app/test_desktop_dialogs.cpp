// The program's questions and messages as the desktop shows them, asked by a real
// note: the delete question's box.
#include "app/desktop_dialogs.h"
#include "note_fixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

using namespace pinwell;
using pinwell::test::NoteFixture;

// Checks the delete question from inside its own modal loop. deleteNote() does not return until
// the box is answered, so a timer queued beforehand finds the box, copies its properties into
// locals and clicks No; the comparisons follow once the call is back.
class TestDesktopDialogs : public QObject {
    Q_OBJECT
private slots:
    void deleteQuestionBoxAsksAboveAllWindows() {
        NoteFixture f;
        DesktopDialogs desktop;
        // Declared after desktop, so it is destroyed before the object it points to.
        const DialogsInUse inUse(&desktop);
        NoteFixture::setClipboardText("Box\nbody");
        QPointer<NoteWindow> note = f.newNote();
        QString title, text;
        bool onTop = false, modal = false;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failure here leaves only the lambda; the comparisons below still run.
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            onTop = box->windowFlags() & Qt::WindowStaysOnTopHint;
            modal = box->windowModality() == Qt::ApplicationModal;
            box->button(QMessageBox::No)->click();
        });
        note->deleteNote();
        // The title takes the first line of the note's text, "Box".
        QCOMPARE(title, QStringLiteral("Pinwell - Box"));
        QCOMPARE(text, QStringLiteral("Вы действительно хотите удалить эту записку?"));
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(onTop);
        QVERIFY(modal);
        // The QPointer turns null if the note was destroyed despite the No.
        QVERIFY(note && note->isVisible());
    }
};

QTEST_MAIN(TestDesktopDialogs)
#include "test_desktop_dialogs.moc"
