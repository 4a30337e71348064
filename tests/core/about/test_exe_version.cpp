// exeVersion: the "FileVersion" string of a program file's own version block.
#include "about/exe_version.h"
#include "about/version_info_writer.h"
#include "about/version_query.h"
#include "crafted_elf.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace pinwell;
using pinwell::testing::elfWithSection;

namespace {

// The view borrows the string's own storage, so the text must outlive it and stay unchanged. The
// length counts UTF-16 units, without the terminating zero.
std::u16string_view U16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// The key is eight hex digits, language first and then code page: 0x0419 with 0x04E3 gives
// "041904E3".
struct StringTable {
    QString key;
    QString fileVersion; // a null string leaves "FileVersion" out
};

struct Translation {
    quint16 language;
    quint16 codePage;
};

// A block of the program's layout with the given translation entries and tables.
QByteArray block(const QList<Translation>& translations, const QList<StringTable>& tables,
                 bool withVarFileInfo = true) {
    using namespace versioninfo;
    // Nodes are nested by call order: each one opened is closed before its parent. A node with a
    // binary value has endValue called once the value is written and before anything else follows.
    Writer<4096> w;
    const auto root = w.open(u"VS_VERSION_INFO", Binary);
    // The signature and twelve zero dwords make 13 * 4 = 52 bytes, the full size of
    // VS_FIXEDFILEINFO.
    w.dword(FixedInfoSignature);
    for (int i = 1; i < 13; ++i)
        w.dword(0);
    w.endValue(root);
    const auto stringFileInfo = w.open(u"StringFileInfo", Text);
    for (const StringTable& table : tables) {
        const auto node = w.open(U16(table.key), Text);
        w.string(u"CompanyName", u"");
        // The test is for null, not empty: an empty version is still written as a string, so the
        // two cases can be told apart.
        if (!table.fileVersion.isNull())
            w.string(u"FileVersion", U16(table.fileVersion));
        // The value differs from every expected version, so a lookup that picked the wrong string
        // would show up.
        w.string(u"ProductVersion", u"9.9.9.9");
        w.close(node);
    }
    w.close(stringFileInfo);
    if (withVarFileInfo) {
        const auto varFileInfo = w.open(u"VarFileInfo", Text);
        const auto translation = w.open(u"Translation", Binary);
        for (const Translation& entry : translations) {
            w.word(entry.language);
            w.word(entry.codePage);
        }
        w.endValue(translation);
        w.close(translation);
        w.close(varFileInfo);
    }
    w.close(root);
    // The constructor copies the bytes, which is needed because the writer ends with this
    // function.
    return QByteArray(reinterpret_cast<const char*>(w.bytes().data()),
                      static_cast<qsizetype>(w.size()));
}

} // namespace

class TestExeVersion : public QObject {
    Q_OBJECT

private slots:
    void readsTheProgramsOwnVersion() {
        QCOMPARE(exeVersion(QCoreApplication::applicationFilePath()), QStringLiteral("1.4.6.1"));
    }

    // What "pinwell --version" prints: the same block, found without the application
    // object's help.
    void runningProgramVersionIsTheProgramFilesOwn() {
        QCOMPARE(runningProgramVersion(), QStringLiteral("1.4.6.1"));
    }

    // The block as version readers expect it, byte for byte where the layout fixes
    // the place.
    void programBlockHasTheVersionBlockLayout() {
        const QByteArray info = fileVersionInfo(QCoreApplication::applicationFilePath());
        // 92 is where the fixed info ends: 6 bytes of header words and 32 of key make 38, padded
        // to 40, plus 52. The lambdas below do no bounds check, so this must come first.
        QVERIFY(info.size() > 92);
        const auto word = [&](qsizetype at) {
            return qFromLittleEndian<quint16>(info.constData() + at);
        };
        const auto dword = [&](qsizetype at) {
            return qFromLittleEndian<quint32>(info.constData() + at);
        };
        // The first word is the length of the whole block, so it must match the bytes returned.
        QCOMPARE(word(0), info.size());
        QCOMPARE(word(2), 52); // VS_FIXEDFILEINFO
        QCOMPARE(word(4), 0);
        // Fifteen letters and the terminating zero, two bytes each. The key ends at 38, and
        // padding to a multiple of four puts the signature at 40.
        QCOMPARE(info.mid(6, 32),
                 QByteArray::fromRawData(reinterpret_cast<const char*>(u"VS_VERSION_INFO"), 32));
        QCOMPARE(dword(40), 0xFEEF04BDu);
        // Each dword holds two version numbers, the earlier one in the high half: 0x00010004 is
        // 1.4 and 0x00060001 is 6.1.
        QCOMPARE(dword(48), 0x00010004u); // file version 1.4 . 6.1
        QCOMPARE(dword(52), 0x00060001u);
        QCOMPARE(dword(56), 0x00010004u); // product version
        QCOMPARE(dword(60), 0x00060001u);

        const auto translation = queryVersionValue(info, u"\\VarFileInfo\\Translation");
        QVERIFY(translation);
        // Two little-endian words, 0x0419 and 0x04E3, which together spell the table key used in
        // the paths below.
        QCOMPARE(translation->bytes, QByteArray("\x19\x04\xE3\x04", 4));
        const auto product = queryVersionValue(info, u"\\StringFileInfo\\041904E3\\ProductVersion");
        QVERIFY(product);
        QCOMPARE(versionText(*product), QStringLiteral("1.0.0.0"));
        for (const char* empty :
             {"CompanyName", "FileDescription", "InternalName", "LegalCopyright", "LegalTrademarks",
              "OriginalFilename", "ProductName", "Comments"}) {
            const auto value = queryVersionValue(
                info, QStringLiteral("\\StringFileInfo\\041904E3\\") + QLatin1String(empty));
            // Presence is checked apart from the text, because the comparison below treats null
            // and empty strings as equal. The message names the string that is absent.
            QVERIFY2(value, empty);
            QCOMPARE(versionText(*value), QString());
        }
    }

