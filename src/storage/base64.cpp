/*
 * Turns bytes into Base64 text and back, three bytes to four characters. Alphabet maps a value to
 * its character and sixBits maps it back, so the two must keep the same order. Decoding takes
 * whatever it is given; base64IsWhole is the separate strict test, and it leans on the encoder
 * leaving unused bits at zero.
 */
#include "storage/base64.h"

#include <algorithm>

namespace pinwell {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sixBits(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return u - 'A';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 26;
    if (u >= '0' && u <= '9')
        return u - '0' + 52;
    if (u == '+')
        return 62;
    // "=" and characters outside the alphabet end here too; base64Decode counts on getting a value
    // rather than an error.
    return 63;
}

bool inAlphabet(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' ||
           u == '/';
}

} // namespace

QString base64Encode(const QByteArray& bytes) {
    QString text;
    text.reserve(4 * ((bytes.size() + 2) / 3));
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const qsizetype left = bytes.size() - i;
        const quint32 b0 = static_cast<unsigned char>(bytes[i]);
        // Bytes past the end count as 0, which leaves the unused bits clear: the single byte 77
        // becomes "TQ==".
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
    const qsizetype size = text.size();
    if (size % 4 != 0)
        return false;
    if (size == 0)
        return true;
    // At least four characters are left here, so the last two places exist; they are checked apart
    // because only they may hold "=".
    if (!std::all_of(text.begin(), text.end() - 2, inAlphabet))
        return false;
    const QChar third = text[size - 2], fourth = text[size - 1];
    // Padding leaves the bits below the last byte unused; encoding writes them as 0.
    if (third == u'=' && fourth == u'=')
        return (sixBits(text[size - 3]) & 15) == 0;
    // In "TWE=", E is 4 and its low two bits are 0; "TWF=" decodes to the same two bytes, but F is
    // 5, so it is not whole.
    if (fourth == u'=')
        return inAlphabet(third) && (sixBits(third) & 3) == 0;
    return inAlphabet(third) && inAlphabet(fourth);
}

QByteArray base64Decode(const QString& text) {
    // A last character alone holds no whole byte.
    const qsizetype length = text.size() % 4 == 1 ? text.size() - 1 : text.size();
    if (length == 0)
        return QByteArray();
    QByteArray bytes((length + 3) / 4 * 3, Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < length; i += 4) {
        const qsizetype left = length - i;
        const int a = sixBits(text[i]);
        const int b = sixBits(text[i + 1]);
        const int c = left > 2 ? sixBits(text[i + 2]) : 0;
        const int d = left > 3 ? sixBits(text[i + 3]) : 0;
        *out++ = static_cast<char>(a * 4 + b / 16);
        // Only the last group can end early; an "=" in an earlier one is decoded as 63.
        const bool lastGroup = left <= 4;
        if (lastGroup && (left < 3 || text[i + 2] == u'='))
            break;
        *out++ = static_cast<char>((b % 16) * 16 + c / 4);
        if (lastGroup && (left < 4 || text[i + 3] == u'='))
            break;
        *out++ = static_cast<char>((c % 4) * 64 + d);
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

} // namespace pinwell
