// The note window through its real handlers: the first-line rule, the two modes,
// the sizing frame, the save triggers and a write the file refuses.
#include "notes/glyph.h"
#include "note/widgets/note_controls.h"
#include "note/widgets/note_editor.h"
#include "note_fixture.h"
#include "note/note_walks.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTextBlock>
#include <QTextLayout>

using namespace pinwell;
using pinwell::test::NoteFixture;

namespace {

// The edit box's own line 0, as it wraps the text on screen.
QString EditBoxFirstLine(NoteEditor* box) {
    const QTextBlock block = box->document()->firstBlock();
    const QTextLine line = block.layout()->lineAt(0);
    return line.isValid() ? block.text().left(line.textLength()) : QString();
}

void TypeEnd(NoteEditor* box, const QString& text) {
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, text);
}

} // namespace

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
        NoteWindow* note = f.NewNote();
        QTest::keyClicks(note->StickerText(), "x"); // lays the box out at its real width
        note->SetNoteText(text);
        QApplication::processEvents();
        const QString shown = EditBoxFirstLine(note->StickerText());
        if (wraps)
            QVERIFY2(!shown.isEmpty() && shown.size() < text.indexOf('\n'), qPrintable(shown));
        else
            QCOMPARE(shown, firstLine);
        QCOMPARE(note->Label2->text(), shown);
        QCOMPARE(note->Label1->text(), shown);
        QCOMPARE(note->windowTitle(), shown);
        QCOMPARE(note->ShowLabel->text(), text);
    }

    void editModeToggleSwitchesFrameBoxAndSaves() {
        NoteFixture f;
        NoteFixture::SetClipboardText("Remember");
        NoteWindow* note = f.NewNote();
        const QString name = note->objectName();
        const QRect place = note->geometry();
        f.WriteFile(""); // forget the saves of the creation

        note->N4Click();
        QVERIFY(!note->N4->isChecked());
        QCOMPARE(note->GetBorderStyle(), NoteWindow::BorderStyle::bsToolWindow);
        QVERIFY(!note->StickerText()->isVisible());
        QVERIFY(note->StickerText()->isReadOnly());
        QCOMPARE(note->StickerText()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(note->ShowLabel->text(), QStringLiteral("Remember"));
        QCOMPARE(note->geometry(), place);
        QCOMPARE(note->StickerText()->geometry(),
                 QRect(1, 21, place.width() - 2, place.height() - 22));
        // The rebuilt window counts as shown again, and showing saves.
        QCOMPARE(f.Section(name).size(), 16);

        QTest::mouseDClick(note->ShowLabel, Qt::LeftButton);
        QVERIFY(note->N4->isChecked());
        QVERIFY(note->StickerText()->isVisible());
        QVERIFY(!note->StickerText()->isReadOnly());
        QCOMPARE(note->StickerText()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(note->StickerText()->geometry().top() > 21); // inside the sizing frame

        QTest::mouseDClick(note->StickerText()->viewport(), Qt::LeftButton);
        QVERIFY(!note->N4->isChecked());
        QVERIFY(!note->StickerText()->isVisible());
    }

    void enteringEditModeExpandsACollapsedNote() {
        NoteFixture f;
        NoteFixture::SetClipboardText("tall");
        NoteWindow* note = f.NewNote();
        note->N4Click(); // view mode
        note->resize(note->width(), 150);
        note->MinMax();
        QCOMPARE(note->height(), 21);
        QCOMPARE(note->FBigH, 150);
        note->MinMax();
        note->MinMax();
        note->N4Click();
        QCOMPARE(note->height(), 150);
        QVERIFY(note->N4->isChecked());
        note->MinMax(); // does nothing in edit mode
        QCOMPARE(note->height(), 150);
    }

    void sizingFrameResizesByHandWithinTheLimits_data() {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<QRect>("expected"); // relative to the start geometry
        QTest::newRow("left edge") << QPoint(1, 50) << QPoint(-30, 0) << QRect(-30, 0, 30, 0);
        QTest::newRow("bottom edge") << QPoint(100, 98) << QPoint(0, 40) << QRect(0, 0, 0, 40);
        QTest::newRow("top left corner")
            << QPoint(2, 2) << QPoint(10, 10) << QRect(10, 10, -10, -10);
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
        NoteWindow* note = f.NewNote();
        const QRect start = note->geometry();
        QCOMPARE(start.size(), QSize(200, 100));
        // The offscreen platform has no window manager to take the press.
        QTest::mousePress(note, Qt::LeftButton, {}, press);
        QTest::mouseMove(note, press + drag);
        QTest::mouseRelease(note, Qt::LeftButton, {}, press + drag);
        QCOMPARE(note->geometry(),
                 QRect(start.x() + expected.x(), start.y() + expected.y(),
                       start.width() + expected.width(), start.height() + expected.height()));
    }

    void editBoxTakesAtMost1024TypedCharacters() {
        NoteFixture f;
        NoteWindow* note = f.NewNote();
        note->SetNoteText(QString(1020, 'a'));
        TypeEnd(note->StickerText(), "bcdefg");
        QCOMPARE(note->StickerText()->StoredLength(), 1024);
        QVERIFY(note->NoteText().endsWith("bcde"));
        QTest::keyClick(note->StickerText(), Qt::Key_Backspace);
        QTest::keyClick(note->StickerText(), Qt::Key_Return); // a line break counts twice
        QCOMPARE(note->StickerText()->StoredLength(), 1023);
        QTest::keyClick(note->StickerText(), Qt::Key_Tab); // Tab types a tab
        QVERIFY(note->NoteText().endsWith("bcd\t"));
        QCOMPARE(note->StickerText()->StoredLength(), 1024);

        // Text set by the program is not cut; typing more is refused, removing is not.
        note->SetNoteText(QString(1500, 'z'));
        TypeEnd(note->StickerText(), "y");
        QCOMPARE(note->NoteText().size(), 1500);
        QTest::keyClick(note->StickerText(), Qt::Key_Backspace);
        QCOMPARE(note->NoteText().size(), 1499);
    }

    void savesWaitUntilLoadingEnds() {
        NoteFixture f;
        NoteFixture::SetClipboardText("first");
        NoteWindow* note = f.NewNote();
        const QByteArray saved = f.FileBytes();
        Loading = true;
        TypeEnd(note->StickerText(), " more");
        note->N4Click();
        note->hide();
        note->show();
        QCOMPARE(f.FileBytes(), saved);
        Loading = false;
        note->hide();
        QCOMPARE(f.Key(note->objectName(), "Text"),
                 QString::fromLatin1(QByteArray("first more").toBase64()));
    }

    void emptyingTheTextErasesTheSection() {
        NoteFixture f;
        NoteFixture::SetClipboardText("gone soon");
        NoteWindow* note = f.NewNote();
        QVERIFY(!f.Section(note->objectName()).isEmpty());
        QTest::keyClick(note->StickerText(), Qt::Key_Delete); // the text is selected
        QVERIFY(f.Section(note->objectName()).isEmpty());
    }

    // Keys typed in a burst all reach the file, in order, though the writer takes
    // them in whatever groups it finds waiting; hiding every note waits for the
    // writer, so the file holds the last state the moment the walk returns.
    void typingReachesTheFileAndHidingAllWaitsForIt() {
        NoteFixture f;
        NoteFixture::SetClipboardText("start");
        NoteWindow* typed = f.NewNote();
        NoteWindow* other = f.NewNote();
        QString expected = QStringLiteral("start");
        for (int key = 0; key < 300; ++key) {
            const QString letter(QChar(u'a' + key % 26));
            TypeEnd(typed->StickerText(), letter);
            expected += letter;
        }
        other->move(33, 44);
        N13Click(f.pool);
        QFile raw(NotesFileName);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        QVERIFY(bytes.contains("Text=" + expected.toUtf8().toBase64() + "\r\n"));
        QVERIFY(bytes.contains("Left=33\r\nTop=44\r\n"));
    }

    void aDeletedNoteNeverWritesAgain() {
        NoteFixture f;
        NoteFixture::SetClipboardText("bye");
        NoteWindow* note = f.NewNote();
        NoteWindow* other = f.NewNote();
        note->Deleting = true;
        note->ClearState();
        TypeEnd(note->StickerText(), "!");
        note->hide();
        note->FormActivate();
        QVERIFY(f.Section(note->objectName()).isEmpty());
        TypeEnd(other->StickerText(), "?");
        QCOMPARE(f.Key(other->objectName(), "Text"),
                 QString::fromLatin1(QByteArray("bye?").toBase64()));
    }

    void activationSavesOnlyAnOnTopNote() {
        NoteFixture f;
        NoteFixture::SetClipboardText("top");
        NoteWindow* note = f.NewNote();
        const QString centred = QString::number(note->x());
        note->move(30, 40);
        note->FOnTop = false;
        note->FormActivate();
        QCOMPARE(f.Key(note->objectName(), "Left"), centred);
        note->FOnTop = true;
        note->FormActivate();
        QCOMPARE(f.Key(note->objectName(), "Left"), QStringLiteral("30"));
        QVERIFY(note->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void closeIsRefusedOnceAfterAllowCloseIsCleared() {
        NoteFixture f;
        NoteWindow* note = f.NewNote();
        AllowClose = false;
        QVERIFY(!note->close());
        QVERIFY(note->isVisible());
        QVERIFY(AllowClose);
        QVERIFY(note->close());
        QVERIFY(!note->isVisible());
    }

    void walksHideAndShowEveryNoteInTheTable() {
        NoteFixture f;
        NoteFixture::SetClipboardText("walk");
        NoteWindow* first = f.NewNote();
        NoteWindow* second = f.NewNote();
        second->hide(); // hidden from its own menu
        first->move(50, 60);
        N13Click(f.pool);
        QVERIFY(!first->isVisible() && !second->isVisible());
        QCOMPARE(f.Key(first->objectName(), "Left"), QStringLiteral("50")); // saved on hiding
        first->move(70, 80);
        N11Click(f.pool);
        QVERIFY(first->isVisible() && second->isVisible());
        QCOMPARE(f.Key(first->objectName(), "Left"), QStringLiteral("70")); // saved on showing

        // The walk's saves reach the file as one write; a refused one is reported.
        const QString blocker = f.dir.filePath("blocker");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        NotesFileName = blocker + "/pinwell_tester.PWF";
        N13Click(f.pool);
        QVERIFY(!first->isVisible() && !second->isVisible());
        QCOMPARE(f.reported, QStringList{"Unable to write to " + NotesFileName});
    }

    void derivedColorsFollowTheThreeColours() {
        NoteFixture f;
        NoteWindow* note = f.NewNote();
        note->SetCaptionColor(14124650); // "Море"
        note->SetStickerColor(15384496);
        note->SetTextColor(5832704);
        note->ApplyDerivedColors();
        const QColor body(0xB0, 0xBF, 0xEA);
        const QColor text(0x00, 0x00, 0x59);
        QCOMPARE(note->CaptionPanel->palette().color(QPalette::Window), QColor(0x6A, 0x86, 0xD7));
        QCOMPARE(note->ShowLabel->palette().color(QPalette::Window), body);
        QCOMPARE(note->ShowLabel->palette().color(QPalette::WindowText), text);
        QCOMPARE(note->Label1->palette().color(QPalette::WindowText), body);
        QCOMPARE(note->Label2->palette().color(QPalette::WindowText), text);
        QCOMPARE(note->Shape1->PenColor(), text);
        QCOMPARE(note->Shape4->PenColor(), text);
        QCOMPARE(note->StickerText()->palette().color(QPalette::Base), body);
        QCOMPARE(QColor(note->SpeedButton1->Glyph().pixel(1, 1)), text);
        QCOMPARE(note->SpeedButton1->Glyph().pixel(0, 0), GlyphTransparent);
    }

    void refusedSaveIsReportedOnceAndWrittenByALaterChange() {
        NoteFixture f;
        // A file where the notes file's folder should be: no one can write there.
        const QString folder = f.dir.filePath("notes");
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        NotesFileName = folder + "/pinwell_tester.PWF";
        const QString refusal = "Unable to write to " + NotesFileName;

        NoteFixture::SetClipboardText("keep me");
        NoteWindow* note = f.NewNote();
        QVERIFY(note && note->isVisible());
        QTRY_COMPARE(f.reported, QStringList{refusal});
        TypeEnd(note->StickerText(), " please");
        note->N4Click();
        QCOMPARE(f.reported.size(), 1); // one message for the whole run of refusals
        QCOMPARE(note->NoteText(), QStringLiteral("keep me please"));

        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().mkpath(folder));
        note->N4Click();
        TypeEnd(note->StickerText(), "!");
        QCOMPARE(f.Key(note->objectName(), "Text"),
                 QString::fromLatin1(QByteArray("keep me please!").toBase64()));

        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TypeEnd(note->StickerText(), "?");
        QTRY_COMPARE(f.reported, (QStringList{refusal, refusal}));
    }
};

QTEST_MAIN(TestNoteWindow)
#include "test_note_window.moc"
