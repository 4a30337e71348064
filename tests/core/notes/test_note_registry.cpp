// The name pool and the note table, driven through short scripts of new,
// stored and deleted notes.
#include "notes/note_registry.h"

#include <QMap>
#include <QTest>

using pinwell::NoteRegistry;
using pinwell::NoteWindow;

namespace {

// Stand-ins for note windows: the registry only keeps and compares their
// addresses, so distinct bytes of a buffer do, never read as windows.
struct FakeNotes {
    QMap<QString, int> ids;
    std::array<char, 400> storage{};
    NoteWindow* Note(const QString& label) {
        if (!ids.contains(label))
            ids.insert(label, int(ids.size()));
        return reinterpret_cast<NoteWindow*>(&storage[size_t(ids.value(label))]);
    }
    QString Label(NoteWindow* note) const {
        return ids.key(int(reinterpret_cast<const char*>(note) - storage.data()));
    }
};

QString Name(int number) {
    return QStringLiteral("PINWELL_NOTE_%1").arg(number);
}

// Runs "new X" (a new note named from the pool), "load X NAME" (a stored note)
// and "del X" (deletion) steps; returns the names the new notes got ("-" for none).
QStringList Run(NoteRegistry& pool, FakeNotes& notes, const QStringList& steps,
                QMap<QString, QString>& namesOf) {
    QStringList handedOut;
    for (const QString& step : steps) {
        const QStringList words = step.split(' ');
        const QString& label = words.at(1);
        if (words[0] == "new") {
            const QString name = pool.nameForNewNote();
            handedOut << (name.isEmpty() ? QStringLiteral("-") : name);
            if (name.isEmpty())
                continue;
            pool.enter(name, notes.Note(label));
            namesOf[label] = name;
        } else if (words[0] == "load") {
            pool.enter(words.at(2), notes.Note(label));
            namesOf[label] = words.at(2);
        } else if (words[0] == "del") {
            pool.release(namesOf.value(label), notes.Note(label));
        }
    }
    return handedOut;
}

QString Walk(const NoteRegistry& pool, const FakeNotes& notes) {
    QStringList reached;
    pool.forEachNote([&](NoteWindow* note) { reached << notes.Label(note); });
    return reached.join(' ');
}

} // namespace

class TestNoteRegistry : public QObject {
    Q_OBJECT
private slots:
    void scripts_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("handedOut");
        QTest::addColumn<QString>("walk");
        QTest::addColumn<int>("noteCount");
        QTest::addColumn<QString>("lastInPool");

