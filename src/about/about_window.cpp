/*
 * Builds the About window from child widgets at fixed pixel places and turns clicks into web or
 * mail addresses handed to openAddress. The constructor creates and connects everything once;
 * later shows reuse the same widgets. Each web slot goes through openWebLink, while the mail slot
 * builds its own address, and all of them hide the window afterwards. A click on the mail address
 * label is caught in eventFilter and passed on as a click of the mail button, so both take one
 * path. The placed flag carries over from one show to the next, so that only the first one centres
 * the window.
 */
#include "about/about_window.h"

#include "platform/address_opener.h"

#include "about/about_settings.h"
#include "about/exe_version.h"
#include "about/link_addresses.h"
#include "platform/x11_window.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace pinwell {

namespace {

// The separators and link buttons all end at x = 533 (320 + 213, 12 + 521, 328 + 205), which
// leaves 12 pixels on the right, as on the left. Change the width and those places together.
constexpr int ClientWidth = 545;
// Room down to just under "Ok", with no empty band below it.
constexpr int ClientHeight = 197;
// The desktop's general font at the 11 pixels that the places below are measured for.
constexpr int FontPixels = 11;

// Keeps the desktop's font family but replaces its size, in pixels rather than points, so that the
// texts fit the fixed places whatever size the user has set.
QFont baseFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(FontPixels);
    return font;
}

// The parent owns the label. No layout manages it, so it must size itself, and that comes last
// because bold text is wider.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    label->move(left, top);
    label->adjustSize();
    return label;
}

// Works on a copy of the palette and sets it back, so the label's other colours stay. WindowText
// is the role in which a QLabel draws its text.
void setTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QFrame* makeBevel(QWidget* parent, const char* name, QFrame::Shape shape, const QRect& place) {
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(QLatin1String(name));
    bevel->setFrameShape(shape);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(place);
    return bevel;
}

