// The XDG base folders: the variable when it names an absolute folder, else the
// folder the rules give under the home folder, since the rules make a relative
// value invalid.
#include "files/xdg_base_folder.h"

#include <QTest>

using namespace pinwell;

class XdgBaseFolderTest : public QObject {
    Q_OBJECT
private slots:
    void folder_data() {
        QTest::addColumn<QByteArray>("value"); // "<unset>": the variable is not set
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute") << QByteArray("/data/own") << "/data/own";
        QTest::newRow("unset") << QByteArray("<unset>") << "/home/tester/.local/share";
        QTest::newRow("empty") << QByteArray("") << "/home/tester/.local/share";
        QTest::newRow("relative") << QByteArray("data/own") << "/home/tester/.local/share";
    }
    void folder() {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        qputenv("HOME", "/home/tester");
        if (value == "<unset>")
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", value);
        QCOMPARE(xdgBaseFolder("XDG_DATA_HOME", ".local/share"), expected);
    }
};

QTEST_GUILESS_MAIN(XdgBaseFolderTest)
#include "test_xdg_base_folder.moc"
