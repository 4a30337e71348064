/*
 * Writes notes files into a temporary folder and checks either the exact bytes on disk or the
 * records read back from them. Two things are shared by the tests: the path of the one notes file,
 * and the locale that dates and times are written and read in, which is set for the whole process.
 * Both are reset before each test and each data row, so the tests can run in any order. Some tests
 * go through a save and a read, while others write the file by hand to reach input that a save
 * would not make.
 */
#include "storage/base64.h"
#include "storage/ini_file.h"
#include "storage/notes_store.h"
#include "storage/value_forms.h"
#include "storage/write_error.h"

#include "file_bytes.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace pinwell;
using pinwell::test::readBytes;
using pinwell::test::writeBytes;

namespace {

// A record whose fields are all set, with values likely to be damaged on the way: a negative
// position, a colour above the signed range, a path with a space and Cyrillic letters.
NoteRecord sampleNote(const QString& name) {
    NoteRecord note;
    note.name = name;
    // Wraps to -2147483646 as a signed 32-bit number, and that is how the file holds it.
    note.captionColor = qint32(0x80000002);
    note.stickerColor = 8454143;
    note.textColor = 255;
    note.left = -12;
    note.top = 40;
    note.width = 220;
    note.height = 21;
    note.bigH = 140;
    note.bigW = 220;
    note.transpValue = 30;
    // Days counted from 1899-12-30, so 45000 is 15 March 2023.
    note.alarmDate = 45000;
    // A fraction of a day: 47109 seconds of 86400, written as 13:05:09.
    note.alarmTime = (13 * 3600 + 5 * 60 + 9) / 86400.0;
    note.alarmEnabled = true;
    // The loader takes a missing OnTop as true, so false comes back only if the key was really
    // written and read.
    note.onTop = false;
    note.sound = QString::fromUtf8("/home/аня/звуки/ring tone.wav");
    // Line breaks, '=', ';' and '#' could all be mistaken for INI syntax; as base64 the text stays
    // on one line and keeps them.
    note.text = QString::fromUtf8("Купить молоко\r\n= 2 л; #срочно\r\n\r\nend");
    return note;
}

// Keeps the order of the list, as several tests check order as well as presence.
QStringList namesOf(const QList<NoteRecord>& notes) {
    QStringList names;
    for (const NoteRecord& note : notes)
        names.append(note.name);
    return names;
}

} // namespace

class TestNotesStore : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path;

