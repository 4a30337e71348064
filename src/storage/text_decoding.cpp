#include "storage/text_decoding.h"

#include <QUtf8StringView>

#include <cstring>

namespace pinwell {

namespace {

// The upper half of Windows-1251. Qt has this code page only when built with ICU,
// so the table is carried here. 0x98 is unassigned; it keeps its own code point.
constexpr char16_t Cp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, //
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, //
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, //
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, //
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, //
};

} // namespace

QString decodeCp1251(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte < 0x80 ? QChar(byte) : QChar(Cp1251High[byte - 0x80]));
    }
    return text;
}

bool isAscii(QByteArrayView bytes) {
    // Eight bytes at a time, or-ed: a top bit set anywhere is a byte beyond ASCII.
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    quint64 seen = 0;
    for (; end - at >= 8; at += 8) {
        quint64 word;
        std::memcpy(&word, at, sizeof word);
        seen |= word;
    }
    for (; at < end; ++at)
        seen |= quint8(*at);
    return (seen & 0x8080808080808080ULL) == 0;
}

QString decodeFileText(const QByteArray& bytes) {
    // Names and numbers, most lines of a notes file, are ASCII, the same in every form.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    // Bytes that are not UTF-8 decode with replacement characters: only a text that
    // holds one is looked at again.
    QString text = QString::fromUtf8(bytes);
    if (!text.contains(QChar::ReplacementCharacter) || QUtf8StringView(bytes).isValidUtf8())
        return text;
    return decodeCp1251(bytes);
}

QString decodeCutFileText(const QByteArray& bytes) {
    if (QUtf8StringView(bytes).isValidUtf8())
        return QString::fromUtf8(bytes);
    // Back over continuation bytes to the lead byte of the last character; cut short,
    // it announces more bytes than follow it.
    for (qsizetype tail = 1; tail <= 3 && tail <= bytes.size(); ++tail) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - tail]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        const QByteArray whole = bytes.chopped(tail);
        if (byte >= 0xC2 && byte <= 0xF4 && tail < length && QUtf8StringView(whole).isValidUtf8())
            return QString::fromUtf8(whole);
        break;
    }
    return decodeCp1251(bytes);
}

QString withLineFeeds(const QString& text) {
    qsizetype from = 0;
    qsizetype at = text.indexOf(u'\r');
    if (at < 0)
        return text;
    QString lines;
    lines.reserve(text.size());
    for (; at >= 0; at = text.indexOf(u'\r', from)) {
        lines.append(QStringView(text).sliced(from, at - from)).append(u'\n');
        from = at + 1;
        if (from < text.size() && text[from] == u'\n')
            ++from;
    }
    return lines.append(QStringView(text).sliced(from));
}

} // namespace pinwell
