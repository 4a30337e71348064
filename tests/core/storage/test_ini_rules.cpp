/*
 * Pins down the rules for reading and rewriting INI text by putting raw bytes in a temporary file
 * and comparing what comes back, either as values or as the whole file byte for byte. Reads go
 * through IniFile by path and through IniSnapshot, which is built from a path or from an
 * IniDocument; writes go through IniFile one call at a time or through an IniEdit that is
 * committed. Most tests are fed by a slot of the same name ending in _data, one row per case. The
 * tests share one path, cleared before each row, so a row begins with no file unless it writes
 * one.
 */
#include "storage/ini_document.h"
#include "storage/ini_file.h"
#include "storage/write_error.h"

#include "file_bytes.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace pinwell;
using pinwell::test::readBytes;
using pinwell::test::writeBytes;

namespace {

// Edits are written "W|section|key|value" or "E|section".
template <typename Target> void apply(Target& target, const QStringList& edits) {
    for (const QString& edit : edits) {
        // Empty parts are kept, so "W|S|k|" would write an empty value, but a write needs all four
        // parts because they are indexed unchecked. A bar inside a value would cut it short:
        // "W|S|k|a|b" writes only "a".
        const QStringList part = edit.split(u'|');
        // Only "E" erases; any other first part is taken as a write.
        if (part[0] == "E")
            target.eraseSection(part[1]);
        else
            target.writeString(part[1], part[2], part[3]);
    }
}

} // namespace

// One object serves all the tests, so dir and path outlive each of them, and the temporary folder
// is removed when the object goes.
class TestIniRules : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path;

