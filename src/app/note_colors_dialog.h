// NoteColorsDialog: a note's three colours, each shown as a swatch and as its
// #rrggbb text, changed by typing the text or through the colour chooser.
#pragma once

#include "notes/note_themes.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pinwell {

class NotePreview;

class NoteColorsDialog : public QDialog {
    Q_OBJECT
public:
    // The three colours in the dialog's order.
    enum Part { Caption, Body, Text };

    explicit NoteColorsDialog(QWidget* parent = nullptr);
    ~NoteColorsDialog() override;

    // Starts from these colours, the text colour not yet chosen by the user.
    void fill(const NoteColors& colors);
    // The colours now: a colour left as it came keeps its stored integer, a system
    // colour included.
    NoteColors chosen() const;

    // Fills the dialog, runs it modally, and hands back the colours on "ОК";
    // nothing on "Отмена" or when the window is closed.
    std::optional<NoteColors> ask(const NoteColors& current);

    // As the user sets a colour: by its text or by the chooser. A body colour set
    // so proposes a readable text colour until the user sets the text colour.
    void setPart(Part part, TColor color);

    std::array<QLabel*, 3> labels{};
    std::array<QLineEdit*, 3> edits{};           // "#rrggbb"
    std::array<QPushButton*, 3> chooseButtons{}; // "Выбрать…": the colour chooser
    NotePreview* preview = nullptr;              // a little note in the colours
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void whenEdited(Part part);
    void choose(Part part);
    void showPart(Part part);
    void updateOk();

    std::array<TColor, 3> colors{};
    bool textChosen = false;
};

} // namespace pinwell
