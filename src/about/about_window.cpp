#include "about/about_window.h"

#include "platform/address_opener.h"

#include "about/about_settings.h"
#include "about/exe_version.h"
#include "about/link_addresses.h"
#include "platform/x11_window.h"

#include <QCoreApplication>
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

constexpr int kClientWidth = 545;
// The old dialog's outer height of 225 less its caption and frame: room down to
// just under "Ok".
constexpr int kClientHeight = 197;
// "MS Sans Serif" 8 point stands as the desktop's sans-serif font at 11 pixels.
constexpr int kFontPixels = 11;

QFont BaseFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(kFontPixels);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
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

void SetTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QFrame* MakeBevel(QWidget* parent, const char* name, QFrame::Shape shape, const QRect& place) {
    auto* bevel = new QFrame(parent);
    bevel->setObjectName(QLatin1String(name));
    bevel->setFrameShape(shape);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(place);
    return bevel;
}

QToolButton* MakeLinkButton(QWidget* parent, const char* name, const QString& text,
                            const QString& picture, const QRect& place) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setIcon(QIcon(picture));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setAutoFillBackground(true);
    button->setCursor(Qt::PointingHandCursor);
    // Like the old speed buttons, they never take the focus away from "Ok".
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(place);
    return button;
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Pinwell"));
    setFont(BaseFont());
    setFixedSize(kClientWidth, kClientHeight);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(QPixmap(QStringLiteral(":/about/banner.png")));
    Image2->move(13, 9);
    Image2->adjustSize();

    Label3 = MakeLabel(this, "Label3", QStringLiteral("Версия:"), 68, 45, true);
    SetTextColor(Label3, Qt::white);
    Label2 = MakeLabel(this, "Label2", QString(), 120, 45);
    SetTextColor(Label2, Qt::white);

    Label4 = MakeLabel(this, "Label4", QStringLiteral("Автор:"), 12, 72, true);
    Label5 = MakeLabel(this, "Label5", AuthorName(), 64, 72);
    Label6 = MakeLabel(this, "Label6", QStringLiteral("E-Mail:"), 12, 92, true);
    Label7 = MakeLabel(this, "Label7", AuthorMailAddress(), 64, 92);
    SetTextColor(Label7, QColor(0, 0, 255));
    QFont underlined = Label7->font();
    underlined.setUnderline(true);
    Label7->setFont(underlined);
    Label7->adjustSize();
    Label7->setCursor(Qt::PointingHandCursor);
    Label7->installEventFilter(this);
    Label8 = MakeLabel(this, "Label8", QStringLiteral("ICQ:"), 12, 112, true);
    Label9 = MakeLabel(this, "Label9", AuthorIcqNumber(), 64, 112);

    Bevel1 = MakeBevel(this, "Bevel1", QFrame::VLine, QRect(320, 8, 5, 145));
    Bevel4 = MakeBevel(this, "Bevel4", QFrame::HLine, QRect(320, 108, 213, 5));
    Bevel2 = MakeBevel(this, "Bevel2", QFrame::HLine, QRect(12, 152, 521, 5));

    SpeedButton1 = MakeLinkButton(this, "SpeedButton1", QStringLiteral("Проверить обновления"),
                                  QStringLiteral(":/about/update.png"), QRect(328, 8, 205, 25));
    SpeedButton5 = MakeLinkButton(this, "SpeedButton5", QStringLiteral("Домашняя страница автора"),
                                  QStringLiteral(":/about/home.png"), QRect(328, 40, 205, 26));
    SpeedButton3 =
        MakeLinkButton(this, "SpeedButton3", QStringLiteral("Обсудить на форуме ") + ForumName(),
                       QStringLiteral(":/about/forum.png"), QRect(328, 72, 205, 25));
    SpeedButton4 = MakeLinkButton(this, "SpeedButton4", QStringLiteral("Написать автору"),
                                  QStringLiteral(":/about/mail.png"), QRect(328, 120, 205, 25));

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(444, 164, 87, 25);
    Button1->setDefault(true);

    connect(Button1, &QPushButton::clicked, this, &AboutWindow::Button1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &AboutWindow::SpeedButton1Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &AboutWindow::SpeedButton5Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &AboutWindow::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &AboutWindow::SpeedButton4Click);
}

void AboutWindow::SetVersionText(const QString& version) {
    Label2->setText(version);
    Label2->adjustSize();
}

void AboutWindow::ShowInFront() {
    show();
    raise();
    activateWindow();
}

void AboutWindow::Button1Click() {
    hide();
}

void AboutWindow::SpeedButton1Click() {
    OpenWebLink(WebLink::CheckForUpdates);
}

void AboutWindow::SpeedButton5Click() {
    OpenWebLink(WebLink::HomePage);
}

void AboutWindow::SpeedButton3Click() {
    OpenWebLink(WebLink::Forum);
}

void AboutWindow::SpeedButton4Click() {
    // Read afresh rather than taken from Label2, which is filled only once.
    const QString version = ExeVersion(QCoreApplication::applicationFilePath());
    OpenAddress(MailLinkUrl(AuthorMailAddress(), version));
    hide();
}

void AboutWindow::Label7Click() {
    SpeedButton4->click();
}

void AboutWindow::OpenWebLink(WebLink link) {
    OpenAddress(WebLinkUrl(LinkPageAddress(), link));
    hide();
}

void AboutWindow::showEvent(QShowEvent* event) {
    // Centred once; afterwards the window stays wherever the user has put it.
    if (!placed_) {
        placed_ = true;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The frame is known here only where the window manager has told already.
        move(pos() + screen.center() - frameGeometry().center());
    }
    // Like every Pinwell window it stays out of taskbars and pagers.
    MarkSkipTaskbar(windowHandle());
    AskForFixedDialog(windowHandle(), false);
    Button1->setFocus();
    QWidget::showEvent(event);
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Button1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label7 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            Label7->rect().contains(mouse->position().toPoint())) {
            Label7Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pinwell
