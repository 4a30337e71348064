// The name pool and the slot table, driven through short scripts of new, stored
// and deleted notes.
#include "notes/note_registry.h"

#include <QMap>
#include <QTest>

using pinwell::NoteRegistry;

namespace {

QString name(int number) {
    return QStringLiteral("PINWELL_NOTE_%1").arg(number);
}

// Runs "new X" (a new note named from the pool), "load X NAME" (a stored note)
// and "del X" (deletion) steps; returns the names the new notes got ("-" for none).
// Who is who: the name each note got, and the note that last got each name.
struct Notes {
    QMap<QString, QString> names;  // by label
    QMap<QString, QString> labels; // by name
    void named(const QString& label, const QString& name) {
        names[label] = name;
        labels[name] = label;
    }
};

QStringList run(NoteRegistry& pool, const QStringList& steps, Notes& notes) {
    QStringList handedOut;
    for (const QString& step : steps) {
        const QStringList words = step.split(' ');
        const QString& label = words.at(1);
        if (words[0] == "new") {
            const QString name = pool.nameForNewNote();
            handedOut << (name.isEmpty() ? QStringLiteral("-") : name);
            if (name.isEmpty())
                continue;
            pool.enter(name);
            notes.named(label, name);
        } else if (words[0] == "load") {
            pool.enter(words.at(2));
            notes.named(label, words.at(2));
        } else if (words[0] == "del") {
            pool.release(notes.names.value(label));
        }
    }
    return handedOut;
}

// The labels of the notes in the slots, in slot order.
QString walkOrder(const NoteRegistry& pool, const Notes& notes) {
    QStringList reached;
    pool.forEachName([&](const QString& name) { reached << notes.labels.value(name); });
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
            << QStringList{name(256), name(255), name(254)} << "A B C" << 3 << name(253);
        QTest::newRow("a deleted name comes back")
            << QStringList{"new A", "new B", "new C", "del B", "new D"}
            << QStringList{name(256), name(255), name(254), name(255)} << "A D C" << 2 << name(253);
        QTest::newRow("names come back in reverse order of deletion")
            << QStringList{"new A", "new B", "new C", "del A", "del C", "new D", "new E"}
            << QStringList{name(256), name(255), name(254), name(254), name(256)} << "B D E" << 4
            << name(253);
        QTest::newRow("a deleted slot is filled next, then the first empty above it")
            << QStringList{"new A", "new B", "new C", "new D", "del B", "new E", "new F"}
            << QStringList{name(256), name(255), name(254), name(253), name(255), name(252)}
            << "A E C D F" << 5 << name(251);
        QTest::newRow("stored notes 3 and 7 leave 256 for the next new note")
            << QStringList{"load A PINWELL_NOTE_3", "load B PINWELL_NOTE_7", "new C"}
            << QStringList{name(256)} << "A B C" << 3 << name(255);
        QTest::newRow("stored names match in any case")
            << QStringList{"load A pinwell_note_256", "new B"} << QStringList{name(255)} << "A B"
            << 2 << name(254);
        QTest::newRow("a name outside the pool stays out of the table until deleted")
            << QStringList{"load A PINWELL_NOTE_x", "new B", "del A", "new C"}
            << QStringList{name(256), "PINWELL_NOTE_x"} << "B C" << 2 << name(255);
        QTest::newRow("deleting twice gives the name back once")
            << QStringList{"new A", "del A", "del A"} << QStringList{name(256)} << "" << 0
            << name(256);
        QTest::newRow("PINWELL_NOTE_0 comes out only after a stored one is deleted")
            << QStringList{"load A PINWELL_NOTE_0", "del A", "new B"} << QStringList{name(0)} << "B"
            << 1 << name(256);
    }

    void scripts() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, handedOut);
        QFETCH(QString, walk);
        QFETCH(int, noteCount);
        QFETCH(QString, lastInPool);
        NoteRegistry pool;
        pool.fillNames();
        Notes notes;
        QCOMPARE(run(pool, steps, notes), handedOut);
        QCOMPARE(walkOrder(pool, notes), walk);
        QCOMPARE(int(pool.noteCount()), noteCount);
        QCOMPARE(pool.freeNames().last(), lastInPool);
    }

    void storedNotesLeaveTheOthersInOrder() {
        NoteRegistry pool;
        pool.fillNames();
        pool.enter(name(3));
        pool.enter(name(7));
        QStringList expected;
        for (int number = 0; number <= 256; ++number)
            if (number != 3 && number != 7)
                expected << name(number);
        QCOMPARE(pool.freeNames(), expected);
    }

    void fullPoolMakesNothingMore() {
        NoteRegistry pool;
        pool.fillNames();
        Notes notes;
        QStringList steps;
        for (int i = 0; i < 257; ++i)
            steps << QStringLiteral("new N%1").arg(i);
        const QStringList handedOut = run(pool, steps, notes);
        QCOMPARE(handedOut.count("-"), 1);
        QCOMPARE(handedOut.last(), QStringLiteral("-"));
        QCOMPARE(pool.freeNames(), QStringList{name(0)});
        QCOMPARE(int(pool.noteCount()), 0); // 256 wraps to 0
        for (int slot = 0; slot < NoteRegistry::SlotCount; ++slot)
            QCOMPARE(notes.labels.value(pool.slot(slot)), QStringLiteral("N%1").arg(slot));

        // The highest slot freed and filled again wraps the count back to 0.
        pool.release(notes.names["N255"]);
        QCOMPARE(int(pool.noteCount()), 255);
        run(pool, {"new X"}, notes);
        QCOMPARE(notes.labels.value(pool.slot(255)), QStringLiteral("X"));
        QCOMPARE(int(pool.noteCount()), 0);
    }

    // Only a hand-edited file holds all 257 names: every note keeps its name, the
    // last one finds no slot, and no further note can be made.
    void allNamesStoredLeavesTheLastOutOfTheTable() {
        NoteRegistry pool;
        pool.fillNames();
        for (int number = 0; number <= 256; ++number)
            pool.enter(name(number));
        QVERIFY(pool.freeNames().isEmpty());
        QVERIFY(pool.nameForNewNote().isEmpty());
        int reached = 0;
        pool.forEachName([&](const QString&) { ++reached; });
        QCOMPARE(reached, 256);
        QCOMPARE(pool.slot(255), name(255));

        // Deleting the note without a slot returns its name and leaves the table alone.
        pool.release(name(256));
        QCOMPARE(pool.freeNames(), QStringList{name(256)});
        QVERIFY(pool.nameForNewNote().isEmpty()); // one name left is never handed out
        QCOMPARE(int(pool.noteCount()), 0);
    }
};

QTEST_APPLESS_MAIN(TestNoteRegistry)
#include "test_note_registry.moc"
