// Look-up of one value in a version-information block by its path of keys
// ("\VarFileInfo\Translation",
// "\StringFileInfo\041904E3\FileVersion", "\" for the fixed information).
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace pinwell {

struct VersionValue {
    QByteArray bytes;  // the value as stored
    bool text = false; // UTF-16LE text rather than binary data
};

// The value at subBlock, or nothing when a key on the way is missing or the block is
// damaged. Keys compare without regard to case, as they always have.
std::optional<VersionValue> queryVersionValue(const QByteArray& block, QStringView subBlock);

// A text value up to its terminating zero.
QString versionText(const VersionValue& value);

} // namespace pinwell
