#include "notes/note_command.h"

namespace pinwell {

namespace {

// The place of command within the run of commands from first to last, if it lies there.
std::optional<int> OffsetIn(NoteCommand command, NoteCommand first, NoteCommand last) {
    if (command < first || command > last)
        return std::nullopt;
    return int(command) - int(first);
}

} // namespace

std::optional<Theme> ThemeOf(NoteCommand command) {
    if (const auto offset = OffsetIn(command, NoteCommand::ThemeWinter, NoteCommand::ThemeLilac))
        return Theme(*offset);
    return std::nullopt;
}

std::optional<Preset> PresetOf(NoteCommand command) {
    if (const auto offset = OffsetIn(command, NoteCommand::LeftTop, NoteCommand::Center))
        return Preset(*offset);
    return std::nullopt;
}

std::optional<int> TransparencyPercentOf(NoteCommand command) {
    if (const auto offset =
            OffsetIn(command, NoteCommand::Transparency0, NoteCommand::Transparency90))
        return *offset * 10;
    return std::nullopt;
}

std::optional<int> QuickReminderMinutesOf(NoteCommand command) {
    constexpr int minutes[] = {10, 15, 20, 30, 60};
    if (const auto offset =
            OffsetIn(command, NoteCommand::QuickReminder10, NoteCommand::QuickReminder60))
        return minutes[*offset];
    return std::nullopt;
}

} // namespace pinwell
