// The floor of the start-up benchmark: a Qt program that does nothing but what any Qt
// program showing the same windows must do. It shows `count` frameless top-level
// widgets at the benchmark's places, each holding the kinds of children a note has
// (a caption panel with two labels, an outline and a tool button, three line widgets,
// and a word-wrapped body label with a 1,000-character text); with "bare" the windows
// have no children at all.
//
//   qt_floor <count> [bare]
#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <cstdlib>

namespace {

void addNoteLikeChildren(QWidget* window, int number, const QString& body) {
    const QString title = QStringLiteral("Note %1").arg(number, 4, 10, QLatin1Char('0'));
    auto* panel = new QWidget(window);
    panel->setGeometry(0, 0, 200, 21);
    panel->setAutoFillBackground(true);
    (new QLabel(title, panel))->move(27, 5);
    (new QLabel(title, panel))->move(26, 4);
    (new QWidget(panel))->setGeometry(0, 0, 200, 21);
    (new QToolButton(panel))->setGeometry(1, 1, 19, 19);
    for (int line = 0; line < 3; ++line)
        (new QWidget(window))->setGeometry(line == 2 ? 199 : 0, 21, line == 0 ? 200 : 1, 78);
    auto* label = new QLabel(window);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(1, 21, 198, 78);
    label->setText(title + QLatin1Char('\n') + body);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1;
    const bool bare = argc > 2 && QByteArray(argv[2]) == "bare";
    QString body;
    while (body.size() < 990)
        body +=
            QStringLiteral("Buy milk and bread, call the bank about the card, water the plants. ");
    body.truncate(990);
    for (int number = 1; number <= count; ++number) {
        auto* window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        window->setGeometry(number * 3 % 800, number * 2 % 600, 200, 100);
        if (!bare)
            addNoteLikeChildren(window, number, body);
        window->show();
    }
    return app.exec();
}
