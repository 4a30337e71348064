// What in a note's text is an address that opens, and what stays text.
#include "notes/note_links.h"

#include <QTest>

using namespace pinwell;

// Each row gives a text, the pieces of it that findLinks should pick out, and the addresses those
// pieces should open. addressesInText rebuilds both lists from the returned links, in the order
// found, and compares them separately, because the text of a link and its address may differ. Rows
// with empty lists state what must stay plain text.
class NoteLinksTest : public QObject {
    Q_OBJECT
private slots:
    void addressesInText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("written"); // each link's text as it stands
        QTest::addColumn<QStringList>("opens");
        // The full stop that ends the sentence is left out, while the query and the fragment stay
        // in.
        QTest::newRow("https in a sentence")
            << "see https://example.org/a?b=1#c." << QStringList{"https://example.org/a?b=1#c"}
            << QStringList{"https://example.org/a?b=1#c"};
        QTest::newRow("http in brackets")
            << "(http://example.org/x)" << QStringList{"http://example.org/x"}
            << QStringList{"http://example.org/x"};
        // The closing bracket stays because its opening partner lies inside the address. In the
        // row above the partner stands before the address, so the bracket is dropped.
        QTest::newRow("bracket that belongs to it")
            << "http://e.org/Foo_(bar)" << QStringList{"http://e.org/Foo_(bar)"}
            << QStringList{"http://e.org/Foo_(bar)"};
        QTest::newRow("www gets http") << "www.example.org, then" << QStringList{"www.example.org"}
                                       << QStringList{"http://www.example.org"};
        QTest::newRow("mail") << "mailto:anna@example.org!"
                              << QStringList{"mailto:anna@example.org"}
                              << QStringList{"mailto:anna@example.org"};
        QTest::newRow("local file")
            << "file:///home/anna/plan.txt" << QStringList{"file:///home/anna/plan.txt"}
            << QStringList{"file:///home/anna/plan.txt"};
        // QUrl lowercases scheme and host, but the written part keeps its capitals.
        QTest::newRow("capitals") << "HTTPS://EXAMPLE.ORG" << QStringList{"HTTPS://EXAMPLE.ORG"}
                                  << QStringList{"https://example.org"};
        // The line break ends the first address, and the second one's start still counts from the
        // beginning of the whole text.
        QTest::newRow("two on two lines")
            << "a http://a.org\r\nb www.b.org" << QStringList{"http://a.org", "www.b.org"}
            << QStringList{"http://a.org", "http://www.b.org"};
        QTest::newRow("cyrillic host") << QString::fromUtf8("https://пример.рф/")
                                       << QStringList{QString::fromUtf8("https://пример.рф/")}
                                       << QStringList{QString::fromUtf8("https://пример.рф/")};
        // Not links.
        QTest::newRow("other scheme")
            << "javascript:alert(1) ftp://x.org ssh://h" << QStringList{} << QStringList{};
        QTest::newRow("inside a word")
            << "xhttp://a.org wwww.a.org" << QStringList{} << QStringList{};
        QTest::newRow("a beginning alone")
            << "https:// www. mailto:" << QStringList{} << QStringList{};
        QTest::newRow("plain text")
            << QString::fromUtf8("Купить хлеб: 2 шт.") << QStringList{} << QStringList{};
    }
    void addressesInText() {
        QFETCH(QString, text);
        QFETCH(QStringList, written);
        QFETCH(QStringList, opens);
        QStringList foundWritten, foundOpens;
        for (const NoteLink& link : findLinks(text)) {
            // start and length are positions in the original text, in UTF-16 units as mid() counts
            // them.
            foundWritten << text.mid(link.start, link.length);
            foundOpens << link.address.toString();
        }
        QCOMPARE(foundWritten, written);
        QCOMPARE(foundOpens, opens);
    }
};

QTEST_GUILESS_MAIN(NoteLinksTest)
#include "test_note_links.moc"
