// A notes file's exact bytes, as the storage tests read and plant them.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace pinwell::test {

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace pinwell::test
