#include "app/note_factory.h"

#include "notes/clipboard_lines.h"
#include "notes/note_registry.h"
#include "note/widgets/note_controls.h"
#include "note/widgets/note_editor.h"
#include "note/note_window.h"
#include "notes/notes_file.h"
#include "app/owned_windows.h"
#include "notes/session.h"
#include "platform/window_opacity.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <vector>

namespace pinwell {

namespace {

// The built-in settings of a new note where the notes file holds no defaults:
// the theme "Зима", 200 × 100, on top, opaque, the built-in sound.
const NoteDefaults BuiltInSettings{};

// X11 places windows with 16-bit coordinates; a hand-edited place beyond them
// would wrap to an arbitrary spot, so it is held at the edge of that range.
qint32 WindowCoordinate(qint32 stored) {
    return std::clamp<qint32>(stored, std::numeric_limits<qint16>::min(),
                              std::numeric_limits<qint16>::max());
}

void PutInEditMode(NoteWindow* note) {
    NoteEditor* box = note->StickerText();
    box->setReadOnly(false);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->show();
    note->SetBorderStyle(NoteWindow::BorderStyle::bsSizeToolWin);
    note->N4->setChecked(true);
}

void SetOnTop(NoteWindow* note, bool onTop) {
    note->FOnTop = onTop;
    note->Alwaysontop1->setChecked(onTop);
    note->setWindowFlag(Qt::WindowStaysOnTopHint, onTop); // not yet shown: no rebuild
}

// Returns the percent for the finishing steps, or -1 when no name is left.
int MakeNewNote(NoteRegistry& pool, const NoteDefaults& defaults,
                const std::optional<QString>& givenText, NoteWindow*& made) {
    const QString name = pool.LastFreeName();
    if (name.isEmpty())
        return -1;
    // Read before anything is made, so that a clipboard that cannot be read leaves
    // no half-made note and takes no name.
    const QString text = givenText ? *givenText : ClipboardLines().join(QLatin1String("\r\n"));

    auto* note = new NoteWindow;
    OwnWindow(note);
    pool.ExNum(name, note);
    note->Pool = &pool;
    note->setObjectName(name);
    note->setWindowTitle(name);
    note->FBigH = 100;
    note->FBigW = 200;

    const NoteDefaults& settings = UseDefaults() ? defaults : BuiltInSettings;
    note->resize(settings.DefWidth, settings.DefHeight);
    note->SetCaptionColor(settings.DefCaptionColor);
    note->SetStickerColor(settings.DefStickerColor);
    note->SetTextColor(settings.DefTextColor);
    note->FSound = settings.DefSound;
    note->FTranspValue = quint8(settings.DefTranspValue);

    // Centred on the whole primary screen, not its work area.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    note->move(std::max(0, (screen.width() - note->width()) / 2),
               std::max(0, (screen.height() - note->height()) / 2));

    note->ApplyDerivedColors();
    note->SetNoteText(text);
    SetOnTop(note, settings.DefOnTop);
    PutInEditMode(note);
    note->show();
    note->StickerText()->selectAll();
    note->activateWindow();
    note->StickerText()->setFocus();
    note->FAlarmEnabled = false;
    note->FAlarmTime = 0;
    note->FAlarmDate = 0;
    made = note;
    return note->FTranspValue;
}

int MakeStoredNote(NoteRegistry& pool, const NoteInputs& in, NoteWindow*& made) {
    auto* note = new NoteWindow;
    OwnWindow(note);
    note->FAlarmEnabled = in.alarmEnabled;
    note->FAlarmTime = in.alarmTime;
    note->FAlarmDate = in.alarmDate;
    if (in.alarmEnabled)
        note->Timer1->start();
    note->setObjectName(in.name);
    pool.ExNum(in.name, note);
    note->Pool = &pool;
    note->FBigH = in.bigH;
    note->FBigW = in.bigW;
    note->SetCaptionColor(in.captionColor);
    note->SetStickerColor(in.stickerColor);
    note->SetTextColor(in.textColor);
    note->ApplyDerivedColors();
    SetOnTop(note, in.onTop);
    // Exactly the stored place and size: no centring and no check against the
    // screen's edges. Only the size limits apply.
    note->setGeometry(WindowCoordinate(in.left), WindowCoordinate(in.top), in.width, in.height);
    note->SetNoteText(in.text);
    note->show();
    note->FSound = in.sound;
    made = note;
    return TranspValueLowBits(in.transpValue);
}

} // namespace

NoteInputs NewNoteRequest() {
    NoteInputs request;
    request.newNote = true;
    return request;
}

NoteInputs NewNoteRequest(const QString& storedText) {
    NoteInputs request = NewNoteRequest();
    request.newNoteText = storedText;
    return request;
}

NoteInputs StoredNoteInputs(const NoteRecord& note) {
    NoteInputs in;
    static_cast<NoteRecord&>(in) = note;
    return in;
}

NoteDefaults LoadDefaults() {
    return NotesFile().Defaults();
}

bool UseDefaults() {
    return NotesFile().DefaultsExist();
}

NoteWindow* CreateNote(NoteRegistry& pool, const NoteInputs& inputs) {
    NoteWindow* note = nullptr;
    // A new note reads the defaults afresh, so that a changed DEFAULTS section counts
    // at once. A stored note takes nothing from them; reading them for each one
    // would parse the whole file once per note and make start-up grow with the
    // square of the notes.
    const int percent = inputs.newNote ? MakeNewNote(pool, LoadDefaults(), inputs.newNoteText, note)
                                       : MakeStoredNote(pool, inputs, note);
    if (!note)
        return nullptr;
    if (LayeredSupported)
        ApplyTransparency(percent, note->windowHandle());
    note->FTranspValue = quint8(percent);
    note->ShowLabel->setText(note->PlainText());
    return note;
}

void LoadNotes(NoteRegistry& pool) {
    const QList<NoteRecord> stored = NotesFile().StoredNotes();
    // Section names match without regard to case, so a second section whose name
    // differs only in case reads the first one's keys; two windows of one section
    // would overwrite each other's saves, and deleting one would erase the other.
    QSet<QString> seen;
    std::vector<bool> load(std::size_t(stored.size()), false);
    QSet<QString> poolNames;
    for (const QString& name : pool.FreeNames())
        poolNames.insert(name.toUpper());
    // Only a hand-made or damaged file holds more notes than the pool has names;
    // loading them all could swamp the display. The notes named from the pool come
    // first, then others in file order while names are left; every section not
    // loaded stays in the file untouched.
    qsizetype room = pool.FreeNames().size();
    for (bool fromPool : {true, false}) {
        for (qsizetype i = 0; i < stored.size() && room > 0; ++i) {
            const QString key = stored[i].name.toUpper();
            if (poolNames.contains(key) != fromPool || seen.contains(key))
                continue;
            seen.insert(key);
            load[std::size_t(i)] = true;
            --room;
        }
    }
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (load[std::size_t(i)])
            CreateNote(pool, StoredNoteInputs(stored[i]));
    }
}

} // namespace pinwell
