// Stored notes that lie outside every screen come back into view and are saved
// there; a note with a part on the screen, and the file's bytes for it, stay.
#include "note_fixture.h"

#include <QScreen>

using namespace pinwell;
using namespace pinwell::test;

class TestNoteBoardScreens : public QObject {
    Q_OBJECT
private slots:
    void strandedNotesComeIntoViewAndAreSaved() {
        NoteFixture f;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        auto section = [](int number, int left, int top) {
            return QStringLiteral("[PINWELL_NOTE_%1]\r\nLeft=%2\r\nTop=%3\r\nWidth=200\r\n"
                                  "Height=100\r\nText=bm90ZQ==\r\n")
                .arg(number)
                .arg(left)
                .arg(top)
                .toUtf8();
        };
        // Far beyond the right and lower edges, above and left, and half on screen.
        f.writeFile(section(1, screen.right() + 3000, screen.bottom() + 2000) +
                    section(2, -900, -700) + section(3, screen.right() - 99, screen.bottom() - 49));
        f.board.loadNotes();
        const QByteArray partlyShown = f.section("PINWELL_NOTE_3").join('\n').toUtf8();

        f.board.rescueStrandedNotes();

        QCOMPARE(f.key("PINWELL_NOTE_1", "Left").toInt(), screen.right() + 1 - 200);
        QCOMPARE(f.key("PINWELL_NOTE_1", "Top").toInt(), screen.bottom() + 1 - 100);
        QCOMPARE(f.key("PINWELL_NOTE_2", "Left").toInt(), screen.left());
        QCOMPARE(f.key("PINWELL_NOTE_2", "Top").toInt(), screen.top());
        QCOMPARE(f.section("PINWELL_NOTE_3").join('\n').toUtf8(), partlyShown);
        // The notes themselves are where the file says.
        f.board.forEachNote([&](NoteWindow* note) {
            QVERIFY2(note->place().intersects(screen), qPrintable(note->objectName()));
        });
        QVERIFY(f.reported.isEmpty());
    }
};

QTEST_MAIN(TestNoteBoardScreens)
#include "test_note_board_screens.moc"
