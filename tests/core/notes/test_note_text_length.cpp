// How much of a text fits into the room a note has left, as a paste into the edit box
// and a new note's text from the command line take it: line breaks count as the two
// characters the notes file stores, and nothing is cut in half.
#include "notes/note_text_length.h"

#include <QTest>

using namespace pinwell;

class NoteTextLengthTest : public QObject {
    Q_OBJECT
private slots:
    void fittingText_data();
    void fittingText();
};

void NoteTextLengthTest::fittingText_data() {
    QTest::addColumn<QString>("text"); // '\n' line breaks
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("fitting");

    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    QTest::newRow("all fits") << "abc" << 5 << "abc";
    QTest::newRow("exactly fits") << "abc" << 3 << "abc";
    QTest::newRow("cut to the room") << "abcdef" << 4 << "abcd";
    // A box already fuller than a note holds (a longer note from the file) has no room.
    QTest::newRow("no room") << "abc" << 0 << "";
    QTest::newRow("less than no room") << "abc" << -3 << "";
    QTest::newRow("line break takes two") << "ab\ncd" << 4 << "ab\n";
    QTest::newRow("line break without room for both") << "ab\ncd" << 3 << "ab";
    QTest::newRow("whole character outside the basic plane")
        << "a" + smile + "b" << 3 << "a" + smile;
    QTest::newRow("never half of one") << "a" + smile << 2 << "a";
}

void NoteTextLengthTest::fittingText() {
    QFETCH(QString, text);
    QFETCH(int, room);
    QFETCH(QString, fitting);
    const QString kept = pinwell::fittingText(text, room);
    QCOMPARE(kept, fitting);
    QVERIFY(storedTextLength(kept) <= qMax(room, 0));
}

QTEST_GUILESS_MAIN(NoteTextLengthTest)
#include "test_note_text_length.moc"
