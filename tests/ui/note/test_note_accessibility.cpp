// What a screen reader is given for a note through Qt's accessibility interfaces
// (the desktop test reads the same over the real AT-SPI bus): the note a window
// named by its first line, the options button a button in Russian whose press
// opens the menu, and the first line once in the caption strip.
#include "note/widgets/note_controls.h"
#include "note/widgets/note_menu.h"
#include "note_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>

using namespace pinwell;
using namespace pinwell::test;

namespace {

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

class NoteAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QAccessible::setActive(true); } // as with a reader listening

    void noteIsAWindowNamedByItsFirstLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("two lines") << "Купить хлеб\r\nи молоко"
                                   << "Купить хлеб";
        QTest::newRow("blanks around") << "  Позвонить  "
                                       << "Позвонить";
        QTest::newRow("empty") << ""
                               << "(пустая записка)";
    }
    void noteIsAWindowNamedByItsFirstLine() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        NoteFixture f;
        NoteWindow* note = f.board.createNote(text);
        QAccessibleInterface* window = accessible(note);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), name);
        note->setNoteText(QStringLiteral("Новое\r\nвторая"));
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Новое"));
    }

    void optionsButtonIsAButtonThatOpensTheMenu() {
        NoteFixture f;
        NoteWindow* note = f.board.createNote(QStringLiteral("Текст"));
        QAccessibleInterface* button = accessible(note->menuButton());
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Параметры записки"));
        QVERIFY(!button->text(QAccessible::Description).contains("Note options"));
        QVERIFY(button->state().hasPopup);
        QAccessibleActionInterface* actions = button->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(note->optionsMenu()->isVisible());
        note->optionsMenu()->close();
    }

    // The strip's children: the first line once, the outline, the button; the
    // shadow drawn under the line is no child a reader meets.
    void firstLineIsReadOnce() {
        NoteFixture f;
        NoteWindow* note = f.board.createNote(QStringLiteral("Купить хлеб"));
        QAccessibleInterface* strip = accessible(note->captionStrip());
        QStringList children;
        for (int i = 0; i < strip->childCount(); ++i) {
            QAccessibleInterface* child = strip->child(i);
            QCOMPARE(strip->indexOfChild(child), i);
            QCOMPARE(child->parent(), strip);
            children << child->text(QAccessible::Name);
        }
        QCOMPARE(children, QStringList({"Купить хлеб", "", "Параметры записки"}));
        QCOMPARE(strip->indexOfChild(accessible(note->captionShadow())), -1);
    }
};

QTEST_MAIN(NoteAccessibilityTest)
#include "test_note_accessibility.moc"
