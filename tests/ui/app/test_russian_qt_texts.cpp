// Qt's own texts inside the program read in Russian, as the program loads them:
// the delete question's buttons and the edit box's context menu.
#include "app/desktop_dialogs.h"
#include "app/qt_texts.h"
#include "note/widgets/note_editor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace pinwell;

// Loads Qt's Russian translations first, then reads back words that Qt itself supplies: the
// buttons of the modal question DesktopDialogs asks, and the items of NoteEditor's standard
// context menu. Both later checks depend on that first slot, because they look only at texts Qt
// translates.
class RussianQtTextsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(loadRussianQtTexts(), "Qt's Russian translations not found"); }

    void deleteQuestionAnswersYesOrNo() {
        QStringList buttons;
        // confirmDeletion blocks in its own event loop, so the answer is queued beforehand; the
        // zero timer fires once the box is up.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton* button : box->buttons())
                buttons << button->text().remove(QLatin1Char('&'));
            box->button(QMessageBox::No)->click();
        });
        DesktopDialogs dialogs;
        QVERIFY(!dialogs.confirmDeletion(
            nullptr, QStringLiteral("Pinwell - note"),
            QStringLiteral("Вы действительно хотите удалить эту записку?")));
        // The platform's style decides the button order, so the texts are sorted before they are
        // compared.
        buttons.sort();
        QCOMPARE(buttons, QStringList({QStringLiteral("Да"), QStringLiteral("Нет")}));
    }

    void editBoxMenuIsRussian() {
        NoteEditor editor;
        editor.setPlainText(QStringLiteral("text to cut, copy and undo"));
        editor.selectAll();
        editor.insertPlainText(QStringLiteral("changed")); // something to undo
        std::unique_ptr<QMenu> menu(editor.createStandardContextMenu());
        const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
        int items = 0;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            ++items;
            // Qt puts the shortcut after a tab, and its "Ctrl+Z" would count as Latin letters.
            const QString text = action->text().section(QLatin1Char('\t'), 0, 0);
            QVERIFY2(!text.contains(latin), qPrintable(text));
        }
        QVERIFY(items >= 6); // undo, redo, cut, copy, paste, delete, select all
    }
};

QTEST_MAIN(RussianQtTextsTest)
#include "test_russian_qt_texts.moc"
