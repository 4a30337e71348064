// The note window through its real handlers: the first-line rule, the two modes,
// the sizing frame, the save triggers and a write the file refuses.
#include "note/widgets/note_controls.h"
#include "note/widgets/note_editor.h"
#include "note_fixture.h"
#include "notes/glyph.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTextBlock>
#include <QTextLayout>

using namespace pinwell;
using pinwell::test::NoteFixture;

namespace {

// The window system's activation as the note receives it.
void activate(NoteWindow* note) {
    // sendEvent delivers synchronously, so the note's handlers have finished when this returns. It
    // takes no ownership, which is why the event can live on the stack.
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(note, &activation);
}

// The edit box's own line 0, as it wraps the text on screen.
QString editBoxFirstLine(NoteEditor* box) {
    const QTextBlock block = box->document()->firstBlock();
    const QTextLine line = block.layout()->lineAt(0);
    return line.isValid() ? block.text().left(line.textLength()) : QString();
}

// Moving the cursor to the end also drops any selection. A new note starts with its text selected,
// so keys sent without this step would replace the text instead of extending it.
void typeEnd(NoteEditor* box, const QString& text) {
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, text);
}

} // namespace

// QtTest runs the private slots as tests and feeds a slot from its _data companion, one run per
// row. A NoteFixture is built inside every test body, so no notes, file contents or reported
// messages carry over between runs.
class TestNoteWindow : public QObject {
    Q_OBJECT
private slots:
    void firstLineFollowsTheEditBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("firstLine"); // empty for a wrapped first paragraph
        QTest::addColumn<bool>("wraps");
        QTest::newRow("empty") << ""
                               << "" << false;
        QTest::newRow("two lines") << "Shopping\nmilk"
                                   << "Shopping" << false;
        QTest::newRow("empty first line") << "\nsecond"
                                          << "" << false;
        QTest::newRow("first paragraph wider than the box")
            << "The first paragraph of this note runs on far beyond the edge of its box\nnext"
            << "" << true;
        // Paragraphs longer than the stretch laid out at first to find line 0.
        QTest::newRow("long paragraph of words") << QString("слово word ").repeated(100) + "\nnext"
                                                 << "" << true;
        QTest::newRow("long word without a break") << QString("x").repeated(700) + " tail\nnext"
                                                   << "" << true;
        QTest::newRow("long run of blanks after a word")
            << "start" + QString(" ").repeated(600) + "end\nnext"
            << "" << true;
    }

    void firstLineFollowsTheEditBox() {
        QFETCH(QString, text);
        QFETCH(QString, firstLine);
        QFETCH(bool, wraps);
        NoteFixture f;
        NoteWindow* note = f.newNote();
        QTest::keyClicks(note->editBox(), "x"); // lays the box out at its real width
        note->setNoteText(text);
        QApplication::processEvents();
        const QString shown = editBoxFirstLine(note->editBox());
        if (wraps)
            QVERIFY2(!shown.isEmpty() && shown.size() < text.indexOf('\n'), qPrintable(shown));
        else
            QCOMPARE(shown, firstLine);
        QCOMPARE(note->captionLine()->text(), shown);
        QCOMPARE(note->captionShadow()->text(), shown);
        QCOMPARE(note->windowTitle(), shown);
        QCOMPARE(note->bodyLabel()->text(), text);
    }

    // At every length, on both sides of the box's width, the strip shows what the
    // box's own first line holds, whether or not it took a layout to tell.
    void captionMatchesTheBoxAtEveryLength_data() {
        QTest::addColumn<QString>("piece");
        QTest::newRow("kerned pairs") << "AVToWA";
        QTest::newRow("ligatures") << "fiffl";
        QTest::newRow("words") << "Wo ";
        QTest::newRow("cyrillic") << "Тут ";
        QTest::newRow("accented") << "éÿ";
        QTest::newRow("combining mark") << "e\u0301";
        QTest::newRow("tab") << "a\t";
        QTest::newRow("soft hyphen") << "ab\u00AD";
    }
    void captionMatchesTheBoxAtEveryLength() {
        QFETCH(QString, piece);
        NoteFixture f;
        NoteWindow* note = f.newNote();
        QTest::keyClicks(note->editBox(), "x"); // lays the box out at its real width
        // Growing the paragraph one piece at a time moves the text width past the wrapping point
        // in small steps. The pieces are ones whose width is not a plain sum of letters or whose
        // break rules are special, so a caption that estimated widths would part from the box near
        // that point.
        for (int count = 1; count <= 40; ++count) {
            // The paragraph ends in a carriage return and line feed here, so the caption must
            // treat the pair just as the box does and not keep a stray character.
            note->setNoteText(piece.repeated(count) + "\r\nnext");
            QApplication::processEvents();
            QCOMPARE(note->captionLine()->text(), editBoxFirstLine(note->editBox()));
        }
    }

    void editModeToggleSwitchesFrameBoxAndSaves() {
        NoteFixture f;
        // A new note takes its text from the clipboard, so the text has to be placed there before
        // newNote().
        NoteFixture::setClipboardText("Remember");
        NoteWindow* note = f.newNote();
        const QString name = note->objectName();
        const QRect place = note->geometry();
        f.writeFile(""); // forget the saves of the creation

        note->toggleEditMode();
        QVERIFY(!note->editModeItem()->isChecked());
        QCOMPARE(note->frame(), NoteWindow::Frame::None);
        QVERIFY(!note->editBox()->isVisible());
        QVERIFY(note->editBox()->isReadOnly());
        QCOMPARE(note->editBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(note->bodyLabel()->text(), QStringLiteral("Remember"));
        QCOMPARE(note->geometry(), place);
        // The box leaves one pixel at the left, right and bottom, and 21 rows at the top. In a
        // note of 200 by 100 that gives 198 by 78, ending at row 99, one short of the height.
        QCOMPARE(note->editBox()->geometry(), QRect(1, 21, place.width() - 2, place.height() - 22));
        // The rebuilt window counts as shown again, and showing saves.
        QCOMPARE(f.section(name).size(), 16);

        QTest::mouseDClick(note->bodyLabel(), Qt::LeftButton);
        QVERIFY(note->editModeItem()->isChecked());
        QVERIFY(note->editBox()->isVisible());
        QVERIFY(!note->editBox()->isReadOnly());
        QCOMPARE(note->editBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(note->editBox()->geometry().top() > 21); // inside the sizing frame

        // The click goes to the viewport because that is the child of a scroll area that receives
        // mouse events over its content.
        QTest::mouseDClick(note->editBox()->viewport(), Qt::LeftButton);
        QVERIFY(!note->editModeItem()->isChecked());
        QVERIFY(!note->editBox()->isVisible());
    }

    void enteringEditModeExpandsACollapsedNote() {
        NoteFixture f;
        NoteFixture::setClipboardText("tall");
        NoteWindow* note = f.newNote();
        // Collapsing has no effect in edit mode, in which a new note starts, so the test has to
        // leave that mode first.
        note->toggleEditMode(); // view mode
        note->resize(note->width(), 150);
        note->toggleCollapsed();
        QCOMPARE(note->height(), 21);
        // The collapsed window is 21 high, so its own height no longer tells what to return to;
        // the record keeps the full 150.
        QCOMPARE(note->record().bigH, 150);
        // These two calls expand and collapse again, so edit mode is entered from a height of 21.
        // Coming back to 150 shows that a second collapse did not overwrite the remembered height
        // with 21.
        note->toggleCollapsed();
        note->toggleCollapsed();
        note->toggleEditMode();
        QCOMPARE(note->height(), 150);
        QVERIFY(note->editModeItem()->isChecked());
        note->toggleCollapsed(); // does nothing in edit mode
        QCOMPARE(note->height(), 150);
    }

    void sizingFrameResizesByHandWithinTheLimits_data() {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<QRect>("expected"); // relative to the start geometry
        // Expected holds the changes in x, y, width and height. Dragging the left edge by -30
        // moves x by -30 and widens the note by 30, so the right edge stays put. The corner row
        // does the same on both axes and ends at 190 by 90.
        QTest::newRow("left edge") << QPoint(1, 50) << QPoint(-30, 0) << QRect(-30, 0, 30, 0);
        QTest::newRow("bottom edge") << QPoint(100, 98) << QPoint(0, 40) << QRect(0, 0, 0, 40);
        QTest::newRow("top left corner")
            << QPoint(2, 2) << QPoint(10, 10) << QRect(10, 10, -10, -10);
        // A drag of 900 would make the note 1100 wide; the result stops at 640, which is the
        // starting 200 plus 440.
        QTest::newRow("right edge beyond the widest note")
            << QPoint(198, 50) << QPoint(900, 0) << QRect(0, 0, 440, 0);
        QTest::newRow("inside the frame nothing moves")
            << QPoint(100, 50) << QPoint(30, 30) << QRect(0, 0, 0, 0);
    }

    void sizingFrameResizesByHandWithinTheLimits() {
        QFETCH(QPoint, press);
        QFETCH(QPoint, drag);
        QFETCH(QRect, expected);
        NoteFixture f;
        NoteWindow* note = f.newNote();
        const QRect start = note->geometry();
        QCOMPARE(start.size(), QSize(200, 100));
        // The offscreen platform has no window manager to take the press.
        QTest::mousePress(note, Qt::LeftButton, {}, press);
        QTest::mouseMove(note, press + drag);
        // Positions are local to the note. Once a left or top drag has shifted the window, the
        // same local point lies elsewhere on screen, so the release must not count as a further
        // drag or the left edge row would end at -60.
        QTest::mouseRelease(note, Qt::LeftButton, {}, press + drag);
        QCOMPARE(note->geometry(),
                 QRect(start.x() + expected.x(), start.y() + expected.y(),
                       start.width() + expected.width(), start.height() + expected.height()));
    }

    void editBoxTakesAtMost1024TypedCharacters() {
        NoteFixture f;
        NoteWindow* note = f.newNote();
        note->setNoteText(QString(1020, 'a'));
        // From 1020 characters there is room for four more: b, c, d and e go in, f and g are
        // refused.
        typeEnd(note->editBox(), "bcdefg");
        QCOMPARE(note->editBox()->storedLength(), 1024);
        QVERIFY(note->noteText().endsWith("bcde"));
        // Leaves 1023 stored. Return would need two and make 1025, so it is refused whole and the
        // length stays at 1023; the tab needs one and fits exactly.
        QTest::keyClick(note->editBox(), Qt::Key_Backspace);
        QTest::keyClick(note->editBox(), Qt::Key_Return); // a line break counts twice
        QCOMPARE(note->editBox()->storedLength(), 1023);
        QTest::keyClick(note->editBox(), Qt::Key_Tab); // Tab types a tab
        QVERIFY(note->noteText().endsWith("bcd\t"));
        QCOMPARE(note->editBox()->storedLength(), 1024);

        // Text set by the program is not cut; typing more is refused, removing is not.
        note->setNoteText(QString(1500, 'z'));
        typeEnd(note->editBox(), "y");
        QCOMPARE(note->noteText().size(), 1500);
        // The text is still over the limit after this key, at 1499, yet the key must work. A check
        // of the resulting length alone would lock an overlong note against being shortened.
        QTest::keyClick(note->editBox(), Qt::Key_Backspace);
        QCOMPARE(note->noteText().size(), 1499);
    }

    void savesWaitUntilLoadingEnds() {
        NoteFixture f;
        NoteFixture::setClipboardText("first");
        NoteWindow* note = f.newNote();
        const QByteArray saved = f.fileBytes();
        // While loading is on, typing, a mode change, hiding and showing must all leave the file
        // byte for byte as it was, although each of them saves at other times.
        f.session.setLoading(true);
        typeEnd(note->editBox(), " more");
        note->toggleEditMode();
        note->hide();
        note->show();
        QCOMPARE(f.fileBytes(), saved);
        f.session.setLoading(false);
        // The first trigger after loading writes the note's current state, so the text typed in
        // the meantime is not lost. The file keeps the text as Base64, hence the encoded
        // comparison.
        note->hide();
        QCOMPARE(f.key(note->objectName(), "Text"),
                 QString::fromLatin1(QByteArray("first more").toBase64()));
    }

    void emptyingTheTextErasesTheSection() {
        NoteFixture f;
        NoteFixture::setClipboardText("gone soon");
        NoteWindow* note = f.newNote();
        // Makes sure there is a section to erase; otherwise the last check would also pass for a
        // note that had never been saved.
        QVERIFY(!f.section(note->objectName()).isEmpty());
        QTest::keyClick(note->editBox(), Qt::Key_Delete); // the text is selected
        QVERIFY(f.section(note->objectName()).isEmpty());
    }

    // Keys typed in a burst all reach the file, in order, though the writer takes
    // them in whatever groups it finds waiting; hiding every note waits for the
    // writer, so the file holds the last state the moment the walk returns.
    void typingReachesTheFileAndHidingAllWaitsForIt() {
        NoteFixture f;
        NoteFixture::setClipboardText("start");
        NoteWindow* typed = f.newNote();
        NoteWindow* other = f.newNote();
        QString expected = QStringLiteral("start");
        for (int key = 0; key < 300; ++key) {
            // The letters run through the alphabet again and again, so a lost or swapped key
            // changes the result. With "start" the text reaches 305 characters, well under the
            // 1024 the box accepts.
            const QString letter(QChar(u'a' + key % 26));
            typeEnd(typed->editBox(), letter);
            expected += letter;
        }
        // Gives the second note a change of its own, so the final file must hold the typing in one
        // note and the position of the other.
        other->move(33, 44);
        f.board.hideAll();
        // Reads the file directly and without waiting, straight after hideAll(). An event loop run
        // here would hide a walk that returned before the writer was done.
        QFile raw(f.session.notesFilePath());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        QVERIFY(bytes.contains("Text=" + expected.toUtf8().toBase64() + "\r\n"));
        QVERIFY(bytes.contains("Left=33\r\nTop=44\r\n"));
    }

    void aDeletedNoteNeverWritesAgain() {
        NoteFixture f;
        NoteFixture::setClipboardText("bye");
        NoteWindow* note = f.newNote();
        NoteWindow* other = f.newNote();
        // The answer has to be set before deleteNote(), which asks for confirmation.
        f.dialogs.answerDeletions(true);
        note->deleteNote(); // gone once the main loop runs again
        QVERIFY(note->deleting());
        // The note object still exists until the main loop runs, so its handlers can still be
        // called. Typing, hiding and activation are save triggers, and none may bring the erased
        // section back.
        typeEnd(note->editBox(), "!");
        note->hide();
        activate(note);
        QVERIFY(f.section(note->objectName()).isEmpty());
        // The other note must still save, which shows that the empty section comes from the
        // deletion and not from saving having stopped altogether.
        typeEnd(other->editBox(), "?");
        QCOMPARE(f.key(other->objectName(), "Text"),
                 QString::fromLatin1(QByteArray("bye?").toBase64()));
    }

    void activationSavesOnlyAnOnTopNote() {
        NoteFixture f;
        NoteFixture::setClipboardText("top");
        NoteDefaults notOnTop;
        notOnTop.defOnTop = false;
        // Defaults are applied when a note is created, so they must be in the file before
        // newNote().
        f.session.notesFile().writeDefaults(notOnTop);
        NoteWindow* note = f.newNote();
        QVERIFY(!note->onTop());
        const QString centred = QString::number(note->x());
        note->move(30, 40);
        activate(note);
        // The file still has the position from creation: neither the move nor the activation saved
        // this note. That also makes the on-top case below conclusive, since there the move alone
        // can't account for the new value.
        QCOMPARE(f.key(note->objectName(), "Left"), centred);
        f.session.notesFile().eraseDefaults();
        NoteWindow* onTop = f.newNote();
        QVERIFY(onTop->onTop());
        onTop->move(30, 40);
        activate(onTop);
        QCOMPARE(f.key(onTop->objectName(), "Left"), QStringLiteral("30"));
        QVERIFY(onTop->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void closeIsRefusedOnceAfterRefuseClose() {
        NoteFixture f;
        NoteWindow* note = f.newNote();
        // The refusal is used up by one close attempt: the first close() returns false and leaves
        // the note visible, closing is then allowed again, and the second one succeeds.
        note->run(NoteCommand::RefuseClose);
        QVERIFY(!note->close());
        QVERIFY(note->isVisible());
        QVERIFY(note->closeAllowed());
        QVERIFY(note->close());
        QVERIFY(!note->isVisible());
    }

    void walksHideAndShowEveryNoteInTheTable() {
        NoteFixture f;
        NoteFixture::setClipboardText("walk");
        NoteWindow* first = f.newNote();
        NoteWindow* second = f.newNote();
        // One note is already hidden when the walk starts. The walk must cope with that, and
        // showAll() must bring this note back as well.
        second->hide(); // hidden from its own menu
        first->move(50, 60);
        f.board.hideAll();
        QVERIFY(!first->isVisible() && !second->isVisible());
        QCOMPARE(f.key(first->objectName(), "Left"), QStringLiteral("50")); // saved on hiding
        first->move(70, 80);
        f.board.showAll();
        QVERIFY(first->isVisible() && second->isVisible());
        QCOMPARE(f.key(first->objectName(), "Left"), QStringLiteral("70")); // saved on showing

        // The walk's saves reach the file as one write; a refused one is reported.
        const QString refusal = f.blockWrites();
        // Two notes have something to save here, yet the list must hold exactly one message.
        f.board.hideAll();
        QVERIFY(!first->isVisible() && !second->isVisible());
        QCOMPARE(f.reported, QStringList{refusal});
    }

    void derivedColorsFollowTheThreeColours() {
        NoteFixture f;
        NoteWindow* note = f.newNote();
        // The arguments colour the caption strip, the body and the text, in that order. Each
        // number holds red in its lowest byte: 14124650 is 0xD7866A, which gives red 0x6A, green
        // 0x86 and blue 0xD7.
        note->setColors(14124650, 15384496, 5832704); // "Море"
        const QColor body(0xB0, 0xBF, 0xEA);
        const QColor text(0x00, 0x00, 0x59);
        QCOMPARE(note->captionStrip()->palette().color(QPalette::Window), QColor(0x6A, 0x86, 0xD7));
        QCOMPARE(note->bodyLabel()->palette().color(QPalette::Window), body);
        QCOMPARE(note->bodyLabel()->palette().color(QPalette::WindowText), text);
        // The shadow takes the body colour and the caption text above it the text colour, so
        // swapping the two would fail here.
        QCOMPARE(note->captionShadow()->palette().color(QPalette::WindowText), body);
        QCOMPARE(note->captionLine()->palette().color(QPalette::WindowText), text);
        QCOMPARE(note->captionOutline()->penColor(), text);
        QCOMPARE(note->bodyLines()[2]->penColor(), text);
        QCOMPARE(note->editBox()->palette().color(QPalette::Base), body);
        QCOMPARE(QColor(note->menuButton()->glyph().pixel(1, 1)), text);
        QCOMPARE(note->menuButton()->glyph().pixel(0, 0), GlyphTransparent);
    }

    void refusedSaveIsReportedOnceAndWrittenByALaterChange() {
        NoteFixture f;
        // A file where the notes file's folder should be: no one can write there.
        const QString refusal = f.blockWrites();

        NoteFixture::setClipboardText("keep me");
        NoteWindow* note = f.newNote();
        QVERIFY(note && note->isVisible());
        // The refusal is reported some time after the save was asked for, so this keeps running
        // events until the message arrives or the wait times out.
        QTRY_COMPARE(f.reported, QStringList{refusal});
        typeEnd(note->editBox(), " please");
        note->toggleEditMode();
        QCOMPARE(f.reported.size(), 1); // one message for the whole run of refusals
        QCOMPARE(note->noteText(), QStringLiteral("keep me please"));

        f.unblockWrites();
        // The note was left in view mode, where the box is read-only, so it must return to edit
        // mode before the next key can be typed.
        note->toggleEditMode();
        typeEnd(note->editBox(), "!");
        // The saved text includes " please", typed while writes were refused: a later save writes
        // the whole current state, not just the latest change.
        QCOMPARE(f.key(note->objectName(), "Text"),
                 QString::fromLatin1(QByteArray("keep me please!").toBase64()));

        QCOMPARE(f.blockWrites(), refusal);
        typeEnd(note->editBox(), "?");
        // The successful write ended the first run of refusals, so a new one is reported again
        // with the same message. The extra parentheses keep the macro from splitting its argument
        // at the comma inside the braces.
        QTRY_COMPARE(f.reported, (QStringList{refusal, refusal}));
    }
};

QTEST_MAIN(TestNoteWindow)
#include "test_note_window.moc"
