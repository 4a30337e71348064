// Merging a notes file changed elsewhere with the notes kept here, section by section,
// against the file as last read or written: one row for each way a section can have
// changed on the two sides.
#include "storage/ini_document.h"
#include "storage/notes_merge.h"

#include <QTest>

using namespace pinwell;

namespace {

// "1:a 2:b D:x": note PINWELL_NOTE_1 with the text "a", note 2 with "b", and defaults
// whose sound is "x".
NotesState state(const QString& description) {
    NotesState parsed;
    // Spaces separate the items, so a value cannot contain one. An empty description gives a state
    // with no notes and no defaults, which is how a row says that a side holds nothing.
    for (const QString& item : description.split(' ', Qt::SkipEmptyParts)) {
        const QString name = item.section(':', 0, 0);
        // Everything after the first colon is the value, so a text may itself contain colons.
        const QString value = item.section(':', 1);
        if (name == "D") {
            // Defaults are set only when a "D" item is given. A state without one has no defaults
            // at all, which differs from having defaults with an empty sound; the row for erased
            // defaults relies on this.
            NoteDefaults defaults;
            defaults.defSound = value;
            parsed.defaults = defaults;
            continue;
        }
        NoteRecord note;
        note.name = "PINWELL_NOTE_" + name;
        // Every note gets the same position and size, so two notes built here under one name
        // differ only in their text, and a row's letters alone decide whether a section counts as
        // changed.
        note.left = 10;
        note.width = 200;
        note.height = 100;
        note.text = value;
        parsed.notes.append(note);
    }
    return parsed;
}

// The same form back, notes sorted by name so that the order of sections does not count.
QString described(const QList<NoteRecord>& notes) {
    QStringList items;
    for (const NoteRecord& note : notes)
        items << note.name.mid(QStringLiteral("PINWELL_NOTE_").size()) + ':' + note.text;
    // The items are sorted as strings, not by number: "256:mine" comes after "1:a", but "12:b"
    // would come before "1:a" because '2' sorts below ':'. Expected values in the rows must follow
    // this order.
    items.sort();
    return items.join(' ');
}

// Defaults always come last, after the sorted notes, and are left out when the state has none.
// Expected values therefore put "D:" at the end.
QString described(const NotesState& state) {
    QString notes = described(state.notes);
    if (state.defaults)
        notes += (notes.isEmpty() ? "D:" : " D:") + state.defaults->defSound;
    return notes;
}

// Each conflict becomes "name>copy name", with the 13 characters of "PINWELL_NOTE_" cut from both.
// "1>0" means that the other side's version of note 1 came in as note 0. Pairs keep the order in
// which the merge lists them.
QString conflictsOf(const NotesMerge& merge) {
    QStringList pairs;
    for (const NotesMerge::Conflict& conflict : merge.conflicts)
        pairs << conflict.name.mid(13) + '>' + conflict.copyName.mid(13);
    return pairs.join(' ');
}

// The merge result holds an optional inside an optional, and the three cases must stay apart: "-"
// when the defaults here are left alone, "none" when they are to be erased, and "D:x" when they
// are to be replaced by x.
QString defaultsTaken(const NotesMerge& merge) {
    if (!merge.defaults)
        return "-";
    return *merge.defaults ? "D:" + (*merge.defaults)->defSound : "none";
}

} // namespace