private slots:
    // Qt Test calls this before every test function and every data row. The file has to go because
    // saves add to what is already there, and the locale because some tests change it.
    void init() {
        path = dir.filePath("pinwell_test.PWF");
        QFile::remove(path);
        setTextFormLocale(QLocale("ru_RU"));
    }
    void cleanupTestCase() { setTextFormLocale(std::nullopt); }

    // The section that was there first keeps its bytes, and the note goes after it with CRLF line
    // ends. The date is day.month.year because init() chose ru_RU. Sound is stored as plain UTF-8,
    // Text as base64 of its UTF-8.
    void noteSectionWrittenInKeyOrder() {
        writeBytes(path, "[Other]\r\nx=1\r\n");
        saveNoteSection(path, sampleNote("PINWELL_NOTE_5"));
        const QByteArray expected = "[Other]\r\nx=1\r\n"
                                    "[PINWELL_NOTE_5]\r\n"
                                    "Caption_Color=-2147483646\r\n"
                                    "Sticker_Color=8454143\r\n"
                                    "Text_Color=255\r\n"
                                    "Left=-12\r\n"
                                    "Top=40\r\n"
                                    "Width=220\r\n"
                                    "Height=21\r\n"
                                    "Big_H=140\r\n"
                                    "Big_W=220\r\n"
                                    "Transp_Value=30\r\n"
                                    "Alarm_Date=15.03.2023\r\n"
                                    "Alarm_Time=13:05:09\r\n"
                                    "Alarm_Enabled=1\r\n"
                                    "OnTop=0\r\n"
                                    "Sound=" +
                                    sampleNote("").sound.toUtf8() + "\r\nText=" +
                                    base64Encode(sampleNote("").text.toUtf8()).toLatin1() + "\r\n";
        QCOMPARE(readBytes(path), expected);
    }

    void noteReadBackUnderEachLocale_data() {
        QTest::addColumn<QString>("locale");
        for (const char* name : {"ru_RU", "en_US", "de_DE", "C", "ko_KR"})
            QTest::newRow(name) << name;
    }
    void noteReadBackUnderEachLocale() {
        QFETCH(QString, locale);
        // Takes the place of the ru_RU set by init(); the save and the read below must both run
        // under the same locale.
        setTextFormLocale(QLocale(locale));
        NoteRecord note = sampleNote("PINWELL_NOTE_0");
        saveNoteSection(path, note);
        note.alarmDate = 0; // no reminder yet: the zero date and time must come back too
        note.alarmTime = 0;
        saveNoteSection(path, note);
        const QList<NoteRecord> notes = readStoredNotes(path);
        // The second save replaced the section of the first, so one note is left, the one with the
        // zero date and time.
        QCOMPARE(notes.size(), 1);
        QVERIFY(notes[0] == note);
    }

    // The file's order is the order of last saves: 7, 2, 5 becomes 2, 5, 7 once note 7 is saved
    // again.
    void eachSaveMovesTheSectionToTheEnd() {
        saveNoteSection(path, sampleNote("PINWELL_NOTE_7"));
        saveNoteSection(path, sampleNote("PINWELL_NOTE_2"));
        saveNoteSection(path, sampleNote("PINWELL_NOTE_5"));
        QCOMPARE(namesOf(readStoredNotes(path)),
                 QStringList({"PINWELL_NOTE_7", "PINWELL_NOTE_2", "PINWELL_NOTE_5"}));
        NoteRecord seven = sampleNote("PINWELL_NOTE_7");
        seven.onTop = true;
        saveNoteSection(path, seven);
        const QList<NoteRecord> notes = readStoredNotes(path);
        QCOMPARE(namesOf(notes),
                 QStringList({"PINWELL_NOTE_2", "PINWELL_NOTE_5", "PINWELL_NOTE_7"}));
        QVERIFY(notes[2] == seven);
    }

    // The section is already last, so saving it again puts the same bytes in the same place.
    void twoSavesWithoutChangeLeaveTheSameFile() {
        saveNoteSection(path, sampleNote("PINWELL_NOTE_1"));
        const QByteArray once = readBytes(path);
        saveNoteSection(path, sampleNote("PINWELL_NOTE_1"));
        QCOMPARE(readBytes(path), once);
    }

    // Saving a note with empty text removes its section rather than storing an empty one. Once the
    // last section is cleared as well, no bytes remain.
    void emptyTextErasesTheSection() {
        saveNoteSection(path, sampleNote("PINWELL_NOTE_1"));
        saveNoteSection(path, sampleNote("PINWELL_NOTE_2"));
        NoteRecord emptied = sampleNote("PINWELL_NOTE_1");
        emptied.text.clear();
        saveNoteSection(path, emptied);
        QCOMPARE(namesOf(readStoredNotes(path)), QStringList({"PINWELL_NOTE_2"}));
        clearNoteSection(path, "PINWELL_NOTE_2");
        QCOMPARE(readBytes(path), QByteArray());
    }

    // The prefix is matched with its case and from the first character, so the lower-case name and
    // those with X or a Cyrillic letter in front are left out. What follows the prefix need not be
    // a number: "PINWELL_NOTE_ x" is read. Nothing is sorted by number.
    void onlyExactPrefixRestoredInFileOrder() {
        writeBytes(path, "[PINWELL_NOTE_7]\r\nText=YQ==\r\n"
                         "[DEFAULTS]\r\nWidth=1\r\n"
                         "[pinwell_note_1]\r\nText=YQ==\r\n"
                         "[XPINWELL_NOTE_3]\r\nText=YQ==\r\n"
                         "[PINWELL_NOTE_2]\r\nText=YQ==\r\n"
                         "[PINWELL_NOTE_ x]\r\nText=YQ==\r\n"
                         "[PINWELL_NOTE_5]\r\nText=YQ==\r\n"
                         "[\xD0\x96PINWELL_NOTE_8]\r\nText=YQ==\r\n"
                         "[\xEF\xBB\xBFPINWELL_NOTE_9]\r\nText=YQ==\r\n");
        // A name's UTF-8 byte order mark drops when it is read, as in any text.
        QCOMPARE(namesOf(readStoredNotes(path)),
                 QStringList({"PINWELL_NOTE_7", "PINWELL_NOTE_2", "PINWELL_NOTE_ x",
                              "PINWELL_NOTE_5", "PINWELL_NOTE_9"}));
    }

    // A date or time read as the one before it, and one unlike it, each give their own.
    void repeatedAndChangingRemindersEachRead() {
        // The dates in the table are year-month-day, the form read under the C locale.
        setTextFormLocale(QLocale::c());
        const struct {
            const char* date;
            const char* time;
            double day;
            // Neighbouring rows share a date or a time but not both, so a value carried over
            // wrongly from the row before would show. A date or time that does not parse gives 0
            // and leaves the other one as read.
            double fraction;
        } reminders[] = {{"2023-03-15", "12:00:00", 45000, 0.5},
                         {"2023-03-15", "06:00:00", 45000, 0.25},
                         {"1899-12-30", "06:00:00", 0, 0.25},
                         {"not a date", "12:00:00", 0, 0.5},
                         {"2023-03-15", "bad", 45000, 0}};
        QByteArray file;
        for (int i = 0; i < int(std::size(reminders)); ++i)
            file += QByteArray("[PINWELL_NOTE_") + QByteArray::number(i) +
                    "]\r\nAlarm_Date=" + reminders[i].date + "\r\nAlarm_Time=" + reminders[i].time +
                    "\r\nText=YQ==\r\n";
        writeBytes(path, file);
        const QList<NoteRecord> notes = readStoredNotes(path);
        // Stops the test here if a section was lost, before the loop indexes past the end of the
        // list.
        QCOMPARE(notes.size(), qsizetype(std::size(reminders)));
        for (int i = 0; i < int(std::size(reminders)); ++i) {
            QCOMPARE(notes[i].alarmDate, reminders[i].day);
            QCOMPARE(notes[i].alarmTime, reminders[i].fraction);
        }
    }

    // Width=abc is not a number and gives the same default as a key that is absent. Left has a
    // default of its own, ending in 8 where the other positions and sizes end in 2.
    void missingKeysTakeTheLoadersDefaults() {
        writeBytes(path, "[PINWELL_NOTE_4]\r\nText=YQ==\r\nWidth=abc\r\n");
        const QList<NoteRecord> notes = readStoredNotes(path);
        QCOMPARE(notes.size(), 1);
        const NoteRecord& note = notes[0];
        QCOMPARE(note.captionColor, qint32(0x80000002));
        QCOMPARE(note.stickerColor, qint32(0x80000002));
        QCOMPARE(note.textColor, qint32(0x80000002));
        QCOMPARE(note.left, qint32(0x80000008));
        QCOMPARE(note.top, qint32(0x80000002));
        QCOMPARE(note.width, qint32(0x80000002));
        QCOMPARE(note.height, qint32(0x80000002));
        QCOMPARE(note.bigH, 100);
        QCOMPARE(note.bigW, 200);
        QCOMPARE(note.transpValue, 0);
        QCOMPARE(note.alarmDate, 0.0);
        QCOMPARE(note.alarmTime, 0.0);
        QCOMPARE(note.alarmEnabled, false);
        QCOMPARE(note.onTop, true);
        QCOMPARE(note.sound, QString());
        QCOMPARE(note.text, QString("a"));
    }

    void storedTextDecoded_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8") << base64Encode(QString::fromUtf8("Привет").toUtf8()).toLatin1()
                               << QString::fromUtf8("Привет");
        // A replacement character typed into a note is UTF-8 like any other.
        QTest::newRow("utf-8 holding U+FFFD")
            << base64Encode(QString::fromUtf8("a\uFFFDб").toUtf8()).toLatin1()
            << QString::fromUtf8("a\uFFFDб");
        // These bytes are not valid UTF-8, so they are read as cp1251, where B9 is the numero
        // sign.
        QTest::newRow("cp1251 from an old file")
            << base64Encode("\xCF\xF0\xE8\xE2\xE5\xF2\r\n\xB9 1").toLatin1()
            << QString::fromUtf8("Привет\r\n№ 1");
        // Cut short: every whole character that decodes; a character cut in two is not
        // taken for the old code page.
        QTest::newRow("cut short by hand") << QByteArray("0J/RgNC4").left(7) << QString("Пр");
        // Six characters decode to D0 9F D1 80, two whole letters. The seven in the row above add
        // a lone D0, which is dropped.
        QTest::newRow("cut after a whole character")
            << QByteArray("0J/RgNC4").left(6) << QString("Пр");
        // Decodes to CF F0 E8 E2 E5: still not UTF-8 after the cut, so the old code page applies
        // and only the last letter is lost.
        QTest::newRow("cut cp1251") << QByteArray("z/Do4uXy").left(7) << QString::fromUtf8("Приве");
        QTest::newRow("empty value") << QByteArray() << QString();
    }
    void storedTextDecoded() {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        writeBytes(path, "[PINWELL_NOTE_1]\r\nText=" + value + "\r\n");
        QCOMPARE(readStoredNotes(path).value(0).text, text);
    }

    // 1024 letters of two bytes each are 2048 bytes, which base64 turns into 683 groups of four,
    // 2732 characters on a single line.
    void longTextComesBackWhole() {
        NoteRecord note = sampleNote("PINWELL_NOTE_9");
        note.text = QString(1024, QChar(u'Ж'));
        saveNoteSection(path, note);
        QCOMPARE(base64Encode(note.text.toUtf8()).size(), 2732);
        QCOMPARE(readStoredNotes(path).value(0).text, note.text);
    }

    // The store returns the number as written; transpValueLowBits() keeps its low eight bits, so
    // 300 gives 300 - 256 = 44 and -1 gives 255.
    void transparencyHandedOnWholeAndCutByTheLoader() {
        writeBytes(path, "[PINWELL_NOTE_1]\r\nTransp_Value=300\r\nText=YQ==\r\n");
        const qint32 stored = readStoredNotes(path).value(0).transpValue;
        QCOMPARE(stored, 300);
        QCOMPARE(transpValueLowBits(stored), 44);
        QCOMPARE(transpValueLowBits(-1), 255);
    }

    void defaultsAbsentGiveTheBuiltInSettings_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("no file") << QByteArray("<missing>");
        QTest::newRow("no section") << QByteArray("[PINWELL_NOTE_1]\r\nText=YQ==\r\n");
        // A header followed only by a comment line counts as no defaults at all.
        QTest::newRow("header without keys") << QByteArray("[DEFAULTS]\r\n;note\r\n");
    }
    void defaultsAbsentGiveTheBuiltInSettings() {
        QFETCH(QByteArray, file);
        // "<missing>" is a marker, not file content: nothing is written, and init() has already
        // removed the file.
        if (file != "<missing>")
            writeBytes(path, file);
        QVERIFY(!noteDefaultsExist(path));
        QVERIFY(readNoteDefaults(path) == NoteDefaults());
    }

    // Unlike a note's name, the section name is found in lower case too. One key is enough to
    // count as present, and the keys left out take their built-in values.
    void partialDefaultsCountAsPresent() {
        writeBytes(path, "[defaults]\r\nWidth=300\r\nOnTop=0\r\n");
        QVERIFY(noteDefaultsExist(path));
        NoteDefaults expected;
        expected.defWidth = 300;
        expected.defOnTop = false;
        QVERIFY(readNoteDefaults(path) == expected);
    }

    // The second write replaces the section whole: the height 21 and transparency 50 of the first
    // are back at 100 and 0. It also moves the section to the end, behind note 2. Erasing it
    // leaves both notes in place.
    void defaultsWrittenReplacedAndErased() {
        saveNoteSection(path, sampleNote("PINWELL_NOTE_1"));
        NoteDefaults first;
        first.defHeight = 21;
        first.defTranspValue = 50;
        writeNoteDefaults(path, first);
        saveNoteSection(path, sampleNote("PINWELL_NOTE_2"));
        NoteDefaults second;
        second.defCaptionColor = 255;
        second.defSound = "/tmp/a.wav";
        writeNoteDefaults(path, second);
        const QByteArray bytes = readBytes(path);
        QCOMPARE(bytes.count("[DEFAULTS]"), 1);
        QVERIFY(bytes.endsWith("[DEFAULTS]\r\nCaption_Color=255\r\nSticker_Color=16777215\r\n"
                               "Text_Color=0\r\nWidth=200\r\nHeight=100\r\nTransp_Value=0\r\n"
                               "OnTop=1\r\nSound=/tmp/a.wav\r\n"));
        QVERIFY(readNoteDefaults(path) == second);
        eraseNoteDefaults(path);
        QVERIFY(!noteDefaultsExist(path));
        QVERIFY(!readBytes(path).contains("DEFAULTS"));
        QCOMPARE(readStoredNotes(path).size(), 2);
    }
};

// No application object is created, so a test added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(TestNotesStore)
#include "test_notes_store.moc"
