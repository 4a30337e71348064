// The note's colours dialog: the text colour it proposes for a body colour, what it
// hands back from the keyboard and from the colour chooser, and the real dialog
// asked by a real note, whose "ОК" saves and whose "Отмена" leaves the file alone.
#include "app/desktop_dialogs.h"
#include "app/note_colors_dialog.h"
#include "note/widgets/note_menu.h"
#include "note_fixture.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QWindow>

using namespace pinwell;
using pinwell::test::NoteFixture;
using Part = NoteColorsDialog::Part;

namespace {

// Replaces the field's text as a user does: all of it selected, then typed over.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

QString shown(const NoteColorsDialog& dialog, Part part) {
    return dialog.edits[part]->text();
}

// Silver strip, white body, magenta text: a text colour no proposal gives.
const NoteColors Start{12632256, 16777215, 16711935};

} // namespace

class TestNoteColorsDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::quietOffscreenWarnings(); }

    void startsFromTheNotesColours() {
        NoteColorsDialog dialog;
        dialog.fill(Start);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Цвета записки"));
        QCOMPARE(shown(dialog, Part::Caption), QStringLiteral("#c0c0c0"));
        QCOMPARE(shown(dialog, Part::Body), QStringLiteral("#ffffff"));
        QCOMPARE(shown(dialog, Part::Text), QStringLiteral("#ff00ff"));
        QCOMPARE(dialog.chosen(), Start);
        QCOMPARE(dialog.okButton->text(), QStringLiteral("ОК"));
        QCOMPARE(dialog.cancelButton->text(), QStringLiteral("Отмена"));
        QVERIFY(dialog.okButton->isEnabled());
    }

    // Black or white text, whichever stands out more from the body by the contrast
    // of relative luminances; the two greys sit either side of where they tie.
    void bodyColourProposesAReadableText_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("white") << "#ffffff"
                               << "#000000";
        QTest::newRow("black") << "#000000"
                               << "#ffffff";
        QTest::newRow("grey just lighter than the tie") << "#767676"
                                                        << "#000000";
        QTest::newRow("grey just darker than the tie") << "#757575"
                                                       << "#ffffff";
        QTest::newRow("red") << "#ff0000"
                             << "#000000";
        QTest::newRow("blue") << "#0000ff"
                              << "#ffffff";
        QTest::newRow("green, typed without #") << "00ff00"
                                                << "#000000";
        QTest::newRow("the night's body") << "#262a33"
                                          << "#ffffff";
        QTest::newRow("the grass's body") << "#C1E8C6"
                                          << "#000000";
    }

    void bodyColourProposesAReadableText() {
        QFETCH(QString, body);
        QFETCH(QString, text);
        NoteColorsDialog dialog;
        dialog.fill(Start);
        typeInto(dialog.edits[Part::Body], body);
        QCOMPARE(shown(dialog, Part::Text), text);
        QCOMPARE(dialog.chosen().body, tColorFromColor(QColor(u'#' + body.right(6))));
        QCOMPARE(dialog.chosen().text, tColorFromColor(QColor(text)));
        QCOMPARE(dialog.chosen().caption, Start.caption);
    }

    // A text colour the user set in the dialog stays, whatever body follows.
    void aTextColourSetByTheUserStays() {
        NoteColorsDialog dialog;
        dialog.fill(Start);
        typeInto(dialog.edits[Part::Body], "#000000");
        QCOMPARE(shown(dialog, Part::Text), QStringLiteral("#ffffff"));
        typeInto(dialog.edits[Part::Text], "#ffd700");
        typeInto(dialog.edits[Part::Body], "#ffffff");
        QCOMPARE(shown(dialog, Part::Text), QStringLiteral("#ffd700"));
        QCOMPARE(dialog.chosen(), (NoteColors{Start.caption, 16777215, 0x00D7FF}));
        // So does a text colour half typed.
        dialog.fill(Start);
        typeInto(dialog.edits[Part::Text], "#ab");
        typeInto(dialog.edits[Part::Body], "#000000");
        QCOMPARE(shown(dialog, Part::Text), QStringLiteral("#ab"));
        QVERIFY(!dialog.okButton->isEnabled());
        // Filled anew for the next note, it proposes again.
        dialog.fill(Start);
        typeInto(dialog.edits[Part::Body], "#000000");
        QCOMPARE(shown(dialog, Part::Text), QStringLiteral("#ffffff"));
    }

    // A colour left as it came keeps its stored integer: a system colour from an
    // old file is no plain colour on "ОК".
    void untouchedColoursKeepTheirStoredIntegers() {
        NoteColorsDialog dialog;
        const NoteColors system{qint32(0x80000002u), 16777215, qint32(0x80000008u)};
        dialog.fill(system);
        QCOMPARE(dialog.chosen(), system);
        typeInto(dialog.edits[Part::Caption], "#102030");
        QCOMPARE(dialog.chosen(), (NoteColors{0x302010, 16777215, qint32(0x80000008u)}));
    }

    // Half typed, a field names no colour: the colour in use stays and "ОК" is greyed
    // until it does.
    void halfTypedTextGreysOk() {
        NoteColorsDialog dialog;
        dialog.fill(Start);
        typeInto(dialog.edits[Part::Caption], "#12");
        QVERIFY(!dialog.okButton->isEnabled());
        QCOMPARE(dialog.chosen(), Start);
        QTest::keyClicks(dialog.edits[Part::Caption], "3456");
        QVERIFY(dialog.okButton->isEnabled());
        QCOMPARE(dialog.chosen().caption, 0x563412);
        QTest::keyClicks(dialog.edits[Part::Caption], "7"); // past six digits: refused
        QCOMPARE(shown(dialog, Part::Caption), QStringLiteral("#123456"));
    }

    // "Выбрать…" opens Qt's colour chooser at the colour in use; its choice counts as
    // the user's, a body colour proposing the text colour.
    void chooserSetsTheColour() {
        NoteColorsDialog dialog;
        dialog.fill(Start);
        QColor offered;
        QString title;
        test::whenModalOpens<QColorDialog>([&](QColorDialog& chooser) {
            offered = chooser.currentColor();
            title = chooser.windowTitle();
            chooser.setCurrentColor(QColor(0x10, 0x20, 0x30));
            chooser.accept();
        });
        dialog.chooseButtons[Part::Body]->click();
        QCOMPARE(offered, QColor(Qt::white));
        QCOMPARE(title, QStringLiteral("Цвет фона"));
        QCOMPARE(shown(dialog, Part::Body), QStringLiteral("#102030"));
        QCOMPARE(dialog.chosen(), (NoteColors{Start.caption, 0x302010, 16777215}));

        test::whenModalOpens<QColorDialog>([](QColorDialog& chooser) { chooser.reject(); });
        dialog.chooseButtons[Part::Caption]->click();
        QCOMPARE(dialog.chosen().caption, Start.caption);
    }

    // From the keyboard alone: the caption field takes the typing at once, Tab goes
    // past its button to the body field, Return is "ОК", Escape is "Отмена".
    void drivenFromTheKeyboard_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Return") << true;
        QTest::newRow("Escape") << false;
    }

    void drivenFromTheKeyboard() {
        QFETCH(bool, ok);
        NoteColorsDialog dialog;
        test::whenModalOpens<NoteColorsDialog>([ok](NoteColorsDialog& open) {
            // A check that fails here must still let the dialog go.
            const auto closed = qScopeGuard([&open] {
                if (open.isVisible())
                    open.reject();
            });
            QVERIFY(QTest::qWaitForWindowActive(&open));
            QCOMPARE(open.focusWidget(), open.edits[Part::Caption]);
            QTest::keyClicks(open.focusWidget(), "#d04010");
            QTest::keyClick(open.focusWidget(), Qt::Key_Tab);
            QTest::keyClick(open.focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(open.focusWidget(), "#203040");
            QTest::keyClick(open.focusWidget(), ok ? Qt::Key_Return : Qt::Key_Escape);
        });
        const std::optional<NoteColors> chosen = dialog.ask(Start);
        if (!ok) {
            QVERIFY(!chosen);
            return;
        }
        QVERIFY(chosen);
        QCOMPARE(*chosen, (NoteColors{0x1040D0, 0x403020, 16777215}));
    }

    // The real dialog, asked by a note's "Другой…": above every window, modal, over
    // the note; "ОК" gives the note the colours and saves them, "Отмена" leaves the
    // notes file byte for byte.
    void aNoteAsksTheRealDialog_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ОК") << true;
        QTest::newRow("Отмена") << false;
    }

    void aNoteAsksTheRealDialog() {
        QFETCH(bool, ok);
        NoteFixture f;
        DesktopDialogs desktop;
        const DialogsInUse inUse(&desktop);
        NoteFixture::setClipboardText("Colours");
        NoteWindow* note = f.newNote();
        const QByteArray before = f.fileBytes();
        bool onTop = false, modal = false;
        QWindow* transientParent = nullptr;
        test::whenModalOpens<NoteColorsDialog>([&](NoteColorsDialog& open) {
            onTop = open.windowFlags() & Qt::WindowStaysOnTopHint;
            modal = open.windowModality() == Qt::ApplicationModal;
            transientParent = open.windowHandle()->transientParent();
            typeInto(open.edits[Part::Body], "#000000");
            (ok ? open.okButton : open.cancelButton)->click();
        });
        note->optionsMenu()->actionFor(NoteCommand::ChooseColors)->trigger();
        QVERIFY(onTop);
        QVERIFY(modal);
        QCOMPARE(transientParent, note->windowHandle());
        if (!ok) {
            QCOMPARE(note->colors(), colorsOf(themeColors(Theme::Winter)));
            QCOMPARE(f.fileBytes(), before);
            return;
        }
        QCOMPARE(note->colors(), (NoteColors{12632256, 0, 16777215}));
        QCOMPARE(f.key(note->objectName(), "Sticker_Color"), QStringLiteral("0"));
        QCOMPARE(f.key(note->objectName(), "Text_Color"), QStringLiteral("16777215"));
    }
};

QTEST_MAIN(TestNoteColorsDialog)
#include "test_note_colors_dialog.moc"