private slots:
    // Qt Test calls this before every test function and again before every data row, so bytes left
    // by one row can't reach the next. The result of the removal is ignored because the file is
    // often not there.
    void init() {
        path = dir.filePath("pinwell_test.PWF");
        QFile::remove(path);
    }

    // The expected column holds the text after trimming and unquoting. "<default>" is no special
    // mark to the reader: it is the fallback valuesRead passes in, so it comes back only when
    // nothing was found.
    void valuesRead_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // "<default>" when not found

        // Blanks here include the vertical tab: " \t k \v" gives the key "k", and "  v  \t" gives
        // the value "v".
        QTest::newRow("blanks trimmed") << QByteArray("[S]\r\n \t k \v=  v  \t\r\n") << "S"
                                        << "k"
                                        << "v";
        // Blanks are trimmed outside the quotes only, and the pair is taken off afterwards, so the
        // blanks it guarded stay in the value.
        QTest::newRow("double quotes stripped") << QByteArray("[S]\r\nk=\" v \"\r\n") << "S"
                                                << "k"
                                                << " v ";
        QTest::newRow("single quotes stripped") << QByteArray("[S]\r\nk='x'\r\n") << "S"
                                                << "k"
                                                << "x";
        QTest::newRow("mismatched quotes kept") << QByteArray("[S]\r\nk=\"x'\r\n") << "S"
                                                << "k"
                                                << "\"x'";
        // One quote is both the first and the last character, so comparing the two ends is not
        // enough: a pair needs at least two characters.
        QTest::newRow("lone quote kept") << QByteArray("[S]\r\nk=\"\r\n") << "S"
                                         << "k"
                                         << "\"";
        QTest::newRow("inner quotes kept") << QByteArray("[S]\r\nk=\"a\"b\"\r\n") << "S"
                                           << "k"
                                           << "a\"b";
        // A key that is there with nothing after the equals sign counts as found, so callers can
        // tell an emptied value from a missing one.
        QTest::newRow("empty value is not the default") << QByteArray("[S]\r\nk=\r\n") << "S"
                                                        << "k"
                                                        << "";
        QTest::newRow("first section wins")
            << QByteArray("[S]\r\na=1\r\n[s]\r\na=2\r\nb=3\r\n") << "S"
            << "a"
            << "1";
        // Sections of one name are not merged. The search for b stops at the end of the first [S]
        // and gives the default, although [s] below holds b=3.
        QTest::newRow("later duplicate section is invisible")
            << QByteArray("[S]\r\na=1\r\n[s]\r\na=2\r\nb=3\r\n") << "S"
            << "b"
            << "<default>";
        QTest::newRow("first key wins") << QByteArray("[S]\r\na=1\r\nA=2\r\n") << "S"
                                        << "a"
                                        << "1";
        QTest::newRow("names without regard to case") << QByteArray("[Sec]\r\nKey=v\r\n") << "sEC"
                                                      << "kEY"
                                                      << "v";
        QTest::newRow("cyrillic names without regard to case")
            << QString::fromUtf8("[Заметки]\r\nКлюч=v\r\n").toUtf8() << QString::fromUtf8("ЗАМЕТКИ")
            << QString::fromUtf8("ключ") << "v";
        QTest::newRow("name ends at first bracket") << QByteArray("[a]b]\r\nk=v\r\n") << "a"
                                                    << "k"
                                                    << "v";
        QTest::newRow("header without closing bracket") << QByteArray("[abc\r\nk=v\r\n") << "abc"
                                                        << "k"
                                                        << "v";
        QTest::newRow("blanks inside brackets") << QByteArray("  [ s1 ] tail\r\nk=v\r\n") << "s1"
                                                << "k"
                                                << "v";
        QTest::newRow("indented header after a section")
            << QByteArray("[a]\r\nk=1\r\n \t[b]\r\nk=2\r\n") << "b"
            << "k"
            << "2";
        // With no LF in the file, each CR ends a line by itself, and the last line has no end at
        // all.
        QTest::newRow("header after a lone CR") << QByteArray("[a]\rk=1\r[b]\rk=2") << "b"
                                                << "k"
                                                << "2";
        // A bracket opens a section only as the first character of a line that isn't blank. Were
        // "[y]" taken for a header, j would no longer be in section a and the default would come
        // back.
        QTest::newRow("bracket inside a line starts nothing")
            << QByteArray("[a]\nk=x [y]\nj=[z]\n[b]\nk=2\n") << "a"
            << "j"
            << "[z]";
        QTest::newRow("split at first equals") << QByteArray("[S]\r\nk=a=b\r\n") << "S"
                                               << "k"
                                               << "a=b";
        // Lines split at their first equals sign, so this one holds the key "k" with the value
        // "a=b". Matching the asked name against the raw start of the line would wrongly find
        // "k=a".
        QTest::newRow("a name asked for holding equals") << QByteArray("[S]\r\nk=a=b\r\n") << "S"
                                                         << "k=a"
                                                         << "<default>";
        QTest::newRow("no inline comments") << QByteArray("[S]\r\nk=v ;c #d\r\n") << "S"
                                            << "k"
                                            << "v ;c #d";
        // Split like other lines, this one would have the key ";k". It must be skipped as a
        // comment before names are compared, even when that exact name is asked for.
        QTest::newRow("comment cannot be read") << QByteArray("[S]\r\n ;k=v\r\n") << "S"
                                                << ";k"
                                                << "<default>";
        QTest::newRow("line without equals is no key") << QByteArray("[S]\r\nname3\r\n") << "S"
                                                       << "name3"
                                                       << "<default>";
        // Lines above the first header belong to no section, and an empty section name does not
        // reach them.
        QTest::newRow("before the first header unreadable") << QByteArray("k=v\r\n[S]\r\n") << ""
                                                            << "k"
                                                            << "<default>";
        QTest::newRow("LF line ends") << QByteArray("[S]\nk=v\n") << "S"
                                      << "k"
                                      << "v";
        QTest::newRow("CR line ends") << QByteArray("[S]\rk=v\r") << "S"
                                      << "k"
                                      << "v";
        QTest::newRow("no final line end") << QByteArray("[S]\r\nk=v") << "S"
                                           << "k"
                                           << "v";
        QTest::newRow("spaces around names asked for") << QByteArray("[S]\r\nk=v\r\n") << " S "
                                                       << " k "
                                                       << "v";
        // Names asked for lose spaces only, while names in the file lose tabs as well. The asked
        // "\tk" therefore keeps its tab and can equal no key in the file.
        QTest::newRow("tab in the name asked for") << QByteArray("[S]\r\nk=v\r\n") << "S"
                                                   << "\tk"
                                                   << "<default>";
        // These bytes are not valid UTF-8: CF opens a two-byte sequence, but F0 can't continue
        // one. The value is then read as cp1251, while the next row gives the same text from UTF-8
        // bytes.
        QTest::newRow("cp1251 value") << QByteArray("[S]\r\nk=\xCF\xF0\xE8\xE2\xE5\xF2\r\n") << "S"
                                      << "k" << QString::fromUtf8("Привет");
        QTest::newRow("utf-8 value") << QString::fromUtf8("[S]\r\nk=Привет\r\n").toUtf8() << "S"
                                     << "k" << QString::fromUtf8("Привет");
        // Unless the three mark bytes are skipped, the first line does not begin with a bracket
        // and section S is never found.
        QTest::newRow("utf-8 byte order mark skipped")
            << QByteArray("\xEF\xBB\xBF[S]\r\nk=v\r\n") << "S"
            << "k"
            << "v";
        const QByteArray longValue(5000, 'Q');
        QTest::newRow("long value whole") << "[S]\r\nk=" + longValue + "\r\n"
                                          << "S"
                                          << "k" << QString(longValue);
    }
    void valuesRead() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        writeBytes(path, file);
        QCOMPARE(IniFile(path).readString(section, key, "<default>"), expected);
        // Read among other keys of the section, in one pass, by the same rules.
        const IniSnapshot snapshot(path);
        // The key under test is asked for together with two names no row contains, so only the
        // first slot has an expected value.
        const QString keys[] = {key, "other", "k2"};
        // Slots match keys by position, one for each. A slot without a value means the key was not
        // found, and stringValue turns that into the default. The views own no bytes, so the
        // snapshot is kept until they have been compared.
        std::optional<QByteArrayView> values[3];
        snapshot.readValuesBytes(section, IniDocument::KeyNames(keys), values);
        QCOMPARE(snapshot.stringValue(values[0], "<default>"), expected);
    }

    // A reader of many keys at once finds for each what reading it alone finds: keys
    // in any order and case, a name's later lines, names beyond ASCII among them.
    void manyKeysReadAsEachAlone_data() {
        // Rows carry no expected values, because the test compares two ways of reading the same
        // section with each other.
        QTest::addColumn<QByteArray>("section");
        QTest::newRow("in order") << QByteArray("Left=1\r\nTop=2\r\nSound=a\r\nText=QQ==\r\n");
        QTest::newRow("reversed") << QByteArray("Text=QQ==\r\nSound=a\r\nTop=2\r\nLeft=1\r\n");
        QTest::newRow("other cases") << QByteArray("LEFT=1\r\ntop=2\r\nsOUND=a\r\n");
        QTest::newRow("later lines of a name")
            << QByteArray("Left=1\r\nleft=2\r\nTop=3\r\nLEFT=4\r\n");
        QTest::newRow("others between")
            << QByteArray("x=0\r\n;Top=9\r\nLeft\r\nTop=2\r\n y = 1\r\n");
        QTest::newRow("quoted and blank")
            << QByteArray(" \tLeft \v= \"1\" \r\nTop=''\r\nSound=\r\n");
        QTest::newRow("names beyond ascii")
            << QString::fromUtf8("Цвет=1\r\nLeft=2\r\nТоп=3\r\nTop=4\r\n").toUtf8();
        // The first letter is U+017F, whose case folding is a plain s. A shortcut that compares
        // ASCII bytes alone could miss this, so the row checks that both readers treat the line
        // alike.
        QTest::newRow("a name that folds to a key")
            << QString::fromUtf8("ſound=a\r\nSound=b\r\nTop=1\r\n").toUtf8();
        QTest::newRow("a key's name in cp1251 bytes") << QByteArray("\xD2op=1\r\nTop=2\r\n");
        // "Lefx" has the length of the key and "Left2" starts with it, so neither equal length nor
        // an equal start is proof of a match. The 16-digit value makes one line much longer than
        // the rest.
        QTest::newRow("names a letter off")
            << QByteArray("Lefx=1\r\nLeft2=5\r\nLeft_=6\r\nleft=3\r\nTop=1234567890123456\r\n");
        QTest::newRow("empty") << QByteArray();
    }
    void manyKeysReadAsEachAlone() {
        QFETCH(QByteArray, section);
        // The sections around S hold keys that are also asked for, Left=9 above and Top=8 below,
        // so reading outside S would show up as one of those values.
        writeBytes(path, "[Other]\r\nLeft=9\r\n[S]\r\n" + section + "[T]\r\nTop=8\r\n");
        const QString keys[] = {"Left", "Top", "Sound", "Text", "Missing"};
        std::optional<QByteArrayView> together[std::size(keys)];
        const IniSnapshot snapshot(path);
        snapshot.readValuesBytes("s", IniDocument::KeyNames(keys), together);
        // The single reads use a snapshot of their own, so nothing the combined read may have left
        // behind can help or mislead them.
        const IniSnapshot alone(path);
        for (std::size_t i = 0; i < std::size(keys); ++i) {
            const auto value = alone.readValueBytes("s", keys[i]);
            // Presence is compared apart from the bytes, so a key that is there but empty can't
            // pass for a missing one.
            QCOMPARE(together[i].has_value(), value.has_value());
            QCOMPARE(together[i].value_or("<none>"), value.value_or("<none>"));
        }
    }

    // Sections read one after another look just below the last one first: a later
    // section of a name already seen there is not the one read.
    void sectionsReadInAnyOrderFindTheirFirstHeader() {
        IniDocument document(
            QByteArray("[A]\r\nk=1\r\n[B]\r\nk=2\r\n[a]\r\nk=3\r\n[C]\r\nk=4\r\n"));
        // Section D is added through the document instead of being parsed from the bytes, so the
        // reads below must find sections of both kinds.
        document.setValue("D", "k", "5");
        const IniSnapshot snapshot(document);
        const QString key[] = {"k"};
        const IniDocument::KeyNames keys(key);
        // The order matters. After B, the header just below is [a] with k=3, yet asking for "a"
        // must still give 1 from the first [A]. C and D then lie further down, and the last two
        // reads go back up.
        const QList<std::pair<QString, QByteArray>> reads = {
            {"A", "1"}, {"B", "2"}, {"a", "1"}, {"C", "4"}, {"D", "5"}, {"B", "2"}, {"A", "1"}};
        // The slot is made anew in each pass, so a value left from the section before can't be
        // compared by mistake.
        for (const auto& [section, expected] : reads) {
            std::optional<QByteArrayView> value[1];
            snapshot.readValuesBytes(section, keys, value);
            QCOMPARE(value[0].value_or("<none>"), QByteArrayView(expected));
        }
    }

    // Long lines are searched for their end many bytes a step: a lone CR, a LF or a
    // CR LF at every distance from the line's start ends it there.
    // A control byte below the line ends makes a step look closer.
    void lineEndsFoundAtEveryDistance() {
        for (const QByteArray& end : {QByteArray("\r"), QByteArray("\n"), QByteArray("\r\n")}) {
            // Lengths from 0 to 199 move the line end through every offset, so it falls at each
            // position within a step and on both sides of a step's edge.
            for (int length = 0; length < 200; ++length) {
                QByteArray value(length, 'Q');
                // Neither control byte ends a line or is trimmed. A value of 10 gets 01 at index
                // 6. A value of 3 gets 0C at index 2, its last byte, and must still be read back
                // whole, unlike a value ending in a tab.
                if (length > 2)
                    value[length * 2 / 3] = length % 2 ? '\x0C' : '\x01';
                // The j line shows that the search stopped exactly at the end: a step too far, or
                // a CR LF taken as one byte, would spoil the start of the next line.
                writeBytes(path, "[S]" + end + "k=" + value + end + "j=v" + end);
                const IniSnapshot snapshot(path);
                QCOMPARE(snapshot.readString("S", "k", "<default>"), QString(value));
                QCOMPARE(snapshot.readString("S", "j", "<default>"), QString("v"));
            }
        }
    }

    void missingFileReadsEmpty() {
        IniFile ini(path);
        // The default is trimmed at its end too, so "d  " comes back as "d". A missing file is no
        // error to a reader.
        QCOMPARE(ini.readString("S", "k", "d  "), QString("d"));
        QCOMPARE(ini.readInteger("S", "k", 5), 5);
        QVERIFY(ini.readSections().isEmpty());
        QVERIFY(!ini.sectionExists("S"));
    }

    void typedValuesReadWithTheirDefaults() {
        // Each line aims at one rule: hexadecimal, trailing letters, a number other than 0 and 1,
        // a word, a blank inside quotes, a mark before the sign, and a letter beyond ASCII.
        writeBytes(path, "[S]\r\ni=0x16\r\nbad=12a\r\nb=2\r\nw=yes\r\nq=\" 5\"\r\n"
                         "marked=\xEF\xBB\xBF-7\r\ncyrillic=\xD0\x96\r\n");
        IniFile ini(path);
        // Hexadecimal 16 is 1 * 16 + 6 = 22.
        QCOMPARE(ini.readInteger("S", "i", 0), 22);
        // The default of -3 shows that "12a" is rejected as a whole: reading digits up to the
        // first letter would give 12.
        QCOMPARE(ini.readInteger("S", "bad", -3), -3);
        QCOMPARE(ini.readInteger("S", "q", 0), 5);
        // Text beyond ASCII is read as text: a UTF-8 mark before a number drops.
        QCOMPARE(ini.readInteger("S", "marked", 0), -7);
        QCOMPARE(ini.readBool("S", "marked", false), true);
        QCOMPARE(ini.readInteger("S", "cyrillic", 4), 4);
        QCOMPARE(ini.readBool("S", "b", false), true);
        // "yes" is not a number, so the default decides. Asking with both defaults proves it,
        // since either call alone could pass by chance.
        QCOMPARE(ini.readBool("S", "w", true), true);
        QCOMPARE(ini.readBool("S", "w", false), false);
    }

    void sectionsListedInFileOrder() {
        // The list holds headers, not usable sections: B has no keys, and b repeats its name in
        // another case, yet both appear. The commented header and the line above the first header
        // add nothing, and "[ D ]" loses its inner spaces.
        writeBytes(path, "k=v\r\n[B]\r\n[A]\r\na=1\r\n;[C]\r\n[b]\r\nx=1\r\n[ D ]\r\n");
        QCOMPARE(IniFile(path).readSections(), QStringList({"B", "A", "b", "D"}));
    }

    // By their start as text, case and all, whatever encoding the name is in.
    void sectionsListedByTheirStart() {
        // Unlike a lookup by name, this match heeds case, so pinwell_note_2 is left out. D0 96 in
        // UTF-8 and C6 in cp1251 decode to the same letter, which is why one name is expected
        // twice. The "[?x]" header guards against a prefix turned into a question mark on the way
        // to bytes.
        writeBytes(path,
                   "[PINWELL_NOTE_1]\r\nk=v\r\n[pinwell_note_2]\r\n[PINWELL_NOTE_\xD0\x96]\r\n"
                   "[?x]\r\n[\xD0\x96x]\r\n[PINWELL_NOTE_\xC6]\r\n");
        const IniSnapshot snapshot(path);
        const QString zhe = QString::fromUtf8("\xD0\x96");
        QCOMPARE(snapshot.readSectionsStartingWith("PINWELL_NOTE_"),
                 QStringList({"PINWELL_NOTE_1", "PINWELL_NOTE_" + zhe, "PINWELL_NOTE_" + zhe}));
        QCOMPARE(snapshot.readSectionsStartingWith(zhe), QStringList({zhe + "x"}));
        // An empty prefix matches all six headers, repeated names included.
        QCOMPARE(snapshot.readSectionsStartingWith("").size(), 6);
    }

    // A section exists here only if its first header is followed by at least one key, even one
    // with an empty value. This is stricter than being listed by readSections, which also gives
    // bare headers.
    void sectionExistsOnlyWithAKey_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("exists");
        QTest::newRow("a key") << QByteArray("[S]\r\nk=v\r\n") << true;
        QTest::newRow("an empty key") << QByteArray("[S]\r\nk=\r\n") << true;
        QTest::newRow("header only") << QByteArray("[S]\r\n[T]\r\nk=v\r\n") << false;
        QTest::newRow("only comments") << QByteArray("[S]\r\n;k=v\r\n") << false;
        QTest::newRow("only lines without equals") << QByteArray("[S]\r\nname\r\n") << false;
        // Only the first [S] is looked at, as in reading, so the key under the second one doesn't
        // count.
        QTest::newRow("first duplicate empty") << QByteArray("[S]\r\n[S]\r\nk=v\r\n") << false;
        QTest::newRow("other case") << QByteArray("[s]\r\nk=v\r\n") << true;
        QTest::newRow("absent") << QByteArray("[T]\r\nk=v\r\n") << false;
    }
    void sectionExistsOnlyWithAKey() {
        QFETCH(QByteArray, file);
        QFETCH(bool, exists);
        writeBytes(path, file);
        QCOMPARE(IniFile(path).sectionExists("S"), exists);
    }

    // Each case runs twice: one operation at a time, each opening the file, and as one
    // atomic edit; both must leave exactly the expected bytes.
    void bytesAfterWrites_data() {
        QTest::addColumn<QByteArray>("before"); // "<missing>": no file
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("first write creates the file")
            << QByteArray("<missing>") << QStringList{"W|S|k|v"} << QByteArray("[S]\r\nk=v\r\n");
        QTest::newRow("first write into an empty file")
            << QByteArray("") << QStringList{"W|S|k|v"} << QByteArray("[S]\r\nk=v\r\n");
        QTest::newRow("new section appended without blank line")
            << QByteArray("[A]\r\na=1\r\n") << QStringList{"W|B|k|v"}
            << QByteArray("[A]\r\na=1\r\n[B]\r\nk=v\r\n");
        // The unterminated line must be given its CR LF first, or the new header would become part
        // of the value: "a=1[B]".
        QTest::newRow("new section after a last line without line end")
            << QByteArray("[A]\r\na=1") << QStringList{"W|B|k|v"}
            << QByteArray("[A]\r\na=1\r\n[B]\r\nk=v\r\n");
        // The new line goes right after the last key of the section, not before the next header,
        // so the comment and the blank line stay where they were, below it.
        QTest::newRow("new key after the last key line, before comments")
            << QByteArray("[A]\r\na=1\r\n;c\r\n\r\n[B]\r\nb=2\r\n") << QStringList{"W|A|k|v"}
            << QByteArray("[A]\r\na=1\r\nk=v\r\n;c\r\n\r\n[B]\r\nb=2\r\n");
        QTest::newRow("new keys keep their order")
            << QByteArray("[A]\r\na=1\r\n[B]\r\n") << QStringList{"W|A|x|1", "W|A|y|2"}
            << QByteArray("[A]\r\na=1\r\nx=1\r\ny=2\r\n[B]\r\n");
        QTest::newRow("new key under a bare header")
            << QByteArray("[A]\r\n[B]\r\n") << QStringList{"W|a|k|v"}
            << QByteArray("[A]\r\nk=v\r\n[B]\r\n");
        QTest::newRow("new key after an unterminated last key")
            << QByteArray("[A]\r\na=1") << QStringList{"W|A|k|v"}
            << QByteArray("[A]\r\na=1\r\nk=v\r\n");
        // The line is rebuilt as name, equals sign and value, so its indent and inner blanks go.
        // The name keeps the spelling of the file, KEY, though the caller wrote "key".
        QTest::newRow("replaced key keeps its line and the file's spelling")
            << QByteArray("[Sec]\r\n  KEY = old \r\nz=1\r\n") << QStringList{"W|sec|key|new"}
            << QByteArray("[Sec]\r\nKEY=new\r\nz=1\r\n");
        QTest::newRow("replaced last line gets a line end")
            << QByteArray("[S]\r\nk=old") << QStringList{"W|S|k|new"}
            << QByteArray("[S]\r\nk=new\r\n");
        QTest::newRow("only the first duplicate key replaced")
            << QByteArray("[S]\r\nk=1\r\nk=2\r\n") << QStringList{"W|S|k|3"}
            << QByteArray("[S]\r\nk=3\r\nk=2\r\n");
        // Nothing is quoted or escaped on writing. Reading would trim these blanks, so such a
        // value does not come back as it was given.
        QTest::newRow("value written verbatim")
            << QByteArray("<missing>") << QStringList{"W|S|k|  \"q\" ;x  "}
            << QByteArray("[S]\r\nk=  \"q\" ;x  \r\n");
        QTest::newRow("names lose spaces at both ends")
            << QByteArray("<missing>") << QStringList{"W| S | k |v"}
            << QByteArray("[S]\r\nk=v\r\n");
        // New lines end in CR LF even where the file uses LF or CR; line ends already there are
        // not converted.
        QTest::newRow("untouched lines keep their bytes")
            << QByteArray("; top\n[A]\n a = 1 \n\n[B]\rb=2\n") << QStringList{"W|B|c|3"}
            << QByteArray("; top\n[A]\n a = 1 \n\n[B]\rb=2\nc=3\r\n");
        // B is edited before A, so the second edit inserts above bytes the first has already
        // changed. Only the two edited lines get CR LF, while the comment keeps its lone CR.
        QTest::newRow("sections of lines ended by CR alone, each edited")
            << QByteArray("[A]\ra=1\r;c\r[B]\rb=2") << QStringList{"W|B|b|3", "W|A|k|v"}
            << QByteArray("[A]\ra=1\rk=v\r\n;c\r[B]\rb=3\r\n");
        QTest::newRow("NULs before the first section kept")
            << QByteArray(2, '\0') + "\r\n[A]\r\na=1\r\n"
            << QStringList{"W|A|b|2"} << QByteArray(2, '\0') + "\r\n[A]\r\na=1\r\nb=2\r\n";
        QTest::newRow("cp1251 line kept as bytes")
            << QByteArray("[A]\r\nt=\xCF\xF0\r\n") << QStringList{"W|A|u|1"}
            << QByteArray("[A]\r\nt=\xCF\xF0\r\nu=1\r\n");
        QTest::newRow("values written as UTF-8")
            << QByteArray("<missing>") << QStringList{QString::fromUtf8("W|S|k|Привет")}
            << QString::fromUtf8("[S]\r\nk=Привет\r\n").toUtf8();
        // Erasing drops the header, the keys and also "name3", a line without an equals sign.
        // Comment and blank lines stay, and now belong to whatever stands above them.
        QTest::newRow("erase keeps comment and blank lines")
            << QByteArray("[A]\r\na=1\r\n;keep\r\nname3\r\n\r\n[B]\r\nb=2\r\n")
            << QStringList{"E|A"} << QByteArray(";keep\r\n\r\n[B]\r\nb=2\r\n");
        // Erasing is wider than reading or writing, which stop at the first section of a name. If
        // the second [A] stayed, its keys would come into view once the first was gone.
        QTest::newRow("erase takes every section of the name")
            << QByteArray("[a]\r\nx=1\r\n[B]\r\nb=2\r\n[A]\r\ny=2\r\n") << QStringList{"E|A"}
            << QByteArray("[B]\r\nb=2\r\n");
        // An erase that finds nothing does not even add the missing line end.
        QTest::newRow("erase of an absent section changes nothing")
            << QByteArray("[B]\nb=2") << QStringList{"E|A"} << QByteArray("[B]\nb=2");
        QTest::newRow("erase on a missing file leaves an empty file")
            << QByteArray("<missing>") << QStringList{"E|A"} << QByteArray("");
        // Erasing first takes away the old place, so the write finds no section A and appends a
        // new one after B.
        QTest::newRow("erase and write move the section to the end")
            << QByteArray("[A]\r\na=1\r\n[B]\r\nb=2\r\n") << QStringList{"E|A", "W|A|a|3"}
            << QByteArray("[B]\r\nb=2\r\n[A]\r\na=3\r\n");
        // New keys in an early section move the sections below it: later writes in
        // the same edit must still find them where they now are.
        QTest::newRow("new keys above later sections")
            << QByteArray("[A]\r\na=1\r\n[B]\r\nb=2\r\n[]\r\n[C]\r\n")
            << QStringList{"W|A|x|1", "W|A|y|2", "W|B|b|3", "W|B|z|4", "W|C|c|5",
                           "W|D|d|6", "W|A|w|7", "W|D|e|8", "W|C|c|9"}
            << QByteArray("[A]\r\na=1\r\nx=1\r\ny=2\r\nw=7\r\n[B]\r\nb=3\r\nz=4\r\n[]\r\n"
                          "[C]\r\nc=9\r\n[D]\r\nd=6\r\ne=8\r\n");
    }
    void bytesAfterWrites() {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, edits);
        QFETCH(QByteArray, after);

        for (bool atomic : {false, true}) {
            // The first pass leaves its result in the file, so the second must start again from
            // the same bytes, or from no file.
            QFile::remove(path);
            if (before != "<missing>")
                writeBytes(path, before);
            if (atomic) {
                IniEdit edit(path);
                apply(edit, edits);
                // The edits are gathered in the IniEdit and must be committed before the file is
                // compared.
                edit.commit();
            } else {
                IniFile ini(path);
                apply(ini, edits);
            }
            QCOMPARE(readBytes(path), after);
        }
    }

    void writtenValuesReadBack() {
        // The locale decides how dates and times are spelled, here day.month.year, so it is fixed
        // to make the expected bytes hold on any machine.
        IniFile ini(path, QLocale("ru_RU"));
        ini.writeString("S", "s", "\"quoted\"");
        ini.writeInteger("S", "i", -2147483646);
        ini.writeBool("S", "b", true);
        // Dates are counts of days whose fraction is the time of day. writeDate stores the day
        // alone, so 45000.5 becomes 15.03.2023 and reads back as 45000.0. In writeTime, 0.5 is
        // noon.
        ini.writeDate("S", "d", 45000.5);
        ini.writeTime("S", "t", 0.5);
        QCOMPARE(readBytes(path), QByteArray("[S]\r\ns=\"quoted\"\r\ni=-2147483646\r\nb=1\r\n"
                                             "d=15.03.2023\r\nt=12:00:00\r\n"));
        QCOMPARE(ini.readString("S", "s", ""), QString("quoted"));
        QCOMPARE(ini.readInteger("S", "i", 0), -2147483646);
        QCOMPARE(ini.readBool("S", "b", false), true);
        QCOMPARE(ini.readDate("S", "d", -1), 45000.0);
        QCOMPARE(ini.readTime("S", "t", -1), 0.5);
    }

    void changesMadeByHandAreSeen() {
        IniFile ini(path);
        ini.writeString("S", "k", "mine");
        // The file is replaced behind the back of an open IniFile. The next read must give the new
        // value, and the next write must build on the new bytes, or section T would be lost.
        writeBytes(path, "[S]\r\nk=theirs\r\n[T]\r\nx=1\r\n");
        QCOMPARE(ini.readString("S", "k", ""), QString("theirs"));
        ini.writeString("S", "j", "2");
        QCOMPARE(readBytes(path), QByteArray("[S]\r\nk=theirs\r\nj=2\r\n[T]\r\nx=1\r\n"));
    }

    // A notes file in UTF-16 with its byte order mark is read as such, and every write
    // leaves a whole file in the same encoding: its text is what the same edits give
    // on the same file in UTF-8.
    void utf16FilesKeepTheirEncoding_data() {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("bom");
        QTest::newRow("UTF-16LE") << int(QStringConverter::Utf16LE) << QByteArray("\xFF\xFE");
        QTest::newRow("UTF-16BE") << int(QStringConverter::Utf16BE) << QByteArray("\xFE\xFF");
    }
    void utf16FilesKeepTheirEncoding() {
        QFETCH(int, encoding);
        QFETCH(QByteArray, bom);
        const auto utf16 = QStringConverter::Encoding(encoding);
        const QString text = QString::fromUtf8("; заметки\r\n[DEFAULTS]\r\n Width = 300 \r\n"
                                               "[PINWELL_NOTE_3]\r\nLeft=10\r\n"
                                               "Sound=/звук/ёлка.wav\r\n\r\n[Другое]\r\nx=Ж\n");
        // The first two edits erase a section and write it again, which moves it to the end. The
        // emoji lies beyond U+FFFF and takes two UTF-16 units, so splitting or dropping one of
        // them would show.
        const QStringList edits{"E|PINWELL_NOTE_3", "W|PINWELL_NOTE_3|Left|20",
                                QString::fromUtf8("W|PINWELL_NOTE_5|Sound|ёлка 😀.wav"),
                                QString::fromUtf8("W|Другое|y|2")};
        // The expected text is not spelled out: the same edits are first run on a UTF-8 copy,
        // whose rules bytesAfterWrites checks, and the decoded result is kept for the end.
        writeBytes(path, text.toUtf8());
        {
            IniFile ini(path);
            apply(ini, edits);
        }
        const QString expected = QString::fromUtf8(readBytes(path));

        writeBytes(path, QStringEncoder(utf16, QStringEncoder::Flag::WriteBom)(text));
        IniFile ini(path);
        QCOMPARE(ini.readSections(),
                 QStringList({"DEFAULTS", "PINWELL_NOTE_3", QString::fromUtf8("Другое")}));
        QCOMPARE(ini.readInteger("DEFAULTS", "Width", 0), 300);
        QCOMPARE(ini.readString("PINWELL_NOTE_3", "Sound", ""),
                 QString::fromUtf8("/звук/ёлка.wav"));
        for (const QString& edit : edits) {
            apply(ini, {edit});
            // Whole and in one encoding after every single write.
            const QByteArray bytes = readBytes(path);
            QVERIFY(bytes.startsWith(bom));
            // A decoder carries state from one call to the next, so each check makes its own; half
            // a character left by one must not reach another.
            QStringDecoder decoder(utf16);
            const QString decoded = decoder(bytes.mid(bom.size()));
            QVERIFY(!decoder.hasError());
            // Decoding and encoding again must give the same bytes, which also catches a stray odd
            // byte or a line added in another encoding.
            QCOMPARE(QStringEncoder(utf16)(decoded), bytes.mid(bom.size()));
        }
        QStringDecoder decoder(utf16);
        QCOMPARE(QString(decoder(readBytes(path).mid(bom.size()))), expected);
        QCOMPARE(ini.readString("PINWELL_NOTE_5", "Sound", ""), QString::fromUtf8("ёлка 😀.wav"));
    }

    // Bytes that are not whole UTF-16 (an unpaired surrogate, an odd last byte) stay
    // exactly as they were in every line nobody edited.
    void brokenUtf16LinesKeepTheirBytes_data() {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("broken"); // little-endian units; swapped for BE
        QTest::addColumn<QByteArray>("oddEnd");
        // The sizes are given because lowAlone begins with a zero byte, at which a plain C string
        // would end.
        const QByteArray highAlone("\x3D\xD8", 2), lowAlone("\x00\xDC", 2);
        for (int encoding : {int(QStringConverter::Utf16LE), int(QStringConverter::Utf16BE)}) {
            const char* order = encoding == int(QStringConverter::Utf16LE) ? "LE" : "BE";
            QTest::addRow("%s lone high surrogate", order) << encoding << highAlone << QByteArray();
            QTest::addRow("%s lone low surrogate", order) << encoding << lowAlone << QByteArray();
            QTest::addRow("%s odd length", order) << encoding << QByteArray() << QByteArray("\x41");
            // The low surrogate comes before the high one, so the two don't form a valid pair.
            QTest::addRow("%s both", order)
                << encoding << lowAlone + highAlone << QByteArray("\x7F");
        }
    }
    void brokenUtf16LinesKeepTheirBytes() {
        QFETCH(int, encoding);
        QFETCH(QByteArray, broken);
        QFETCH(QByteArray, oddEnd);
        const auto utf16 = QStringConverter::Encoding(encoding);
        // The rows list units in little-endian order, so for big-endian each pair of bytes is
        // swapped: 3D D8 becomes D8 3D.
        if (utf16 == QStringConverter::Utf16BE) {
            for (qsizetype i = 0; i + 1 < broken.size(); i += 2)
                std::swap(broken[i], broken[i + 1]);
        }
        QStringEncoder encode(utf16);
        const QByteArray bom = QStringEncoder(utf16, QStringEncoder::Flag::WriteBom)(QString());
        // Builds the whole file around one value. The broken units sit inside the k line and the
        // odd byte follows the last line, so file("2") is exactly what changing x alone must
        // leave.
        const auto file = [&](const char* value) {
            return bom + encode(QString("; Текст\r\n[A]\r\nk=a")) + broken +
                   encode(QString("z\r\n[B]\r\nx=%1\r\n").arg(value)) + oddEnd;
        };
        writeBytes(path, file("1"));
        IniFile ini(path);
        QCOMPARE(ini.readString("B", "x", ""), QString("1"));
        ini.writeString("B", "x", "2");
        QCOMPARE(readBytes(path), file("2"));
        ini.eraseSection("B");
        const QByteArray sectionB = encode(QString("[B]"));
        // Only the bytes above [B] are compared after the erase. They hold the broken k line; what
        // becomes of the odd byte at the end is not checked here.
        const QByteArray aboveB = file("1").left(file("1").indexOf(sectionB));
        QCOMPARE(readBytes(path).left(aboveB.size()), aboveB);
    }

    void valuesThatWouldAddLinesAreRefused_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("LF") << "Sound"
                            << "a\nb";
        QTest::newRow("CR") << "Sound"
                            << "a\rb";
        QTest::newRow("NUL") << "Text" << QString("a") + QChar(u'\0');
        // A key is held to the same rule as a value, since a line feed in it would split the line
        // just as well.
        QTest::newRow("LF in the key") << "So\nund"
                                       << "x";
    }
    void valuesThatWouldAddLinesAreRefused() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QByteArray before = "[S]\r\nk=v\r\n";
        writeBytes(path, before);
        IniFile ini(path);
        try {
            ini.writeString("S", key, value);
            QFAIL("the write was not refused");
        } catch (const WriteError& error) {
            // The message must name both the file and the key. The key is looked for as given, so
            // "So\nund" has to appear with its line feed.
            QVERIFY2(error.message().startsWith("Unable to write to " + path),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(key), qPrintable(error.message()));
        }
        // The refusal must come before the file is touched: its old bytes are all still there.
        QCOMPARE(readBytes(path), before);
    }
};

// Runs the tests without creating an application object, so nothing here may depend on one or on
// its event loop.
QTEST_APPLESS_MAIN(TestIniRules)
#include "test_ini_rules.moc"