    void walksTheTranslationTable_data() {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one entry, its table")
            << block({{0x0419, 0x04E3}}, {{"041904E3", "1.4.6.1"}}) << "1.4.6.1";
        // A string table alone is not enough: without a translation entry to name it, the result
        // is empty.
        QTest::newRow("empty translation table") << block({}, {{"041904E3", "1.4.6.1"}}) << "";
        QTest::newRow("entry names no table")
            << block({{0x0409, 0x04B0}}, {{"041904E3", "1.4.6.1"}}) << "";
        QTest::newRow("first entry without table, second found")
            << block({{0x0409, 0x04B0}, {0x0419, 0x04E3}}, {{"041904E3", "2.0"}}) << "2.0";
        // The tables are stored in the opposite order to the entries, so "first" can only come
        // from following the translation order.
        QTest::newRow("first entry that has a table wins")
            << block({{0x0409, 0x04B0}, {0x0419, 0x04E3}},
                     {{"041904E3", "second"}, {"040904B0", "first"}})
            << "first";
        QTest::newRow("table without FileVersion, next entry has it")
            << block({{0x0419, 0x04E3}, {0x0409, 0x04B0}},
                     {{"041904E3", QString()}, {"040904B0", "3.1"}})
            << "3.1";
        QTest::newRow("no FileVersion anywhere")
            << block({{0x0419, 0x04E3}}, {{"041904E3", QString()}}) << "";
        QTest::newRow("table key in lower case")
            << block({{0x0419, 0x04E3}}, {{"041904e3", "1.4.6.1"}}) << "1.4.6.1";
        QTest::newRow("no VarFileInfo") << block({}, {{"041904E3", "1.4.6.1"}}, false) << "";
        QTest::newRow("empty version string")
            << block({{0x0419, 0x04E3}}, {{"041904E3", ""}}) << "";
        // A table whose length claims more than its parent holds.
        QByteArray overrun = block({{0x0419, 0x04E3}}, {{"041904E3", "1.4.6.1"}});
        // Three words (length, value length, type) stand before a node's key, so the node starts 6
        // bytes ahead of the key text.
        const qsizetype tableAt = overrun.indexOf(QByteArray::fromRawData(
                                      reinterpret_cast<const char*>(u"041904E3"), 16)) -
                                  6;
        qToLittleEndian<quint16>(0xFFF0, overrun.data() + tableAt);
        QTest::newRow("damaged table length") << overrun << "";
        // The size is given explicitly because the second byte is zero and would otherwise end the
        // literal.
        QTest::newRow("no block at all, only a length") << QByteArray("\x02\x00", 2) << "";
    }

    void walksTheTranslationTable() {
        QFETCH(QByteArray, block);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("program"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(elfWithSection(".pinwell_version", block));
        // Closing flushes the buffered bytes, so exeVersion sees the complete file when it opens
        // the path.
        file.close();
        QCOMPARE(exeVersion(path), expected);
    }

    void filesWithoutVersionReadEmpty_data() {
        QTest::addColumn<QString>("name");
        // A null array means that no file is written, while an empty but non-null one creates an
        // empty file. That separates "missing file" from "empty file".
        QTest::addColumn<QByteArray>("contents"); // written to `name` in a temporary folder
        const QByteArray good = block({{0x0419, 0x04E3}}, {{"041904E3", "1.4.6.1"}});
        QTest::newRow("empty name") << QString() << QByteArray();
        QTest::newRow("missing file") << QStringLiteral("absent") << QByteArray();
        QTest::newRow("a folder") << QStringLiteral(".") << QByteArray();
        QTest::newRow("not ELF") << QStringLiteral("text") << QByteArray("just some text\n");
        QTest::newRow("empty file") << QStringLiteral("empty") << QByteArray("");
        QTest::newRow("other section name")
            << QStringLiteral("other") << elfWithSection(".data", good);
        // The contents must stay null here, or the test would write over the program. Its path has
        // to be absolute to be used as it stands.
        QTest::newRow("real program without the block")
            << QStringLiteral(PLAIN_PROGRAM) << QByteArray();
        // The section table is the last 3 * 64 = 192 bytes. Cutting 100 leaves 92, one whole
        // header and part of the next.
        QTest::newRow("file cut inside the section table")
            << QStringLiteral("cut") << elfWithSection(".pinwell_version", good).chopped(100);
        QByteArray longer = good;
        // The block claims 8 bytes more than the section holds; the section's own size stays true.
        qToLittleEndian<quint16>(good.size() + 8, longer.data());
        QTest::newRow("block longer than its section")
            << QStringLiteral("longer") << elfWithSection(".pinwell_version", longer);
        QByteArray bigEndian = elfWithSection(".pinwell_version", good);
        // Byte 5 of an ELF file gives the byte order, 2 being big-endian. Only this mark changes;
        // the other fields stay little-endian.
        bigEndian[5] = 2;
        QTest::newRow("big-endian file") << QStringLiteral("big") << bigEndian;
    }

    void filesWithoutVersionReadEmpty() {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        QString path = name;
        // An empty name is passed on as it is, and "." turns into the temporary folder itself.
        if (!name.isEmpty() && !QFileInfo(name).isAbsolute())
            path = dir.filePath(name);
        if (!contents.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        QCOMPARE(exeVersion(path), QString());
    }
};

QTEST_GUILESS_MAIN(TestExeVersion)
#include "test_exe_version.moc"
