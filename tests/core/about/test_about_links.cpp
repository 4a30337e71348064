// The addresses behind the About window's web and mail links.
#include "about/link_addresses.h"

#include <QTest>
#include <QUrlQuery>

using namespace pinwell;

// Qt Test runs each slot once for every row that its "_data" twin adds, and QFETCH picks the
// columns up by name and exact type.
class TestAboutLinks : public QObject {
    Q_OBJECT

private slots:
    void webLinksCarryTheirNumber_data() {
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("expected");
        // The enum travels as an int, which needs no metatype declaration, and is cast back to
        // WebLink before the call.
        QTest::newRow("home page") << int(WebLink::HomePage) << "https://example.org/l.php?ad=1";
        QTest::newRow("check for updates")
            << int(WebLink::CheckForUpdates) << "https://example.org/l.php?ad=3";
        QTest::newRow("forum") << int(WebLink::Forum) << "https://example.org/l.php?ad=6";
    }

    void webLinksCarryTheirNumber() {
        QFETCH(int, link);
        QFETCH(QString, expected);
        const QUrl url = webLinkUrl(QStringLiteral("https://example.org/l.php"), WebLink(link));
        QVERIFY(url.isValid());
        // The fully encoded form is compared, so the number must arrive as the "ad" query item and
        // nothing else may be appended.
        QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
    }

    void mailSubjectNamesProgramAndVersion_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("encoded");
        QTest::addColumn<QString>("subject");
        QTest::newRow("with version")
            << "pinwell@example.org"
            << "1.4.6.1"
            << "mailto:pinwell@example.org?subject=%22Pinwell%201.4.6.1%22"
            << "\"Pinwell 1.4.6.1\"";
        // An unreadable version leaves the blank after the name, inside the quotes.
        QTest::newRow("without version") << "pinwell@example.org"
                                         << ""
                                         << "mailto:pinwell@example.org?subject=%22Pinwell%20%22"
                                         << "\"Pinwell \"";
        QTest::newRow("address with plus") << "a+b@example.org"
                                           << "1.0"
                                           << "mailto:a%2Bb@example.org?subject=%22Pinwell%201.0%22"
                                           << "\"Pinwell 1.0\"";
    }

    void mailSubjectNamesProgramAndVersion() {
        QFETCH(QString, address);
        QFETCH(QString, version);
        QFETCH(QString, encoded);
        QFETCH(QString, subject);
        const QUrl url = mailLinkUrl(address, version);
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        // path() decodes by default, so this checks the address as given; the next comparison
        // fixes its escaped spelling.
        QCOMPARE(url.path(), address);
        QCOMPARE(url.toString(QUrl::FullyEncoded), encoded);
        // Decoding turns %22 back into quotes and %20 into a blank, which shows that the subject
        // survives the round trip.
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 subject);
    }
};

QTEST_GUILESS_MAIN(TestAboutLinks)
#include "test_about_links.moc"
