/*
 * Maps a command to the value it carries by its distance from the first member of its enum run.
 * Outside its run each function gives nothing, so callers can tell the families apart. The enum's
 * runs must stay unbroken and in the order of Theme, Preset and the values below.
 */
#include "notes/note_command.h"

namespace pinwell {

namespace {

// The place of command within the run of commands from first to last, if it lies there.
std::optional<int> offsetIn(NoteCommand command, NoteCommand first, NoteCommand last) {
    if (command < first || command > last)
        return std::nullopt;
    return int(command) - int(first);
}

} // namespace

std::optional<Theme> themeOf(NoteCommand command) {
    if (const auto offset = offsetIn(command, NoteCommand::ThemeWinter, NoteCommand::ThemeNight))
        return Theme(*offset);
    return std::nullopt;
}

std::optional<Preset> presetOf(NoteCommand command) {
    if (const auto offset = offsetIn(command, NoteCommand::LeftTop, NoteCommand::Center))
        return Preset(*offset);
    return std::nullopt;
}

std::optional<int> transparencyPercentOf(NoteCommand command) {
    // Steps of ten: Transparency30 has offset 3 and gives 30.
    if (const auto offset =
            offsetIn(command, NoteCommand::Transparency0, NoteCommand::Transparency90))
        return *offset * 10;
    return std::nullopt;
}

std::optional<int> quickReminderMinutesOf(NoteCommand command) {
    // One entry per QuickReminder command, in enum order: QuickReminder30 has offset 3.
    constexpr int minutes[] = {10, 15, 20, 30, 60};
    if (const auto offset =
            offsetIn(command, NoteCommand::QuickReminder10, NoteCommand::QuickReminder60))
        return minutes[*offset];
    return std::nullopt;
}

} // namespace pinwell
