#include "storage/base64.h"

#include <array>

namespace pinwell {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each character's six bits, and NotInAlphabet for the others: a table, since a long
// note's text is tens of thousands of characters read at every start.
constexpr quint8 NotInAlphabet = 0xFF;
constexpr std::array<quint8, 128> SixBitsOf = [] {
    std::array<quint8, 128> table{};
    table.fill(NotInAlphabet);
    for (int i = 0; i < 64; ++i)
        table[std::size_t(Alphabet[i])] = quint8(i);
    return table;
}();

quint8 tableBits(QChar c) {
    const char16_t u = c.unicode();
    return u < 128 ? SixBitsOf[u] : NotInAlphabet;
}

// What a character counts for when it is read: one outside the alphabet as "/".
int sixBits(quint8 bits) {
    return bits == NotInAlphabet ? 63 : bits;
}

int sixBits(QChar c) {
    return sixBits(tableBits(c));
}

bool inAlphabet(QChar c) {
    return tableBits(c) != NotInAlphabet;
}

// Whether the last group of a text is what encoding writes: four characters of the
// alphabet, or padding that leaves the bits below the last byte 0.
bool wholeLastGroup(QStringView group) {
    if (group.size() != 4 || !inAlphabet(group[0]) || !inAlphabet(group[1]))
        return false;
    const QChar third = group[2], fourth = group[3];
    if (third == u'=' && fourth == u'=')
        return (sixBits(group[1]) & 15) == 0;
    if (fourth == u'=')
        return inAlphabet(third) && (sixBits(third) & 3) == 0;
    return inAlphabet(third) && inAlphabet(fourth);
}

} // namespace

QString base64Encode(const QByteArray& bytes) {
    QString text;
    text.reserve(4 * ((bytes.size() + 2) / 3));
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const qsizetype left = bytes.size() - i;
        const quint32 b0 = static_cast<unsigned char>(bytes[i]);
        const quint32 b1 = left > 1 ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const quint32 b2 = left > 2 ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        const quint32 group = (b0 << 16) | (b1 << 8) | b2;
        text.append(QLatin1Char(Alphabet[(group >> 18) & 63]));
        text.append(QLatin1Char(Alphabet[(group >> 12) & 63]));
        text.append(left > 1 ? QLatin1Char(Alphabet[(group >> 6) & 63]) : QLatin1Char('='));
        text.append(left > 2 ? QLatin1Char(Alphabet[group & 63]) : QLatin1Char('='));
    }
    return text;
}

bool base64IsWhole(const QString& text) {
    bool whole = false;
    base64Decode(text, &whole);
    return whole;
}

QByteArray base64Decode(const QString& text, bool* whole) {
    // A last character alone holds no whole byte.
    const qsizetype length = text.size() % 4 == 1 ? text.size() - 1 : text.size();
    if (whole)
        *whole = text.isEmpty();
    if (length == 0)
        return QByteArray();
    QByteArray bytes((length + 3) / 4 * 3, Qt::Uninitialized);
    char* out = bytes.data();
    const QChar* const in = text.constData();
    // Every group but the last is whole and holds no padding.
    const qsizetype lastGroup = (length - 1) / 4 * 4;
    // The table's values of every character before the last group, or-ed: only
    // NotInAlphabet sets the top bit.
    quint8 seen = 0;
    const auto bitsAt = [&](qsizetype at) {
        const quint8 bits = tableBits(in[at]);
        seen |= bits;
        return quint32(sixBits(bits));
    };
    for (qsizetype i = 0; i < lastGroup; i += 4) {
        const quint32 group =
            bitsAt(i) << 18 | bitsAt(i + 1) << 12 | bitsAt(i + 2) << 6 | bitsAt(i + 3);
        *out++ = static_cast<char>(group >> 16);
        *out++ = static_cast<char>(group >> 8);
        *out++ = static_cast<char>(group);
    }
    const qsizetype left = length - lastGroup;
    const int a = sixBits(in[lastGroup]);
    const int b = sixBits(in[lastGroup + 1]);
    const int c = left > 2 ? sixBits(in[lastGroup + 2]) : 0;
    const int d = left > 3 ? sixBits(in[lastGroup + 3]) : 0;
    *out++ = static_cast<char>(a * 4 + b / 16);
    if (left > 2 && in[lastGroup + 2] != u'=') {
        *out++ = static_cast<char>((b % 16) * 16 + c / 4);
        if (left > 3 && in[lastGroup + 3] != u'=')
            *out++ = static_cast<char>((c % 4) * 64 + d);
    }
    bytes.truncate(out - bytes.constData());
    if (whole)
        *whole = (seen & 0x80) == 0 && wholeLastGroup(QStringView(text).sliced(lastGroup));
    return bytes;
}

} // namespace pinwell
