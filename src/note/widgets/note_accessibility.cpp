#include "note/widgets/note_accessibility.h"

#include "note/widgets/note_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>

namespace pinwell {

namespace {

// Qt reads a checkable tool button as a check box; the options button only stays
// pressed while its menu shows, and is a button that opens a menu.
class OptionsButtonAccessible : public QAccessibleWidget {
public:
    explicit OptionsButtonAccessible(QWidget* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.hasPopup = true;
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction())
            static_cast<GlyphButton*>(widget())->click();
    }
    QStringList keyBindingsForAction(const QString& actionName) const override {
        if (actionName == pressAction())
            return {QStringLiteral("Shift+F10")};
        return {};
    }
};

// The strip's children as a reader should meet them: the shadow label repeats the
// first line only to be drawn, so it is left out.
class CaptionStripAccessible : public QAccessibleWidget {
public:
    explicit CaptionStripAccessible(QWidget* strip) : QAccessibleWidget(strip) {}

    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = shown();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(shown().indexOf(child->object())) : -1;
    }

private:
    QList<QWidget*> shown() const {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() &&
                child->objectName() != QLatin1String(CaptionShadowName))
                children << child;
        }
        return children;
    }
};

QAccessibleInterface* noteControlAccessible(const QString& className, QObject* object) {
    // Qt reads a plain top-level widget as a filler; a note is a window of its own.
    if (className == QLatin1String("pinwell::NoteWindow"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (auto* button = qobject_cast<GlyphButton*>(object))
        return new OptionsButtonAccessible(button);
    if (auto* strip = qobject_cast<CaptionStrip*>(object))
        return new CaptionStripAccessible(strip);
    return nullptr;
}

} // namespace

void installNoteAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(noteControlAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

// Qt keeps the interface it made for a widget, and may make it while the widget is
// still being built: the factory is in place as soon as the application is.
Q_COREAPP_STARTUP_FUNCTION(installNoteAccessibility)

} // namespace pinwell
