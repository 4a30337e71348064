// Access letters of one menu level: word starts first, never one letter twice in
// either case, the shown key left alone, the caption's own "&" kept as written.
#include "notes/menu_mnemonics.h"

#include <QTest>

using namespace pinwell;

// Qt Test runs levels once for each row of levels_data. Each row holds the captions of one menu
// level in order, because an earlier caption takes its letter before a later one chooses.
// withMnemonics marks the whole list at once, and withoutMnemonic must then give back each
// original caption.
class MenuMnemonicsTest : public QObject {
    Q_OBJECT
private slots:
    void levels_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, QStringList captions, QStringList expected) {
            QTest::newRow(name) << captions << expected;
        };
        row("first letters where free", {"Зима", "Трава", "Море"}, {"&Зима", "&Трава", "&Море"});
        row("a taken first letter gives way to the next word's", {"Свернуть", "Спрятать записку"},
            {"&Свернуть", "Спрятать &записку"});
        row("taken in the other case counts", {"Поверх всех окон", "прозрачность"},
            {"&Поверх всех окон", "п&розрачность"});
        row("then any free letter of the caption", {"Редактировать", "Расположение"},
            {"&Редактировать", "Р&асположение"});
        row("a word after a slash starts there", {"Свернуть/Развернуть", "Сбросить"},
            {"&Свернуть/Развернуть", "С&бросить"});
        row("digits count as letters", {"Нет", "90%", "80%"}, {"&Нет", "&90%", "&80%"});
        row("the key after the tab is no candidate", {"Ab\tCtrl+E", "Ba\tCtrl+A"},
            {"&Ab\tCtrl+E", "&Ba\tCtrl+A"});
        // "ab" takes a and "ba" takes b, so the second "ab" has nothing left and comes back
        // unmarked.
        row("no free letter: no mark", {"ab", "ba", "ab"}, {"&ab", "&ba", "ab"});
        // A lone "&" would mark the character after it, so the caption's own one is doubled. "Tom"
        // has taken T, which leaves e for "Tea".
        row("the caption's own & shows as written", {"Tom & Jerry", "Tea"},
            {"&Tom && Jerry", "T&ea"});
        row("a menu with one item", {"Настроить"}, {"&Настроить"});
    }
    void levels() {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, expected);
        const QStringList marked = withMnemonics(captions);
        QCOMPARE(marked, expected);
        // QCOMPARE leaves the function on a mismatch, so here marked has as many entries as
        // captions.
        for (qsizetype i = 0; i < captions.size(); ++i)
            QCOMPARE(withoutMnemonic(marked[i]), captions[i]);
    }
};

QTEST_GUILESS_MAIN(MenuMnemonicsTest)
#include "test_menu_mnemonics.moc"
