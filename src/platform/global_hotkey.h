// Ctrl+Shift+F12 from anywhere on the desktop.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QVector>

namespace pinwell {

// A passive key grab on the root window, once for each combination of CapsLock
// and NumLock so that the key works whatever their state. A refused grab (another
// program holds the key) leaves the program without the hotkey, silently.
class GlobalHotkey : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit GlobalHotkey(QObject* parent = nullptr);
    ~GlobalHotkey() override;

    // Returns whether every grab was granted.
    bool registerHotkey();
    void unregisterHotkey();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void activated();

private:
    unsigned keycode = 0;
    unsigned root = 0;
    QVector<uint16_t> grabbedModifiers;
};

} // namespace pinwell
