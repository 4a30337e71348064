// Everything a note can be told to do, whether from its options menu or by a key:
// one command, one handler on the note window.
#pragma once

#include "notes/note_themes.h"
#include "notes/placement.h"

#include <optional>

namespace pinwell {

enum class NoteCommand {
    EditMode,
    Collapse, // to the caption strip, or back
    AlwaysOnTop,
    SaveDefaults, // this note's settings become every new note's
    ResetDefaults,
    ThemeWinter, // the themes, in menu order
    ThemeGrass,
    ThemeSea,
    ThemeDesert,
    ThemeRose,
    ThemeLilac,
    ThemeNight,
    ChooseColors, // the three colours picked one by one in a dialog
    LeftTop,      // the five preset places
    RightTop,
    RightBottom,
    LeftBottom,
    Center,
    Transparency0, // 0 % to 90 % in steps of ten
    Transparency10,
    Transparency20,
    Transparency30,
    Transparency40,
    Transparency50,
    Transparency60,
    Transparency70,
    Transparency80,
    Transparency90,
    QuickReminder10, // a reminder that many minutes ahead
    QuickReminder15,
    QuickReminder20,
    QuickReminder30,
    QuickReminder60,
    SetUpReminder, // the reminder dialog
    RemoveReminder,
    HideNote,
    DeleteNote,
    OptionsMenu,          // the menu opens at the mouse pointer
    OptionsMenuAtCaption, // the menu opens at the caption strip, for the keyboard's user
    RefuseClose,          // the close that Alt+F4 asks for next is refused
};

// What a command of a family carries, or nothing for a command of another.
std::optional<Theme> themeOf(NoteCommand command);
std::optional<Preset> presetOf(NoteCommand command);
std::optional<int> transparencyPercentOf(NoteCommand command);
std::optional<int> quickReminderMinutesOf(NoteCommand command);

} // namespace pinwell