// The picture is a path into the program's built-in resources, as its ":/" prefix says.
QToolButton* makeLinkButton(QWidget* parent, const char* name, const QString& text,
                            const QString& picture, const QRect& place) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setIcon(QIcon(picture));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setAutoFillBackground(true);
    button->setCursor(Qt::PointingHandCursor);
    // Clicking a link leaves the keyboard focus on "Ok", where showing the window puts it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(place);
    return button;
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons and only the title is asked for again,
// so the window is normally left through "Ok" or one of the links. Even with a parent it is a
// window of its own, because of Qt::Dialog.
AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Pinwell"));
    // Must come before the labels are made: they inherit this font, and makeLabel measures their
    // text with it.
    setFont(baseFont());
    setFixedSize(ClientWidth, ClientHeight);

    // Made first because later siblings are stacked above earlier ones; the white version texts
    // have to lie on top of this picture.
    banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("banner"));
    banner->setPixmap(QPixmap(QStringLiteral(":/about/banner.png")));
    banner->move(13, 9);
    banner->adjustSize();

    versionCaption = makeLabel(this, "versionCaption", QStringLiteral("Версия:"), 68, 45, true);
    setTextColor(versionCaption, Qt::white);
    // Starts empty, and so with no useful width, until setVersionText fills it.
    versionLabel = makeLabel(this, "versionLabel", QString(), 120, 45);
    setTextColor(versionLabel, Qt::white);

    authorCaption = makeLabel(this, "authorCaption", QStringLiteral("Автор:"), 12, 72, true);
    authorLabel = makeLabel(this, "authorLabel", authorName(), 64, 72);
    mailCaption = makeLabel(this, "mailCaption", QStringLiteral("E-Mail:"), 12, 92, true);
    mailAddressLink = makeLabel(this, "mailAddressLink", authorMailAddress(), 64, 92);
    setTextColor(mailAddressLink, QColor(0, 0, 255));
    // The font is taken from the label and changed, which keeps the size set above. The label is
    // then measured again, since its rectangle is also the area that eventFilter accepts clicks
    // in.
    QFont underlined = mailAddressLink->font();
    underlined.setUnderline(true);
    mailAddressLink->setFont(underlined);
    mailAddressLink->adjustSize();
    mailAddressLink->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the window watches the label's mouse events itself.
    mailAddressLink->installEventFilter(this);
    icqCaption = makeLabel(this, "icqCaption", QStringLiteral("ICQ:"), 12, 112, true);
    icqLabel = makeLabel(this, "icqLabel", authorIcqNumber(), 64, 112);

    linksSeparator = makeBevel(this, "linksSeparator", QFrame::VLine, QRect(320, 8, 5, 145));
    mailButtonSeparator =
        makeBevel(this, "mailButtonSeparator", QFrame::HLine, QRect(320, 108, 213, 5));
    okSeparator = makeBevel(this, "okSeparator", QFrame::HLine, QRect(12, 152, 521, 5));

    updatesButton = makeLinkButton(this, "updatesButton", QStringLiteral("Проверить обновления"),
                                   QStringLiteral(":/about/update.png"), QRect(328, 8, 205, 25));
    homePageButton =
        makeLinkButton(this, "homePageButton", QStringLiteral("Домашняя страница автора"),
                       QStringLiteral(":/about/home.png"), QRect(328, 40, 205, 26));
    forumButton =
        makeLinkButton(this, "forumButton", QStringLiteral("Обсудить на форуме ") + forumName(),
                       QStringLiteral(":/about/forum.png"), QRect(328, 72, 205, 25));
    writeToAuthorButton =
        makeLinkButton(this, "writeToAuthorButton", QStringLiteral("Написать автору"),
                       QStringLiteral(":/about/mail.png"), QRect(328, 120, 205, 25));

    okButton = new QPushButton(QStringLiteral("Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(444, 164, 87, 25);
    // Outside a QDialog this does not make Return press the button from elsewhere in the window;
    // keyPressEvent does that.
    okButton->setDefault(true);

    connect(okButton, &QPushButton::clicked, this, &AboutWindow::dismiss);
    connect(updatesButton, &QToolButton::clicked, this, &AboutWindow::checkForUpdates);
    connect(homePageButton, &QToolButton::clicked, this, &AboutWindow::openHomePage);
    connect(forumButton, &QToolButton::clicked, this, &AboutWindow::openForum);
    connect(writeToAuthorButton, &QToolButton::clicked, this, &AboutWindow::writeToAuthor);
}

void AboutWindow::setVersionText(const QString& version) {
    versionLabel->setText(version);
    // Without this the label would keep the size it got for its previous text and cut the new one
    // off.
    versionLabel->adjustSize();
}

// show() does nothing for a window that is already visible, so raising and activating are what
// bring it forward then.
void AboutWindow::showInFront() {
    show();
    raise();
    activateWindow();
}

// Hiding rather than closing keeps the widgets, the version text and the window's position for the
// next showInFront.
void AboutWindow::dismiss() {
    hide();
}

void AboutWindow::checkForUpdates() {
    openWebLink(WebLink::CheckForUpdates);
}

void AboutWindow::openHomePage() {
    openWebLink(WebLink::HomePage);
}

void AboutWindow::openForum() {
    openWebLink(WebLink::Forum);
}

void AboutWindow::writeToAuthor() {
    // Read afresh rather than taken from versionLabel, which is filled only once.
    const QString version = runningProgramVersion();
    // If no version can be read, the text is empty and the mail still opens, with the subject
    // "Pinwell " in quotes.
    openAddress(mailLinkUrl(authorMailAddress(), version));
    hide();
}

// Goes through the button's click() instead of calling writeToAuthor, so whatever is connected to
// the button also runs for the label.
void AboutWindow::mailAddressClicked() {
    writeToAuthorButton->click();
}

// The link's enum value becomes the page number: WebLink::Forum, for instance, opens the link page
// with "?ad=6".
void AboutWindow::openWebLink(WebLink link) {
    openAddress(webLinkUrl(linkPageAddress(), link));
    hide();
}

// Runs at each show, not just the first. The native window exists by now, which the calls on
// windowHandle() below depend on.
void AboutWindow::showEvent(QShowEvent* event) {
    // Centred once; afterwards the window stays wherever the user has put it.
    if (!placed) {
        placed = true;
        // Moves by the distance between the two centres. On a 1920 x 1080 screen at the origin,
        // with the window at (0, 0) and no frame known, that is (959, 539) - (272, 98), so it
        // lands at (687, 441).
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The frame is known here only where the window manager has told already.
        move(pos() + screen.center() - frameGeometry().center());
    }
    // Like every Pinwell window it stays out of taskbars and pagers.
    markSkipTaskbar(windowHandle());
    askForFixedDialog(windowHandle(), false);
    // Repeated at each show, so that the keyboard starts on "Ok" even if the focus had moved
    // before the window was hidden.
    okButton->setFocus();
    QWidget::showEvent(event);
}

// Gets the keys that the focused child has not used up. Key_Enter is the one on the number pad.
void AboutWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        okButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Acts on release, not on press, and only inside the label: as with a button, dragging off before
// letting go cancels the click. Returning true keeps the handled release from the label.
bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mailAddressLink && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            mailAddressLink->rect().contains(mouse->position().toPoint())) {
            mailAddressClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pinwell