// A table of three-way merges, each row giving three states in short form and the expected result,
// followed by a separate test of how a merged state is written into existing bytes.
class TestNotesMerge : public QObject {
    Q_OBJECT
private slots:
    // In the rows for the notes file, writeBack is true exactly where the merged state differs
    // from theirs, as the file then lacks something. In the rows for a conflict copy it is true
    // exactly where the merged state differs from ours. A new row should fit the same pattern.
    void merge_data() {
        QTest::addColumn<bool>("conflictCopy");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QStringList>("inUse"); // numbers of live notes' names
        QTest::addColumn<QString>("recent");    // versions replaced here a moment ago; "-": none
        QTest::addColumn<QString>("merged");
        // Taken lists notes held here whose content is replaced by theirs; added lists notes that
        // were not here under that name. The merged column shows the whole result, so a note in
        // either list must appear there too.
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("conflicts");
        QTest::addColumn<QString>("defaults");
        QTest::addColumn<bool>("writeBack");

        // For rows where no live note's name matters beyond those in the three states.
        const QStringList none;
        // The notes file replaced or edited elsewhere.
        QTest::newRow("unchanged") << false << "1:a"
                                   << "1:a"
                                   << "1:a" << none << ""
                                   << "1:a"
                                   << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "-" << false;
        QTest::newRow("changed outside only: taken, not written back") << false << "1:a 2:b"
                                                                       << "1:a 2:b"
                                                                       << "1:x 2:b" << none << ""
                                                                       << "1:x 2:b"
                                                                       << "1:x"
                                                                       << ""
                                                                       << ""
                                                                       << ""
                                                                       << "-" << false;
        QTest::newRow("changed here only: ours written") << false << "1:a 2:b"
                                                         << "1:y 2:b"
                                                         << "1:a 2:b" << none << ""
                                                         << "1:y 2:b"
                                                         << ""
                                                         << ""
                                                         << ""
                                                         << ""
                                                         << "-" << true;
        // Both sides reached the same text, so there is nothing to take, no conflict and nothing
        // to write, although each differs from the base.
        QTest::newRow("changed on both sides alike") << false << "1:a"
                                                     << "1:y"
                                                     << "1:y" << none << ""
                                                     << "1:y"
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << "-" << false;
        // Base a, ours y and theirs x all differ. Ours keeps the name, so the live note 1 is not
        // disturbed, and x gets the lowest free number, 0. Neither text is lost, and the file must
        // be written because it holds only x.
        QTest::newRow("changed on both sides differently: theirs comes in as a new note")
            << false << "1:a"
            << "1:y"
            << "1:x" << QStringList{"1"} << ""
            << "0:x 1:y"
            << ""
            << "0:x"
            << ""
            << "1>0"
            << "-" << true;
        // Number 7 is neither in our state nor in use, so the note keeps its name. Merged then
        // equals theirs and nothing is written.
        QTest::newRow("added outside: under its own name") << false << "1:a"
                                                           << "1:a"
                                                           << "1:a 7:n" << none << ""
                                                           << "1:a 7:n"
                                                           << ""
                                                           << "7:n"
                                                           << ""
                                                           << ""
                                                           << "-" << false;
        // Our state has no note 256; only the list of names in use tells the merge that a live
        // note holds that name. Without that list the incoming note would take the name of an open
        // one. It is renamed to 0, which also makes a write necessary.
        QTest::newRow("added outside while an empty new note here holds the name")
            << false << ""
            << ""
            << "256:n" << QStringList{"256"} << ""
            << "0:n"
            << ""
            << "0:n"
            << ""
            << "256>0"
            << "-" << true;
        // The base has no note 256, so both sides look like additions. Two different notes have
        // met under one name, and they are treated as a conflict: ours stays 256, theirs becomes
        // 0.
        QTest::newRow("added on both sides at once under one name")
            << false << "1:a"
            << "1:a 256:mine"
            << "1:a 256:yours" << QStringList{"1", "256"} << ""
            << "0:yours 1:a 256:mine"
            << ""
            << "0:yours"
            << ""
            << "256>0"
            << "-" << true;
        QTest::newRow("removed outside: the note goes") << false << "1:a 2:b"
                                                        << "1:a 2:b"
                                                        << "2:b" << none << ""
                                                        << "2:b"
                                                        << ""
                                                        << ""
                                                        << "1"
                                                        << ""
                                                        << "-" << false;
        // A change wins over a removal. Compare the row above, where note 1 is unchanged here and
        // so goes. Here y would be lost, so it stays and is written back.
        QTest::newRow("removed outside, changed here: ours stays and is written")
            << false << "1:a 2:b"
            << "1:y 2:b"
            << "2:b" << none << ""
            << "1:y 2:b"
            << ""
            << ""
            << ""
            << ""
            << "-" << true;
        // Missing from ours but present in the base means that the note was removed here. The file
        // still holds it, so the removal has to be written.
        QTest::newRow("removed here, unchanged outside: stays removed") << false << "1:a 2:b"
                                                                        << "2:b"
                                                                        << "1:a 2:b" << none << ""
                                                                        << "2:b"
                                                                        << ""
                                                                        << ""
                                                                        << ""
                                                                        << ""
                                                                        << "-" << true;
        // The change again wins over the removal, this time theirs. Note 1 is listed as added, not
        // as taken, because no note of that name is left here to change.
        QTest::newRow("removed here, changed outside: theirs comes back") << false << "1:a 2:b"
                                                                          << "2:b"
                                                                          << "1:x 2:b" << none << ""
                                                                          << "1:x 2:b"
                                                                          << ""
                                                                          << "1:x"
                                                                          << ""
                                                                          << ""
                                                                          << "-" << false;
        // The search for a name starts at 0. Ours and the names in use hold 0 and 1, theirs brings
        // 2, and 3 is only in use, so x becomes 4. Skipping 2 matters: c comes in under its own
        // name in the same merge, and the two would otherwise collide.
        QTest::newRow("a free name skips every name in use or in any of the three")
            << false << "0:a 1:b"
            << "0:a 1:y"
            << "0:a 1:x 2:c" << QStringList{"0", "1", "3"} << ""
            << "0:a 1:y 2:c 4:x"
            << ""
            << "2:c 4:x"
            << ""
            << "1>4"
            << "-" << true;
        QTest::newRow("defaults changed outside only: taken") << false << "1:a D:old"
                                                              << "1:a D:old"
                                                              << "1:a D:new" << none << ""
                                                              << "1:a D:new"
                                                              << ""
                                                              << ""
                                                              << ""
                                                              << ""
                                                              << "D:new" << false;
        // Expects "none", not "-": the defaults here must be erased, which is different from
        // leaving them alone.
        QTest::newRow("defaults erased outside: erased here") << false << "1:a D:old"
                                                              << "1:a D:old"
                                                              << "1:a" << none << ""
                                                              << "1:a"
                                                              << ""
                                                              << ""
                                                              << ""
                                                              << ""
                                                              << "none" << false;
        QTest::newRow("defaults changed here only: ours written") << false << "1:a D:old"
                                                                  << "1:a D:mine"
                                                                  << "1:a D:old" << none << ""
                                                                  << "1:a D:mine"
                                                                  << ""
                                                                  << ""
                                                                  << ""
                                                                  << ""
                                                                  << "-" << true;
        // Defaults have no second name to go under, so unlike a note, their version is dropped and
        // no conflict is reported.
        QTest::newRow("defaults changed on both sides: ours stay") << false << "1:a D:old"
                                                                   << "1:a D:mine"
                                                                   << "1:a D:new" << none << ""
                                                                   << "1:a D:mine"
                                                                   << ""
                                                                   << ""
                                                                   << ""
                                                                   << ""
                                                                   << "-" << true;

        // A sync engine handing back a state this side wrote a moment ago (a file made
        // elsewhere before our write reached it): ours stays and is written again.
        QTest::newRow("an older state of ours handed back") << false << "1:ab 2:b"
                                                            << "1:ab 2:b"
                                                            << "1:a 2:x" << none << "1:a"
                                                            << "1:ab 2:x"
                                                            << "2:x"
                                                            << ""
                                                            << ""
                                                            << ""
                                                            << "-" << true;
        // "2:-" says that a moment ago there was no note 2 here. A file without it is therefore an
        // old state and not a removal, so b stays and is written again.
        QTest::newRow("a note of ours handed back missing") << false << "1:a 2:b"
                                                            << "1:a 2:b"
                                                            << "1:a" << none << "2:-"
                                                            << "1:a 2:b"
                                                            << ""
                                                            << ""
                                                            << ""
                                                            << ""
                                                            << "-" << true;
        // Base and ours both lack note 2, so it would look like one added outside, as note 7 does
        // above. The recent version "2:b" shows that it is the note just removed here, so it stays
        // out and the file is written without it.
        QTest::newRow("a note we removed handed back") << false << "1:a"
                                                       << "1:a"
                                                       << "1:a 2:b" << none << "2:b"
                                                       << "1:a"
                                                       << ""
                                                       << ""
                                                       << ""
                                                       << ""
                                                       << "-" << true;
        // The recent list holds a, but theirs is c. Only a matching version counts as old; the
        // mere presence of an entry for the note must not block a real change.
        QTest::newRow("a state we never replaced is a change made elsewhere")
            << false << "1:ab"
            << "1:ab"
            << "1:c" << none << "1:a"
            << "1:c"
            << "1:c"
            << ""
            << ""
            << ""
            << "-" << false;

        // A sync engine's conflict copy beside the notes file: it only adds.
        QTest::newRow("copy: a note that differs from ours and the base comes in")
            << true << "1:a"
            << "1:y"
            << "1:x" << QStringList{"1"} << ""
            << "0:x 1:y"
            << ""
            << "0:x"
            << ""
            << "1>0"
            << "-" << true;
        // The copy's a equals the base, so it brings nothing new against our y. Nothing is written
        // either, since merged equals ours.
        QTest::newRow("copy: a note as the base holds it is old news") << true << "1:a"
                                                                       << "1:y"
                                                                       << "1:a" << none << ""
                                                                       << "1:y"
                                                                       << ""
                                                                       << ""
                                                                       << ""
                                                                       << ""
                                                                       << "-" << false;
        // With the notes file itself, the missing note 2 would mean a removal and D:new would be
        // taken. From a copy, neither happens: absence says nothing, and defaults are ignored.
        QTest::newRow("copy: notes it lacks stay, its defaults are not read")
            << true << "1:a 2:b D:old"
            << "1:a 2:b D:old"
            << "1:a D:new" << none << ""
            << "1:a 2:b D:old"
            << ""
            << ""
            << ""
            << ""
            << "-" << false;
        // The copy's a matches neither the base b nor ours c, so only the recent list keeps it
        // from coming in as an extra note.
        QTest::newRow("copy: a state replaced here a moment ago is old news")
            << true << "1:b"
            << "1:c"
            << "1:a" << none << "1:a"
            << "1:c"
            << ""
            << ""
            << ""
            << ""
            << "-" << false;
        // Ours equals the base here, and from the notes file such a difference would simply
        // replace our text. A copy never replaces: its version is added as note 0 beside b.
        QTest::newRow("copy: our own last state, lost to theirs, comes back")
            << true << "1:b"
            << "1:b"
            << "1:mine" << QStringList{"1"} << ""
            << "0:mine 1:b"
            << ""
            << "0:mine"
            << ""
            << "1>0"
            << "-" << true;
        // The name 5 is free, so there is no conflict. A write is still needed, because the note
        // exists only in the copy and not in the notes file.
        QTest::newRow("copy: a note only it holds comes in under its own name")
            << true << "1:a"
            << "1:a"
            << "1:a 5:z" << none << ""
            << "1:a 5:z"
            << ""
            << "5:z"
            << ""
            << ""
            << "-" << true;
    }

