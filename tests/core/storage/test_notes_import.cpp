// Notes read back from what the export writes, and from plain text files.
#include "storage/date_time_value.h"
#include "storage/notes_export.h"
#include "storage/notes_import.h"

#include <QTest>

using namespace pinwell;

namespace {

// A record without a reminder keeps the default alarm fields. With one, the ISO string, such as
// "2026-12-24T18:30:00", is split into separate date and time values, the form NoteRecord holds.
NoteRecord note(const QString& text, const QString& reminder = QString()) {
    NoteRecord record;
    record.text = text;
    if (!reminder.isEmpty()) {
        const QDateTime at = QDateTime::fromString(reminder, Qt::ISODate);
        record.alarmEnabled = true;
        record.alarmDate = dateTimeValueOf(at.date());
        record.alarmTime = dateTimeValueOf(at.time());
    }
    return record;
}

// The export writes a reminder only for an enabled alarm, so the expected date and time are 0
// whenever the alarm is off, whatever the record held.
ImportedNote imported(const NoteRecord& record) {
    return {record.text, record.alarmEnabled, record.alarmEnabled ? record.alarmDate : 0,
            record.alarmEnabled ? record.alarmTime : 0};
}

} // namespace

class NotesImportTest : public QObject {
    Q_OBJECT
private slots:
    // Export, then import: the same notes, texts and reminders, in the same order.
    void exportedNotesComeBackWhole_data() {
        QTest::addColumn<QList<NoteRecord>>("notes");
        QTest::newRow("one line") << QList<NoteRecord>{note("Позвонить маме")};
        QTest::newRow("several, with blank lines inside") << QList<NoteRecord>{
            note("Купить хлеб\r\n\r\n\tи молоко"), note("второй"), note("a\r\n\r\n\r\nb")};
        // The note without a reminder stands between two that have one, so a reminder attached to
        // its neighbour would fail the comparison.
        QTest::newRow("reminders")
            << QList<NoteRecord>{note("Встреча\r\nв 18:30", "2026-12-24T18:30:00"),
                                 note("без напоминания"), note("утро", "2027-01-02T07:05:09")};
        // The text starts with a line break, which must come back although the heading has no
        // words of the note to show.
        QTest::newRow("no first line") << QList<NoteRecord>{note("\r\nвторая строка"), note("x")};
        // Lines inside a text may look like a heading or a reminder; they must neither start
        // another note nor set an alarm.
        QTest::newRow("headings and reminders in the text") << QList<NoteRecord>{
            note("## not a note\r\nНапоминание: 2026-01-01 10:00:00"), note("## x\r\n\r\ny")};
    }
    void exportedNotesComeBackWhole() {
        QFETCH(QList<NoteRecord>, notes);
        QList<ImportedNote> expected;
        for (const NoteRecord& record : notes)
            expected << imported(record);
        QCOMPARE(importedNotes(notesMarkdown(notes)), expected);
    }

    // Any other text is one note: its line breaks as the notes file keeps them, the
    // blank end cut; nothing at all is no note.
    void plainTextIsOneNote_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("lines") << "Купить хлеб\nмолоко\n\n" << QStringList{"Купить хлеб\r\nмолоко"};
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a\r\nb"};
        // An exported note repeats its first line under the heading. Here "first" follows "##
        // Plan", so the whole text stays one note, heading included.
        QTest::newRow("a heading of its own")
            << "## Plan\n\nfirst\nsecond" << QStringList{"## Plan\r\n\r\nfirst\r\nsecond"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("blanks only") << " \n\t\n" << QStringList{};
    }
    void plainTextIsOneNote() {
        QFETCH(QString, text);
        QFETCH(QStringList, notes);
        QStringList texts;
        for (const ImportedNote& note : importedNotes(text)) {
            QVERIFY(!note.alarmEnabled);
            texts << note.text;
        }
        QCOMPARE(texts, notes);
    }
};

QTEST_GUILESS_MAIN(NotesImportTest)
#include "test_notes_import.moc"
