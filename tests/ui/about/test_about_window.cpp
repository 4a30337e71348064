// The About window driven through its real controls.
#include "about/about_settings.h"
#include "about/about_window.h"
#include "about/exe_version.h"
#include "platform/address_opener.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QUrl>

using namespace pinwell;

// Builds a fresh About window for every test function and data row, then looks up its controls by
// object name and compares or clicks them. Before the window is made, init installs an address
// opener that only appends to a list, so a click on a link can be checked by what was recorded.
// The tests that show the window wait until it is exposed before they click, press keys or measure
// its place.
class TestAboutWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<AboutWindow> window;
    // Emptied by init for each row, so a link test can demand exactly one entry and the Enter test
    // none.
    QList<QUrl> opened;

    // QLabel and QAbstractButton share no base class with a text(), so each is tried in turn. A
    // missing control, or one of another kind, yields "<no control okButton>", which names the
    // culprit in the failed comparison.
    QString textOf(const QString& name) const {
        QWidget* control = window->findChild<QWidget*>(name);
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            return button->text();
        return QStringLiteral("<no control %1>").arg(name);
    }

private slots:
    void init() {
        opened.clear();
        useAddressOpener([this](const QUrl& url) { opened.append(url); });
        window = std::make_unique<AboutWindow>();
        window->setVersionText(exeVersion(QCoreApplication::applicationFilePath()));
    }
    void cleanup() { window.reset(); }

    void showsItsTextsInPlace_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("version caption") << "versionCaption"
                                         << "Версия:" << QPoint(68, 45);
        QTest::newRow("version") << "versionLabel"
                                 << "1.4.6.1" << QPoint(120, 45);
        QTest::newRow("author caption") << "authorCaption"
                                        << "Автор:" << QPoint(12, 72);
        QTest::newRow("author") << "authorLabel" << authorName() << QPoint(64, 72);
        QTest::newRow("mail caption") << "mailCaption"
                                      << "E-Mail:" << QPoint(12, 92);
        QTest::newRow("mail") << "mailAddressLink" << authorMailAddress() << QPoint(64, 92);
        QTest::newRow("ICQ caption") << "icqCaption"
                                     << "ICQ:" << QPoint(12, 112);
        QTest::newRow("ICQ") << "icqLabel" << authorIcqNumber() << QPoint(64, 112);
        QTest::newRow("updates") << "updatesButton"
                                 << "Проверить обновления" << QPoint(328, 8);
        QTest::newRow("home page") << "homePageButton"
                                   << "Домашняя страница автора" << QPoint(328, 40);
        QTest::newRow("forum") << "forumButton"
                               << "Обсудить на форуме " + forumName() << QPoint(328, 72);
        QTest::newRow("write") << "writeToAuthorButton"
                               << "Написать автору" << QPoint(328, 120);
        QTest::newRow("ok") << "okButton"
                            << "Ok" << QPoint(444, 164);
    }

    void showsItsTextsInPlace() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QPoint, place);
        // This comparison must come first: for a missing control it fails and leaves the function
        // before the next line dereferences the null result of findChild.
        QCOMPARE(textOf(name), text);
        QCOMPARE(window->findChild<QWidget*>(name)->pos(), place);
    }

    void isFixedDialogWithoutTitleButtons() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Pinwell"));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->width(), 545);
        // CustomizeWindowHint switches off the default title bar hints, so the title has to be
        // asked for explicitly and the buttons stay away unless named.
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                      Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
            QVERIFY(!flags.testFlag(button));
        // The banner lies under the white version labels.
        const auto* banner = window->findChild<QLabel*>(QStringLiteral("banner"));
        // The rectangle covers x 13 to 312 and y 9 to 60, so the version caption at (68, 45) and
        // the version at (120, 45) both start within it.
        QCOMPARE(banner->geometry(), QRect(13, 9, 300, 52));
    }

    void linksOpenTheirAddressAndHide_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        // arg() fills only the lowest-numbered marker, here %1, so %20 and %22 survive as the
        // escapes for space and quote. A second arg() call would overwrite %20.
        const QString mail =
            QStringLiteral("mailto:%1?subject=%22Pinwell%201.4.6.1%22").arg(authorMailAddress());
        QTest::newRow("check for updates") << "updatesButton" << linkPageAddress() + "?ad=3";
        QTest::newRow("home page") << "homePageButton" << linkPageAddress() + "?ad=1";
        QTest::newRow("forum") << "forumButton" << linkPageAddress() + "?ad=6";
        QTest::newRow("write to the author") << "writeToAuthorButton" << mail;
        QTest::newRow("underlined mail address") << "mailAddressLink" << mail;
    }

    void linksOpenTheirAddressAndHide() {
        QFETCH(QString, name);
        QFETCH(QString, address);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QWidget* control = window->findChild<QWidget*>(name);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        QCOMPARE(opened.size(), 1);
        // Compared in fully encoded form, because the expected mail address spells its spaces and
        // quotes as percent escapes.
        QCOMPARE(opened.first().toString(QUrl::FullyEncoded), address);
        QVERIFY(!window->isVisible());
    }

    void enterActsAsOk_data() {
        // Qt reports the main Return key and the keypad's Enter as two different keys, so handling
        // one does not cover the other.
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    void enterActsAsOk() {
        QFETCH(int, key);
        window->showInFront();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The key goes to the focused widget, as from a real keyboard, and to the window itself
        // when nothing has focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                        Qt::Key(key));
        QVERIFY(!window->isVisible());
        // Enter must not press a link button that happens to have the focus.
        QVERIFY(opened.isEmpty());
    }

    void centredFirstTimeThenLeftWhereMoved() {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The whole screen is meant, panels included, not the available area.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(window->frameGeometry().center(), screen.center());

        window->hide();
        // Moved while hidden, so the check below fails if showInFront centres the window again.
        window->move(screen.topLeft() + QPoint(40, 30));
        window->showInFront();
        QCOMPARE(window->pos(), screen.topLeft() + QPoint(40, 30));
    }
};

QTEST_MAIN(TestAboutWindow)
#include "test_about_window.moc"