    void merge() {
        QFETCH(bool, conflictCopy);
        QFETCH(QString, base);
        QFETCH(QString, ours);
        QFETCH(QString, theirs);
        QFETCH(QStringList, inUse);
        QFETCH(QString, recent);
        // Maps a section name to the versions replaced here. Several items for one number add up
        // in the same list, so a row can give a note more than one recent version.
        RecentVersions written;
        for (const QString& item : recent.split(' ', Qt::SkipEmptyParts)) {
            const QString key = "PINWELL_NOTE_" + item.section(':', 0, 0);
            // An empty optional records that the note did not exist at that moment, which lets a
            // missing section be recognised as an old state.
            if (item.section(':', 1) == "-")
                written[key].append(std::nullopt);
            else
                written[key].append(state(item).notes.first());
        }
        QSet<QString> names;
        // The notes are named in upper case and these names in lower case. The row with the empty
        // new note depends on that: compared by exact case, 256 would pass for a free name.
        for (const QString& number : inUse)
            names.insert("pinwell_note_" + number); // any case
        // The first three arguments have the same type, so the compiler cannot catch a swap: base
        // first, then ours, then theirs.
        const NotesMerge merge = mergeNotes(
            state(base), state(ours), state(theirs),
            conflictCopy ? MergeSource::ConflictCopy : MergeSource::NotesFile, names, written);
        // QTEST compares with the named column of the current row, so these names must match those
        // declared in merge_data().
        QTEST(described(merge.merged), "merged");
        QTEST(described(merge.taken), "taken");
        QTEST(described(merge.added), "added");
        // The merge gives full section names; cutting the prefix after joining leaves bare numbers
        // separated by spaces, in the merge's own order.
        QTEST(merge.removed.join(' ').remove("PINWELL_NOTE_"), "removed");
        QTEST(conflictsOf(merge), "conflicts");
        QTEST(defaultsTaken(merge), "defaults");
        QTEST(merge.writeBack, "writeBack");
    }

