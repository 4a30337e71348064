#include "about/version_query.h"

#include <QList>
#include <QtEndian>

namespace pinwell {
namespace {

constexpr qsizetype kNodeHeaderSize = 6;

qsizetype AlignUp4(qsizetype offset) {
    return (offset + 3) & ~qsizetype{3};
}

struct Node {
    qsizetype end = 0;
    QString key;
    qsizetype valueStart = 0;
    qsizetype valueSize = 0;
    bool text = false;
    qsizetype childrenStart = 0;
};

quint16 WordAt(const QByteArray& block, qsizetype at) {
    return qFromLittleEndian<quint16>(block.constData() + at);
}

// The node at start, which must lie wholly before limit.
std::optional<Node> ReadNode(const QByteArray& block, qsizetype start, qsizetype limit) {
    if (start + kNodeHeaderSize > limit)
        return std::nullopt;
    const quint16 length = WordAt(block, start);
    const quint16 valueLength = WordAt(block, start + 2);
    const quint16 type = WordAt(block, start + 4);
    if (length < kNodeHeaderSize || start + length > limit)
        return std::nullopt;

    Node node;
    node.end = start + length;
    node.text = type == 1;
    qsizetype at = start + kNodeHeaderSize;
    for (;; at += 2) {
        if (at + 2 > node.end)
            return std::nullopt; // key without its terminating zero
        const quint16 unit = WordAt(block, at);
        if (unit == 0)
            break;
        node.key.append(QChar(unit));
    }
    node.valueStart = AlignUp4(at + 2);
    node.valueSize = node.text ? qsizetype{valueLength} * 2 : qsizetype{valueLength};
    if (node.valueStart + node.valueSize > node.end)
        return std::nullopt;
    node.childrenStart = AlignUp4(node.valueStart + node.valueSize);
    return node;
}

std::optional<Node> FindChild(const QByteArray& block, const Node& parent, QStringView key) {
    qsizetype at = parent.childrenStart;
    while (at < parent.end) {
        const auto child = ReadNode(block, at, parent.end);
        if (!child)
            return std::nullopt;
        if (child->key.compare(key, Qt::CaseInsensitive) == 0)
            return child;
        at = AlignUp4(child->end);
    }
    return std::nullopt;
}

} // namespace

std::optional<VersionValue> QueryVersionValue(const QByteArray& block, QStringView subBlock) {
    auto node = ReadNode(block, 0, block.size());
    for (QStringView key : subBlock.split(u'\\', Qt::SkipEmptyParts)) {
        if (!node)
            break;
        node = FindChild(block, *node, key);
    }
    if (!node)
        return std::nullopt;
    return VersionValue{block.mid(node->valueStart, node->valueSize), node->text};
}

QString VersionText(const VersionValue& value) {
    QString text;
    for (qsizetype at = 0; at + 2 <= value.bytes.size(); at += 2) {
        const quint16 unit = WordAt(value.bytes, at);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

} // namespace pinwell
