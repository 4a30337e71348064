#include "note/widgets/note_menu_pictures.h"

#include "notes/note_themes.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace pinwell {

namespace {

// Each picture's drawing in resources/menu, by what it shows.
struct PictureFile {
    MenuPicture picture;
    const char* name;
};

constexpr PictureFile PictureFiles[] = {
    {MenuPicture::PlainSheet, "plain_sheet"},
    {MenuPicture::Delete, "red_cross"},
    {MenuPicture::Edit, "pencil"},
    {MenuPicture::Hide, "dashed_frame_down_arrow"},
    {MenuPicture::Colour, "colour_discs"},
    {MenuPicture::OwnColors, "pipette_over_hues"},
    {MenuPicture::ReminderSetUp, "calendar"},
    {MenuPicture::LeftBottom, "arrow_to_bottom_left"},
    {MenuPicture::LeftTop, "arrow_to_top_left"},
    {MenuPicture::Position, "four_way_arrow"},
    {MenuPicture::Transparency, "tinted_checkerboard"},
    {MenuPicture::OnTop, "window_over_window"},
    {MenuPicture::RightBottom, "arrow_to_bottom_right"},
    {MenuPicture::Reminder, "alarm_clock"},
    {MenuPicture::Center, "framed_target"},
    {MenuPicture::RightTop, "arrow_to_top_right"},
    {MenuPicture::QuickReminder, "stopwatch"},
    {MenuPicture::Minutes10, "clock_10_minutes"},
    {MenuPicture::Minutes15, "clock_15_minutes"},
    {MenuPicture::Minutes20, "clock_20_minutes"},
    {MenuPicture::Minutes30, "clock_30_minutes"},
    {MenuPicture::Hour, "clock_hour"},
    {MenuPicture::MakeDefault, "sheet_with_tick"},
    {MenuPicture::ResetDefault, "arrow_turning_back"},
    {MenuPicture::More, "three_dots"},
    {MenuPicture::Collapse, "sheet_between_arrows"},
};

// A little note in a theme's colours: outline, body, caption strip and three
// lines of text. Made here rather than kept as files so that the theme table
// stays the one place its colours are written.
QByteArray themeSwatchSvg(const NoteTheme& theme) {
    return QStringLiteral(
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <rect x="1" y="1" width="14" height="14" fill="%3"/>
  <rect x="2" y="2" width="12" height="12" fill="%2"/>
  <rect x="2" y="2" width="12" height="4" fill="%1"/>
  <g fill="%3">
    <rect x="3" y="8" width="9" height="1"/><rect x="3" y="10" width="10" height="1"/>
    <rect x="3" y="12" width="7" height="1"/>
  </g>
</svg>)")
        .arg(colorFromTColor(theme.captionColor).name(), colorFromTColor(theme.bodyColor).name(),
             colorFromTColor(theme.textColor).name())
        .toUtf8();
}

// Qt's own SVG icon engine reads only files; this one renders SVG text held in
// memory, at whatever size is asked, and greys it for a disabled item as the
// style does for every other picture.
class SvgTextIconEngine : public QIconEngine {
public:
    explicit SvgTextIconEngine(const QByteArray& svg) : svg(svg) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        QSvgRenderer(svg).render(painter, rect);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paint(&painter, pixmap.rect(), mode, state);
        }
        if (mode == QIcon::Normal)
            return pixmap;
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }

    QIconEngine* clone() const override { return new SvgTextIconEngine(svg); }

private:
    QByteArray svg;
};

} // namespace

QList<QIcon> noteMenuPictures() {
    QList<QIcon> pictures(NoteMenuPictureCount);
    for (const PictureFile& file : PictureFiles)
        pictures[int(file.picture)] =
            QIcon(QStringLiteral(":/menu/%1.svg").arg(QLatin1String(file.name)));
    for (int theme = 0; theme < int(noteThemes().size()); ++theme)
        pictures[int(MenuPicture::SwatchWinter) + theme] =
            QIcon(new SvgTextIconEngine(themeSwatchSvg(noteThemes()[theme])));
    return pictures;
}

} // namespace pinwell