    // The merged state written into the other side's bytes touches only the sections
    // that differ: the rest keeps its bytes, comments included.
    void rewriteTouchesOnlyWhatDiffers() {
        NotesState theirs = state("1:a 2:b");
        const QByteArray bytes = "; kept by hand\r\n[PINWELL_NOTE_1]\r\nText=YQ==\r\n"
                                 "[PINWELL_NOTE_2]\r\nText=Yg==\r\n";
        IniDocument document(bytes);
        // Read from the bytes and not built by state(), whose fixed position and size are not in
        // these sections. Merged then starts as an exact copy, and the one edit below is the only
        // difference.
        theirs = notesStateOf(document);
        NotesState merged = theirs;
        // Index 1 is PINWELL_NOTE_2, the later section. Changing that one leaves everything before
        // it to be compared byte for byte.
        merged.notes[1].text = "changed";
        rewriteDifferences(document, "notes.PWF", theirs, merged);
        // The prefix covers the leading comment and the whole first section, so any reformatting
        // of an untouched section would show here.
        QVERIFY(document.bytes().startsWith("; kept by hand\r\n[PINWELL_NOTE_1]\r\nText=YQ==\r\n"));
        QCOMPARE(described(notesStateOf(document)), QString("1:a 2:changed"));

        merged.notes.removeFirst();
        // The state is read again because the first rewrite changed the document. The earlier one
        // still has the old text of note 2 and would no longer describe the bytes being edited.
        rewriteDifferences(document, "notes.PWF", notesStateOf(document), merged);
        QCOMPARE(described(notesStateOf(document)), QString("2:changed"));
        // The comment stands directly above the removed section and must outlive it.
        QVERIFY(document.bytes().startsWith("; kept by hand\r\n"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestNotesMerge)
#include "test_notes_merge.moc"
