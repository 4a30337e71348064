// Notes made of files in the running program: exported notes come back with their
// reminders, a plain text file is one note, and what finds no free name, or no
// readable file, is told.
#include "app/note_files_import.h"
#include "note_fixture.h"
#include "storage/date_time_value.h"
#include "storage/notes_export.h"

using namespace pinwell;
using pinwell::test::NoteFixture;

namespace {

// Writes small UTF-8 files into a temporary directory, imports them through a fixture's board and
// compares the outcome's counts with the notes made and the warnings shown. The paths this helper
// returns are what the tests pass to importNoteFiles. One test checks that everything comes
// through, the other first uses up nearly all note names so that most of the import has to be left
// out.
QString writeText(const QTemporaryDir& dir, const QString& name, const QString& text) {
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    return file.fileName();
}

} // namespace

class TestNoteFilesImport : public QObject {
    Q_OBJECT
private slots:
    void exportedAndPlainFilesBecomeNotes() {
        NoteFixture f;
        QTemporaryDir files;
        NoteRecord reminded;
        reminded.text = "Встреча\r\nв 18:30";
        reminded.alarmEnabled = true;
        reminded.alarmDate = dateTimeValueOf(QDate(2030, 12, 24));
        reminded.alarmTime = dateTimeValueOf(QTime(18, 30));
        NoteRecord plain;
        plain.text = "Позвонить маме";
        const QString exported = writeText(files, "notes.md", notesMarkdown({reminded, plain}));
        const QString text = writeText(files, "list.txt", "Купить\nхлеб\n");

        const ImportOutcome outcome = importNoteFiles(f.board, {exported, text});
        // Two notes from the exported file and one from the plain text file.
        QCOMPARE(outcome.made, 3);
        QCOMPARE(outcome.leftOut, 0);
        QVERIFY(f.dialogs.warnings.isEmpty());
        QStringList texts;
        f.board.forEachNote([&](NoteWindow* note) {
            texts << note->noteText();
            QVERIFY(!note->editing());
            const NoteRecord stored = note->record();
            // Only one of the three texts equals the reminded one, so this demands the reminder on
            // that note and its absence on the other two.
            QCOMPARE(stored.alarmEnabled, note->noteText() == reminded.text);
            if (stored.alarmEnabled) {
                QCOMPARE(stored.alarmDate, reminded.alarmDate);
                QCOMPARE(stored.alarmTime, reminded.alarmTime);
                QVERIFY(!note->isVisible()); // waits for its reminder
            }
        });
        // The notes come in the order of the files and of the records within them. The plain
        // file's "\n" becomes "\r\n" and its final line break is dropped.
        QCOMPARE(texts, QStringList({reminded.text, plain.text, "Купить\r\nхлеб"}));
        // The notes must have reached the stored file as well, not just the screen.
        QCOMPARE(f.board.session().notesFile().storedNotes().size(), 3);
    }

    void whatDoesNotFitIsTold() {
        NoteFixture f;
        QTemporaryDir files;
        // Every name but one taken.
        for (int number = 0; number < NoteRegistry::SlotCount - 1; ++number)
            f.registry.enter(QStringLiteral("PINWELL_NOTE_%1").arg(number));
        NoteRecord one, two, three;
        one.text = "1";
        two.text = "2";
        three.text = "3";
        const QString exported = writeText(files, "notes.md", notesMarkdown({one, two, three}));
        const QString missing = files.filePath("missing.txt");

        // With SlotCount - 1 names taken, one is free: of three records one becomes a note and two
        // are left out.
        const ImportOutcome outcome = importNoteFiles(f.board, {exported, missing});
        QCOMPARE(outcome.made, 1);
        QCOMPARE(outcome.leftOut, 2);
        // The unreadable file is listed by its path and does not add to leftOut.
        QCOMPARE(outcome.unreadable, QStringList{missing});
        // Both troubles are told in a single warning, so the two checks below read the same text.
        QCOMPARE(f.dialogs.warnings.size(), 1);
        QVERIFY2(f.dialogs.warnings.first().contains("Не поместилось записок: 2"),
                 qPrintable(f.dialogs.warnings.first()));
        QVERIFY(f.dialogs.warnings.first().contains(missing));
    }
};

QTEST_MAIN(TestNoteFilesImport)
#include "test_note_files_import.moc"
