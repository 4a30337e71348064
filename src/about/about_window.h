// The About window: the program's version, the maker's contact lines and the links
// to the maker's web pages and mail address. The main form derives from it, so it
// exists for the whole run and is only shown and hidden.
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

    // Fills Label2 once at start-up, normally with ExeVersion of the program file.
    void SetVersionText(const QString& version);

    // Shows the window, or brings it to the front when it is already shown.
    void ShowInFront();

public slots:
    void Button1Click();
    void SpeedButton1Click();
    void SpeedButton5Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void Label7Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLabel* Image2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    QFrame* Bevel4 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    void OpenWebLink(WebLink link);

    bool placed_ = false;
};

} // namespace pinwell
