// Every note as Markdown: the document a small notes file gives, and what the export
// refuses to write over.
#include "storage/notes_export.h"
#include "storage/value_forms.h"

#include "captured_standard_error.h"
#include "file_bytes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace pinwell;
using pinwell::test::CapturedStandardError;
using pinwell::test::readBytes;
using pinwell::test::writeBytes;

namespace {

// Three notes in the order of their last saves (5, 2, 12), among sections the loader
// never reads. Nothing in a section says whether its note is hidden; note 5 is one.
// Note 5: "\r\nStandup at 10\r\n"; note 2: "Call the bank\r\nabout the card";
// note 12: "Купить:\tмолоко\r\n\tхлеб\t2 шт.\r\n\r\n".
const QByteArray Fixture =
    "[DEFAULTS]\r\nWidth=300\r\n"
    "[PINWELL_NOTE_5]\r\nLeft=10\r\nTop=10\r\nOnTop=0\r\n"
    "Text=DQpTdGFuZHVwIGF0IDEwDQo=\r\n"
    "[pinwell_note_1]\r\nText=YQ==\r\n"
    "[PINWELL_NOTE_2]\r\nAlarm_Date=24.12.2026\r\nAlarm_Time=18:30:00\r\n"
    "Alarm_Enabled=1\r\nOnTop=1\r\n"
    "Text=Q2FsbCB0aGUgYmFuaw0KYWJvdXQgdGhlIGNhcmQ=\r\n"
    "[Other]\r\nText=YQ==\r\n"
    "[PINWELL_NOTE_12]\r\nAlarm_Date=01.01.2027\r\nAlarm_Time=09:00:00\r\n"
    "Alarm_Enabled=0\r\n"
    "Text=0JrRg9C/0LjRgtGMOgnQvNC+0LvQvtC60L4NCgnRhdC70LXQsQkyINGI0YIuDQoNCg==\r\n";

const char* const Expected = "## (без заголовка)\n"
                             "\n"
                             "\n"
                             "Standup at 10\n"
                             "\n"
                             "## Call the bank\n"
                             "\n"
                             "Call the bank\n"
                             "about the card\n"
                             "\n"
                             "Напоминание: 2026-12-24 18:30:00\n"
                             "\n"
                             "## Купить:\tмолоко\n"
                             "\n"
                             "Купить:\tмолоко\n"
                             "\tхлеб\t2 шт.\n";

} // namespace

class TestNotesExport : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        setTextFormLocale(QLocale("ru_RU"));
    }
    void cleanupTestCase() { setTextFormLocale(std::nullopt); }

    void everyNoteInFileOrder() {
        const QString notes = dir.filePath("pinwell_ivanov.PWF");
        const QString target = dir.filePath("notes.md");
        writeBytes(notes, Fixture);
        QCOMPARE(exportNotes(notes, target, false), QString());
        QCOMPARE(QString::fromUtf8(readBytes(target)), QString::fromUtf8(Expected));
        QCOMPARE(QFileInfo(target).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadUser |
                                                      QFileDevice::WriteUser);
    }

    // No notes file yet: an empty document. The notes file itself is never the target,
    // not even with overwrite; an existing file only with it.
    void whatIsWrittenAndWhatIsRefused() {
        const QString notes = dir.filePath("pinwell_petrov.PWF");
        const QString target = dir.filePath("petrov.md");
        CapturedStandardError said(dir.filePath("said.txt"));
        QCOMPARE(exportNotes(notes, target, false), QString());
        QCOMPARE(said.text(), "pinwell: there is no notes file at " + notes.toUtf8() + "; " +
                                  target.toUtf8() + " holds no notes\n");
        QCOMPARE(readBytes(target), QByteArray());
        QVERIFY(!QFileInfo::exists(notes));

        writeBytes(notes, Fixture);
        QVERIFY(exportNotes(notes, target, false)
                    .endsWith("already exists; give --force to "
                              "overwrite it"));
        QCOMPARE(readBytes(target), QByteArray());
        QCOMPARE(exportNotes(notes, target, true), QString());
        QCOMPARE(readBytes(target), QByteArray(Expected));

        QVERIFY(QFile::link(notes, dir.filePath("link.md")));
        for (const QString& same : {notes, dir.filePath("link.md")})
            QVERIFY(exportNotes(notes, same, true).endsWith("is the notes file itself"));
        QCOMPARE(readBytes(notes), Fixture);
    }

    // Overwriting puts a new file in the link's place: the file the link leads to is
    // not written, and a dangling link's target is not made.
    void overwriteReplacesALinkItself_data() {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a file") << false;
        QTest::newRow("dangling link") << true;
    }
    void overwriteReplacesALinkItself() {
        QFETCH(bool, dangling);
        QTemporaryDir folder;
        const QString notes = folder.filePath("pinwell_sidorov.PWF");
        const QString victim = folder.filePath("victim.txt");
        const QString target = folder.filePath("notes.md");
        writeBytes(notes, Fixture);
        if (!dangling)
            writeBytes(victim, "mine");
        QVERIFY(QFile::link(victim, target));

        QCOMPARE(exportNotes(notes, target, true), QString());
        QVERIFY(!QFileInfo(target).isSymLink());
        QCOMPARE(readBytes(target), QByteArray(Expected));
        QCOMPARE(QFileInfo::exists(victim), !dangling);
        if (!dangling)
            QCOMPARE(readBytes(victim), QByteArray("mine"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Hidden | QDir::Files).filter(".tmp"),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TestNotesExport)
#include "test_notes_export.moc"
