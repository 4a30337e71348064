#include "storage/text_decoding.h"

#include "storage/processor_features.h"

#include <cstring>
#include <optional>

#if defined(PINWELL_X86_VECTOR_PATHS)
#include <immintrin.h>
#endif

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

QString decodeCp1251(QByteArrayView bytes) {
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

namespace {

bool isContinuation(quint8 byte) {
    return (byte & 0xC0) == 0x80;
}

#if defined(PINWELL_X86_VECTOR_PATHS)
// For each set of kept places among eight bytes, the byte moves that put those bytes
// first, in order, as the lower eight of sixteen and as the upper eight; and how many
// they are (the baseline has no instruction to count).
struct ByteCompaction {
    quint64 lower[256];
    quint64 upper[256];
    quint8 count[256];
};
constexpr ByteCompaction ByteMoves = [] {
    ByteCompaction table{};
    for (int kept = 0; kept < 256; ++kept) {
        int to = 0;
        for (int place = 0; place < 8; ++place) {
            if (kept >> place & 1) {
                table.lower[kept] |= quint64(place) << (8 * to);
                table.upper[kept] |= quint64(place + 8) << (8 * to);
                ++to;
            }
        }
        table.count[kept] = quint8(to);
        for (; to < 8; ++to) { // zero
            table.lower[kept] |= quint64(0x80) << (8 * to);
            table.upper[kept] |= quint64(0x80) << (8 * to);
        }
    }
    return table;
}();

// Text of ASCII and two-byte characters, as Russian text is, sixteen bytes at a time
// without a branch on what they hold: a note's text mixes the two at every word, and
// a decoder that branched on each character would guess wrong at every change. Each
// unit is made as two bytes, its lower and its upper, at the place of its first byte:
// a lead byte (C2 to DF) makes its unit with the byte after it, ASCII is as it is.
// Every continuation byte (80 to BF) is then dropped from both by one set of moves,
// eight places at a time, and only then are they paired into units. A block is taken
// only when each continuation byte follows a lead and each lead is followed by one;
// it stops before the first block that holds anything else, which the plain loop
// then reads. Reads from `in` while 17 bytes are left, writes at most 8 units past
// the ones it keeps, and says how many bytes it took and units it wrote: a lead at a
// block's end takes the first byte of the next with it.
__attribute__((target("ssse3"))) qsizetype
decodeShortCharacters(const quint8* in, qsizetype size, char16_t* out, qsizetype* written) {
    // As signed bytes: ASCII is 0 to 127, 80 to BF are -128 to -65, C2 to DF -62 to -33.
    const auto continuationsIn = [](__m128i bytes) {
        return unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, _mm_set1_epi8(-64))));
    };
    unsigned leadBefore = 0; // whether the byte before the block is a lead
    char16_t* const first = out;
    qsizetype done = 0;
    for (; done + 17 <= size; done += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
        const __m128i nextBytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done + 1));
        const __m128i lead = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-63)),
                                           _mm_cmplt_epi8(bytes, _mm_set1_epi8(-32)));
        const unsigned leads = unsigned(_mm_movemask_epi8(lead));
        const unsigned continuations = continuationsIn(bytes);
        const unsigned beyondAscii = unsigned(_mm_movemask_epi8(bytes)); // the top bits
        // A continuation after each lead and nowhere else, the block's first byte and
        // the next block's included; every byte beyond ASCII one of the two.
        if (((continuationsIn(nextBytes) ^ leads) | (beyondAscii ^ (leads | continuations)) |
             ((continuations & 1) ^ leadBefore)) != 0)
            break;
        // A lead's unit: its five bits and the six of the byte after it.
        const __m128i pairLower =
            _mm_or_si128(_mm_and_si128(_mm_slli_epi16(bytes, 6), _mm_set1_epi8(char(0xC0))),
                         _mm_and_si128(nextBytes, _mm_set1_epi8(0x3F)));
        const __m128i lower =
            _mm_or_si128(_mm_and_si128(lead, pairLower), _mm_andnot_si128(lead, bytes));
        const __m128i upper =
            _mm_and_si128(lead, _mm_and_si128(_mm_srli_epi16(bytes, 2), _mm_set1_epi8(0x07)));
        const unsigned kept = ~continuations;
        const __m128i moves = _mm_set_epi64x(qint64(ByteMoves.upper[kept >> 8 & 0xFF]),
                                             qint64(ByteMoves.lower[kept & 0xFF]));
        const __m128i keptLower = _mm_shuffle_epi8(lower, moves);
        const __m128i keptUpper = _mm_shuffle_epi8(upper, moves);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(keptLower, keptUpper));
        out += ByteMoves.count[kept & 0xFF];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpackhi_epi8(keptLower, keptUpper));
        out += ByteMoves.count[kept >> 8 & 0xFF];
        leadBefore = leads >> 15 & 1;
    }
    *written = out - first;
    return done + qsizetype(leadBefore);
}

