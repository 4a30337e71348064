/*
 * Looks up a value in a version block, a tree of nodes that each state their own length.
 * queryVersionValue reads the root and descends one path part at a time through findChild, which
 * has readNode check each node against its parent's end. Offsets count from the start of the block
 * throughout.
 */
#include "about/version_query.h"

#include <QList>
#include <QtEndian>

namespace pinwell {
namespace {

constexpr qsizetype NodeHeaderSize = 6;

// Rounds up to a multiple of 4: 13 becomes 16, and 16 stays.
qsizetype alignUp4(qsizetype offset) {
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

quint16 wordAt(const QByteArray& block, qsizetype at) {
    return qFromLittleEndian<quint16>(block.constData() + at);
}

// The node at start, which must lie wholly before limit.
std::optional<Node> readNode(const QByteArray& block, qsizetype start, qsizetype limit) {
    if (start + NodeHeaderSize > limit)
        return std::nullopt;
    const quint16 length = wordAt(block, start);
    const quint16 valueLength = wordAt(block, start + 2);
    const quint16 type = wordAt(block, start + 4);
    // The minimum length also guarantees that findChild moves forward with each node, so its loop
    // ends.
    if (length < NodeHeaderSize || start + length > limit)
        return std::nullopt;

    Node node;
    node.end = start + length;
    node.text = type == 1;
    qsizetype at = start + NodeHeaderSize;
    for (;; at += 2) {
        if (at + 2 > node.end)
            return std::nullopt; // key without its terminating zero
        const quint16 unit = wordAt(block, at);
        if (unit == 0)
            break;
        node.key.append(QChar(unit));
    }
    node.valueStart = alignUp4(at + 2);
    node.valueSize = node.text ? qsizetype{valueLength} * 2 : qsizetype{valueLength};
    if (node.valueStart + node.valueSize > node.end)
        return std::nullopt;
    // May lie past end when the node has no children; findChild then finds nothing.
    node.childrenStart = alignUp4(node.valueStart + node.valueSize);
    return node;
}

// Keys compare without regard to case. A damaged child ends the search, because the next one's
// place depends on its length.
std::optional<Node> findChild(const QByteArray& block, const Node& parent, QStringView key) {
    qsizetype at = parent.childrenStart;
    while (at < parent.end) {
        const auto child = readNode(block, at, parent.end);
        if (!child)
            return std::nullopt;
        if (child->key.compare(key, Qt::CaseInsensitive) == 0)
            return child;
        at = alignUp4(child->end);
    }
    return std::nullopt;
}

} // namespace

// The root's own key is not compared, and an empty path yields the root's value.
std::optional<VersionValue> queryVersionValue(const QByteArray& block, QStringView subBlock) {
    auto node = readNode(block, 0, block.size());
    for (QStringView key : subBlock.split(u'\\', Qt::SkipEmptyParts)) {
        if (!node)
            break;
        node = findChild(block, *node, key);
    }
    if (!node)
        return std::nullopt;
    return VersionValue{block.mid(node->valueStart, node->valueSize), node->text};
}

// Stops at the first zero or the end of the bytes; an odd last byte is ignored.
QString versionText(const VersionValue& value) {
    QString text;
    for (qsizetype at = 0; at + 2 <= value.bytes.size(); at += 2) {
        const quint16 unit = wordAt(value.bytes, at);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

} // namespace pinwell