        QTest::newRow("new notes count down from 256")
            << QStringList{"new A", "new B", "new C"}
            << QStringList{Name(256), Name(255), Name(254)} << "A B C" << 3 << Name(253);
        QTest::newRow("a deleted name comes back")
            << QStringList{"new A", "new B", "new C", "del B", "new D"}
            << QStringList{Name(256), Name(255), Name(254), Name(255)} << "A D C" << 2 << Name(253);
        QTest::newRow("names come back in reverse order of deletion")
            << QStringList{"new A", "new B", "new C", "del A", "del C", "new D", "new E"}
            << QStringList{Name(256), Name(255), Name(254), Name(254), Name(256)} << "B D E" << 4
            << Name(253);
        QTest::newRow("a deleted slot is filled next, then the first empty above it")
            << QStringList{"new A", "new B", "new C", "new D", "del B", "new E", "new F"}
            << QStringList{Name(256), Name(255), Name(254), Name(253), Name(255), Name(252)}
            << "A E C D F" << 5 << Name(251);
        QTest::newRow("stored notes 3 and 7 leave 256 for the next new note")
            << QStringList{"load A PINWELL_NOTE_3", "load B PINWELL_NOTE_7", "new C"}
            << QStringList{Name(256)} << "A B C" << 3 << Name(255);
        QTest::newRow("stored names match in any case")
            << QStringList{"load A pinwell_note_256", "new B"} << QStringList{Name(255)} << "A B"
            << 2 << Name(254);
        QTest::newRow("a name outside the pool stays out of the table until deleted")
            << QStringList{"load A PINWELL_NOTE_x", "new B", "del A", "new C"}
            << QStringList{Name(256), "PINWELL_NOTE_x"} << "B C" << 2 << Name(255);
        QTest::newRow("deleting twice gives the name back once")
            << QStringList{"new A", "del A", "del A"} << QStringList{Name(256)} << "" << 0
            << Name(256);
        QTest::newRow("PINWELL_NOTE_0 comes out only after a stored one is deleted")
            << QStringList{"load A PINWELL_NOTE_0", "del A", "new B"} << QStringList{Name(0)} << "B"
            << 1 << Name(256);
    }

    void scripts() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, handedOut);
        QFETCH(QString, walk);
        QFETCH(int, noteCount);
        QFETCH(QString, lastInPool);
        NoteRegistry pool;
        pool.fillNames();
        FakeNotes notes;
        QMap<QString, QString> namesOf;
        QCOMPARE(Run(pool, notes, steps, namesOf), handedOut);
        QCOMPARE(Walk(pool, notes), walk);
        QCOMPARE(int(pool.noteCount()), noteCount);
        QCOMPARE(pool.freeNames().last(), lastInPool);
    }

    void storedNotesLeaveTheOthersInOrder() {
        NoteRegistry pool;
        pool.fillNames();
        FakeNotes notes;
        pool.enter(Name(3), notes.Note("A"));
        pool.enter(Name(7), notes.Note("B"));
        QStringList expected;
        for (int number = 0; number <= 256; ++number)
            if (number != 3 && number != 7)
                expected << Name(number);
        QCOMPARE(pool.freeNames(), expected);
    }

    void fullPoolMakesNothingMore() {
        NoteRegistry pool;
        pool.fillNames();
        FakeNotes notes;
        QMap<QString, QString> namesOf;
        QStringList steps;
        for (int i = 0; i < 257; ++i)
            steps << QStringLiteral("new N%1").arg(i);
        const QStringList handedOut = Run(pool, notes, steps, namesOf);
        QCOMPARE(handedOut.count("-"), 1);
        QCOMPARE(handedOut.last(), QStringLiteral("-"));
        QCOMPARE(pool.freeNames(), QStringList{Name(0)});
        QCOMPARE(int(pool.noteCount()), 0); // 256 wraps to 0
        for (int slot = 0; slot < NoteRegistry::SlotCount; ++slot)
            QCOMPARE(notes.Label(pool.slot(slot)), QStringLiteral("N%1").arg(slot));

        // The highest slot freed and filled again wraps the count back to 0.
        pool.release(namesOf["N255"], notes.Note("N255"));
        QCOMPARE(int(pool.noteCount()), 255);
        Run(pool, notes, {"new X"}, namesOf);
        QCOMPARE(notes.Label(pool.slot(255)), QStringLiteral("X"));
        QCOMPARE(int(pool.noteCount()), 0);
    }

    // Only a hand-edited file holds all 257 names: every note keeps its name, the
    // last one finds no slot, and no further note can be made.
    void allNamesStoredLeavesTheLastOutOfTheTable() {
        NoteRegistry pool;
        pool.fillNames();
        FakeNotes notes;
        for (int number = 0; number <= 256; ++number)
            pool.enter(Name(number), notes.Note(QString::number(number)));
        QVERIFY(pool.freeNames().isEmpty());
        QVERIFY(pool.nameForNewNote().isEmpty());
        int reached = 0;
        pool.forEachNote([&](NoteWindow*) { ++reached; });
        QCOMPARE(reached, 256);
        QCOMPARE(notes.Label(pool.slot(255)), QStringLiteral("255"));

        // Deleting the note without a slot returns its name and leaves the table alone.
        pool.release(Name(256), notes.Note("256"));
        QCOMPARE(pool.freeNames(), QStringList{Name(256)});
        QVERIFY(pool.nameForNewNote().isEmpty()); // one name left is never handed out
        QCOMPARE(int(pool.noteCount()), 0);
    }
};

QTEST_APPLESS_MAIN(TestNoteRegistry)
#include "test_note_registry.moc"