// The same 32 bytes at a time where the processor has AVX2 (and so an instruction
// to count the units kept). Reads from `in` while 33 bytes are left, writes at most 8
// units past the ones it keeps.
__attribute__((target("avx2,popcnt"))) qsizetype
decodeShortCharactersAvx2(const quint8* in, qsizetype size, char16_t* out, qsizetype* written) {
    unsigned leadBefore = 0;
    char16_t* const first = out;
    qsizetype done = 0;
    for (; done + 33 <= size; done += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + done));
        const __m256i nextBytes =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + done + 1));
        const __m256i lead = _mm256_and_si256(_mm256_cmpgt_epi8(bytes, _mm256_set1_epi8(-63)),
                                              _mm256_cmpgt_epi8(_mm256_set1_epi8(-32), bytes));
        const unsigned leads = unsigned(_mm256_movemask_epi8(lead));
        const unsigned continuations =
            unsigned(_mm256_movemask_epi8(_mm256_cmpgt_epi8(_mm256_set1_epi8(-64), bytes)));
        const unsigned nextContinuations =
            unsigned(_mm256_movemask_epi8(_mm256_cmpgt_epi8(_mm256_set1_epi8(-64), nextBytes)));
        const unsigned beyondAscii = unsigned(_mm256_movemask_epi8(bytes)); // the top bits
        // A continuation after each lead and nowhere else, the block's first byte and
        // the next block's included; every byte beyond ASCII one of the two.
        if (((nextContinuations ^ leads) | (beyondAscii ^ (leads | continuations)) |
             ((continuations & 1) ^ leadBefore)) != 0)
            break;
        // A lead's unit: its five bits and the six of the byte after it.
        const __m256i pairLower = _mm256_or_si256(
            _mm256_and_si256(_mm256_slli_epi16(bytes, 6), _mm256_set1_epi8(char(0xC0))),
            _mm256_and_si256(nextBytes, _mm256_set1_epi8(0x3F)));
        const __m256i lower = _mm256_blendv_epi8(bytes, pairLower, lead);
        const __m256i upper = _mm256_and_si256(
            lead, _mm256_and_si256(_mm256_srli_epi16(bytes, 2), _mm256_set1_epi8(0x07)));
        const unsigned kept = ~continuations;
        const auto movesOf = [](unsigned lowerEight, unsigned upperEight) {
            return _mm_set_epi64x(qint64(ByteMoves.upper[upperEight]),
                                  qint64(ByteMoves.lower[lowerEight]));
        };
        const __m256i moves = _mm256_set_m128i(movesOf(kept >> 16 & 0xFF, kept >> 24),
                                               movesOf(kept & 0xFF, kept >> 8 & 0xFF));
        const __m256i keptLower = _mm256_shuffle_epi8(lower, moves);
        const __m256i keptUpper = _mm256_shuffle_epi8(upper, moves);
        const __m256i firstEights = _mm256_unpacklo_epi8(keptLower, keptUpper);  // 1st and 3rd
        const __m256i secondEights = _mm256_unpackhi_epi8(keptLower, keptUpper); // 2nd and 4th
        // Each eight's place from the counts before it, all at once, and written in
        // order, so that each overwrites what the one before wrote past its own.
        const int first8 = __builtin_popcount(kept & 0xFF);
        const int first16 = __builtin_popcount(kept & 0xFFFF);
        const int first24 = __builtin_popcount(kept & 0xFFFFFF);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(firstEights));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + first8),
                         _mm256_castsi256_si128(secondEights));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + first16),
                         _mm256_extracti128_si256(firstEights, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + first24),
                         _mm256_extracti128_si256(secondEights, 1));
        out += __builtin_popcount(kept);
        leadBefore = leads >> 31;
    }
    *written = out - first;
    return done + qsizetype(leadBefore);
}
#endif

