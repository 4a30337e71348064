// The copy of the notes file made before each day's first write: its bytes, the days
// it is made on, how many are kept, and a copy that cannot be made.
#include "storage/kept_notes_file.h"
#include "storage/value_forms.h"

#include "captured_standard_error.h"
#include "file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <sys/stat.h>

using namespace pinwell;
using pinwell::test::CapturedStandardError;
using pinwell::test::modeOf;
using pinwell::test::readBytes;
using pinwell::test::writeBytes;

namespace {

NoteRecord note(int number, const QString& text) {
    NoteRecord note;
    note.name = QStringLiteral("PINWELL_NOTE_%1").arg(number);
    note.width = 200;
    note.height = 100;
    note.text = text;
    return note;
}

} // namespace

class TestDailyBackup : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path;
    QString backups;
    std::atomic<qint64> day{QDate(2026, 12, 16).toJulianDay()};

    DailyBackup::Today fakeToday() {
        return [this] { return QDate::fromJulianDay(day.load()); };
    }
    void setDay(const QDate& date) { day = date.toJulianDay(); }
    QString backupOf(const QDate& date) const { return backups + '/' + copyName(date); }
    // The copies carry the machine's name, so that two machines that share the notes
    // folder through a sync engine never write the same copy.
    static QString copyName(const QDate& date) {
        return "pinwell_ivanov-" + DailyBackup::machineName() + '-' + date.toString("yyyy-MM-dd") +
               ".PWF";
    }
    QStringList backupFiles() const { return QDir(backups).entryList(QDir::Files, QDir::Name); }

private slots:
    void init() {
        QVERIFY(dir.isValid());
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        path = dir.filePath("pinwell_ivanov.PWF");
        backups = dir.filePath("backups");
        setDay(QDate(2026, 12, 16));
        setTextFormLocale(QLocale("ru_RU"));
    }
    void cleanupTestCase() { setTextFormLocale(std::nullopt); }

    // Each day's first write copies the file as it was; later writes that day, and a
    // later run that day, leave the copy alone. A file not made yet has no copy.
    void eachDaysFirstWriteCopiesTheFileBeforeIt() {
        const QDate first(2026, 12, 16);
        setDay(first.addDays(-1));
        {
            KeptNotesFile kept(path, fakeToday());
            kept.saveNote(note(1, "made the day before"));
            kept.flush();
        }
        QVERIFY(!QFileInfo::exists(backups));

        QList<QByteArray> before;
        for (int offset = 0; offset < 3; ++offset) {
            setDay(first.addDays(offset));
            before << readBytes(path);
            KeptNotesFile kept(path, fakeToday());
            kept.saveNote(note(2, QString("day %1").arg(offset)));
            kept.flush();
            kept.saveNote(note(3, QString("again on day %1").arg(offset)));
            kept.flush();
        }
        {
            KeptNotesFile restarted(path, fakeToday()); // still the third day
            restarted.saveNote(note(4, "after a restart"));
            restarted.flush();
        }

        QCOMPARE(backupFiles(), QStringList({copyName(first), copyName(first.addDays(1)),
                                             copyName(first.addDays(2))}));
        for (int offset = 0; offset < 3; ++offset)
            QCOMPARE(readBytes(backupOf(first.addDays(offset))), before.at(offset));
        QVERIFY(before.at(1) != before.at(0) && before.at(2) != before.at(1));
        QCOMPARE(modeOf(backups), mode_t(0700));
        QCOMPARE(modeOf(backupOf(first)), mode_t(0600));
    }

    // Fifteen days leave the fourteen newest copies; other files in the folder, the
    // copies of another user's notes file and another machine's among them, stay.
    void fourteenNewestCopiesStay() {
        writeBytes(path, "[PINWELL_NOTE_1]\r\nText=YQ==\r\n");
        QDir().mkpath(backups);
        writeBytes(backups + "/pinwell_petrov-2026-01-01.PWF", "other user");
        writeBytes(backups + "/pinwell_ivanov-notes.txt", "kept by hand");
        writeBytes(backups + "/pinwell_ivanov-laptop-2026-01-01.PWF", "other machine");
        writeBytes(backups + "/pinwell_ivanov-2026-01-01.PWF", "made before machine names");
        const QDate first(2026, 12, 1);
        KeptNotesFile kept(path, fakeToday());
        for (int offset = 0; offset < 15; ++offset) {
            setDay(first.addDays(offset));
            kept.saveNote(note(1, QString("day %1").arg(offset)));
            kept.flush();
        }
        QStringList expected;
        for (int offset = 1; offset < 15; ++offset)
            expected << QFileInfo(backupOf(first.addDays(offset))).fileName();
        expected << "pinwell_ivanov-2026-01-01.PWF"
                 << "pinwell_ivanov-laptop-2026-01-01.PWF"
                 << "pinwell_ivanov-notes.txt"
                 << "pinwell_petrov-2026-01-01.PWF";
        expected.sort();
        QCOMPARE(backupFiles(), expected);
    }

    // A file where the folder should be: the notes are saved all the same, and one line
    // on standard error says that the day has no copy.
    void copyThatCannotBeMadeNeverStopsTheSave() {
        writeBytes(path, "[PINWELL_NOTE_1]\r\nText=YQ==\r\n");
        writeBytes(backups, "not a folder");
        CapturedStandardError error(dir.filePath("stderr.txt"));
        {
            KeptNotesFile kept(path, fakeToday());
            kept.saveNote(note(2, "saved anyway"));
            kept.flush();
            kept.saveNote(note(3, "and again"));
            kept.flush();
            QCOMPARE(KeptNotesFile(path).storedNotes().size(), 3);
        }
        const QByteArray said = error.text();
        QCOMPARE(said.count('\n'), 1);
        QVERIFY2(
            said.startsWith("pinwell: no backup of the notes file today: Unable to write to ") &&
                said.contains("backups/" + copyName(QDate(2026, 12, 16)).toUtf8()),
            said.constData());
        QCOMPARE(readBytes(backups), QByteArray("not a folder"));
    }
};

QTEST_GUILESS_MAIN(TestDailyBackup)
#include "test_daily_backup.moc"
