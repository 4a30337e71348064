// The About window: the program's version, the maker's contact lines and the links
// to the maker's web pages and mail address. The tray form makes it when it is
// first asked for; from then on it is only shown and hidden.
#pragma once

#include <QWidget>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QUrl;

namespace pinwell {

enum class WebLink;

class AboutWindow : public QWidget {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // Fills versionLabel once at start-up, normally with exeVersion of the program file.
    void setVersionText(const QString& version);

    // Shows the window, or brings it to the front when it is already shown.
    void showInFront();

public slots:
    // "Ok": hides the window.
    void dismiss();
    // The web links open the maker's link page with their own number, then hide
    // the window.
    void checkForUpdates();
    void openHomePage();
    void openForum();
    // A new mail to the maker whose subject names the program and its version;
    // the window hides.
    void writeToAuthor();
    // The underlined mail address does what "Написать автору" does.
    void mailAddressClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLabel* banner = nullptr; // the picture under the white version texts
    QLabel* versionLabel = nullptr;
    QLabel* versionCaption = nullptr;
    QLabel* authorCaption = nullptr;
    QLabel* authorLabel = nullptr;
    QLabel* mailCaption = nullptr;
    QLabel* mailAddressLink = nullptr; // underlined, clicked like writeToAuthorButton
    QLabel* icqCaption = nullptr;
    QLabel* icqLabel = nullptr;
    QFrame* linksSeparator = nullptr;      // between the contact lines and the links
    QFrame* okSeparator = nullptr;         // above "Ok"
    QFrame* mailButtonSeparator = nullptr; // between the web links and the mail link
    QToolButton* updatesButton = nullptr;
    QToolButton* forumButton = nullptr;
    QToolButton* writeToAuthorButton = nullptr;
    QToolButton* homePageButton = nullptr;
    QPushButton* okButton = nullptr;

private:
    void openWebLink(WebLink link);

    bool placed = false;
};

} // namespace pinwell