// The units of bytes that are valid UTF-8, written from `first` on, and how many; -1 for
// bytes that are not, in the same pass: a note's text is decoded at every start, and
// a decoder that replaced what is invalid would need a second look to tell. Valid
// means what Qt counts as valid: no overlong forms, no surrogates, nothing beyond
// U+10FFFF. There must be room for as many units as there are bytes, and 8 more.
qsizetype decodeValidUtf8(const quint8* at, const quint8* const end, char16_t* const first) {
    char16_t* out = first;
    while (at < end) {
        const quint8 lead = *at;
        const qsizetype left = end - at;
#if defined(PINWELL_X86_VECTOR_PATHS)
        if (left >= 17 && lead < 0xE0 && processorHasSsse3()) {
            qsizetype written = 0;
            qsizetype taken = 0;
            if (left >= 33 && processorHasAvx2())
                taken = decodeShortCharactersAvx2(at, left, out, &written);
            if (taken == 0)
                taken = decodeShortCharacters(at, left, out, &written);
            if (taken != 0) {
                at += taken;
                out += written;
                continue;
            }
        }
#endif
        if (lead < 0x80) {
            *out++ = lead;
            ++at;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            if (left < 2 || !isContinuation(at[1]))
                return -1;
            *out++ = char16_t((lead & 0x1F) << 6 | (at[1] & 0x3F));
            at += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            if (left < 3 || !isContinuation(at[1]) || !isContinuation(at[2]) ||
                (lead == 0xE0 && at[1] < 0xA0) || (lead == 0xED && at[1] >= 0xA0))
                return -1;
            *out++ = char16_t((lead & 0x0F) << 12 | (at[1] & 0x3F) << 6 | (at[2] & 0x3F));
            at += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            if (left < 4 || !isContinuation(at[1]) || !isContinuation(at[2]) ||
                !isContinuation(at[3]) || (lead == 0xF0 && at[1] < 0x90) ||
                (lead == 0xF4 && at[1] >= 0x90))
                return -1;
            const char32_t code = char32_t(lead & 0x07) << 18 | char32_t(at[1] & 0x3F) << 12 |
                                  char32_t(at[2] & 0x3F) << 6 | char32_t(at[3] & 0x3F);
            *out++ = QChar::highSurrogate(code);
            *out++ = QChar::lowSurrogate(code);
            at += 4;
        } else {
            return -1;
        }
    }
    return out - first;
}

// The text of bytes that are valid UTF-8, and nothing for bytes that are not; a byte
// order mark at the start is dropped, as QString::fromUtf8 drops it.
std::optional<QString> validUtf8Text(QByteArrayView bytes) {
    const auto* at = reinterpret_cast<const quint8*>(bytes.data());
    const auto* const end = at + bytes.size();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        at += 3;
    if (at == end)
        return QString::fromUtf8(bytes); // empty, or the mark alone: as Qt has it
    // Most of a text beyond ASCII takes two or three bytes a character. A note's text
    // is decoded on the stack first and copied once into a text of its size: cheaper
    // than a text of room for its bytes whose room left over is given back.
    constexpr qsizetype StackUnits = 4096;
    if (end - at <= StackUnits) {
        char16_t units[StackUnits + 8];
        const qsizetype written = decodeValidUtf8(at, end, units);
        if (written < 0)
            return std::nullopt;
        return QString(reinterpret_cast<const QChar*>(units), written);
    }
    QString text(end - at + 8, Qt::Uninitialized);
    const qsizetype written = decodeValidUtf8(at, end, reinterpret_cast<char16_t*>(text.data()));
    if (written < 0)
        return std::nullopt;
    text.truncate(written);
    text.squeeze();
    return text;
}

} // namespace

QString decodeFileText(QByteArrayView bytes) {
    // Names and numbers, most lines of a notes file, are ASCII, the same in every form.
    if (bytes.size() < 32 && isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (std::optional<QString> text = validUtf8Text(bytes))
        return *std::move(text);
    return decodeCp1251(bytes);
}

QString decodeCutFileText(QByteArrayView bytes) {
    if (std::optional<QString> text = validUtf8Text(bytes))
        return *std::move(text);
    // Back over continuation bytes to the lead byte of the last character; cut short,
    // it announces more bytes than follow it.
    for (qsizetype tail = 1; tail <= 3 && tail <= bytes.size(); ++tail) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - tail]);
        if (isContinuation(byte))
            continue;
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        if (byte >= 0xC2 && byte <= 0xF4 && tail < length) {
            if (std::optional<QString> text = validUtf8Text(bytes.chopped(tail)))
                return *std::move(text);
        }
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
