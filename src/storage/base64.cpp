#include "storage/base64.h"

#include "storage/processor_features.h"

#include <array>
#include <type_traits>

#if defined(PINWELL_X86_VECTOR_PATHS)
#include <immintrin.h>
#endif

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
constexpr int sixBits(quint8 bits) {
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
    bool whole = false;
    base64Decode(text, &whole);
    return whole;
}

namespace {

// For each byte, its six bits at each of the four places of a group, as one table
// look-up each: a character outside the alphabet counts as "/" there and also sets
// OutsideAlphabet, above the group's 24 bits.
constexpr quint32 OutsideAlphabet = 1u << 24;
struct PlacedBits {
    quint32 at[4][256];
};
constexpr PlacedBits Placed = [] {
    PlacedBits placed{};
    for (int c = 0; c < 256; ++c) {
        const quint8 bits = c < 128 ? SixBitsOf[std::size_t(c)] : NotInAlphabet;
        for (int place = 0; place < 4; ++place)
            placed.at[place][c] = quint32(sixBits(bits)) << (18 - 6 * place) |
                                  (bits == NotInAlphabet ? OutsideAlphabet : 0);
    }
    return placed;
}();

// The index of a character in those tables: any character beyond Latin-1 is outside
// the alphabet, as 0x80 is.
std::size_t placedIndex(char c) {
    return quint8(c);
}
std::size_t placedIndex(QChar c) {
    return c.unicode() < 0x100 ? c.unicode() : 0x80;
}

QChar asCharacter(char c) {
    return QChar(char16_t(quint8(c)));
}
QChar asCharacter(QChar c) {
    return c;
}

#if defined(PINWELL_X86_VECTOR_PATHS)
// The look-ups of both widths, sixteen bytes each (the wider reads each twice).
struct Base64BlockTables {
    // A bit for each range of low nibbles, and one for each high nibble: a character
    // is outside the alphabet where its two share a bit.
    alignas(16) qint8 lowBits[16] = {0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                     0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A};
    alignas(16) qint8 highBits[16] = {0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08,
                                      0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10};
    // What to add, by high nibble ("/" apart): "+" 19, digits 4, capitals -65, small
    // letters -71.
    alignas(16) qint8 shifts[16] = {0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0};
    // The three bytes of each four characters, high first; the last four places none.
    alignas(16) qint8 order[16] = {2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1};
};
constexpr Base64BlockTables BlockTables;

inline __m128i blockTable(const qint8 (&table)[16]) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(table));
}

// Sixteen characters at a time where the processor has SSSE3, which nearly every
// x86-64 in use has but the baseline does not promise: a look-up of each character's
// nibbles tells whether it is in the alphabet, another gives what to add to it for
// its six bits, and two multiply-adds pack four of them into three bytes. Stops
// before the first block holding anything outside the alphabet, which the plain
// loop then reads with its leniency; says how many characters it read.
__attribute__((target("ssse3"))) qsizetype decodeBlocksSsse3(const char* in, qsizetype size,
                                                             char* out) {
    const __m128i lowBits = blockTable(BlockTables.lowBits);
    const __m128i highBits = blockTable(BlockTables.highBits);
    const __m128i shifts = blockTable(BlockTables.shifts);
    const __m128i order = blockTable(BlockTables.order);
    const __m128i slash = _mm_set1_epi8(0x2F);
    const __m128i zero = _mm_setzero_si128();
    qsizetype done = 0;
    for (; done + 16 <= size; done += 16, out += 12) {
        __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
        // 0x2F keeps the nibble and a bit the look-ups ignore.
        const __m128i high = _mm_and_si128(_mm_srli_epi32(chars, 4), slash);
        const __m128i low = _mm_and_si128(chars, slash);
        const __m128i outside =
            _mm_and_si128(_mm_shuffle_epi8(lowBits, low), _mm_shuffle_epi8(highBits, high));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(outside, zero)) != 0xFFFF)
            break;
        const __m128i isSlash = _mm_cmpeq_epi8(chars, slash);
        chars = _mm_add_epi8(chars, _mm_shuffle_epi8(shifts, _mm_add_epi8(isSlash, high)));
        // Pairs of six bits into twelve, pairs of those into 24, then their three
        // bytes, high first, out of each four.
        const __m128i twelve = _mm_maddubs_epi16(chars, _mm_set1_epi32(0x01400140));
        const __m128i groups = _mm_madd_epi16(twelve, _mm_set1_epi32(0x00011000));
        const __m128i bytes = _mm_shuffle_epi8(groups, order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    }
    return done;
}

__attribute__((target("avx2"))) inline __m256i twice(__m128i half) {
    return _mm256_broadcastsi128_si256(half);
}

// The same 32 characters at a time where the processor has AVX2; each block writes
// 32 bytes for its 24.
__attribute__((target("avx2"))) qsizetype decodeBlocksAvx2(const char* in, qsizetype size,
                                                           char* out) {
    const __m256i lowBits = twice(blockTable(BlockTables.lowBits));
    const __m256i highBits = twice(blockTable(BlockTables.highBits));
    const __m256i shifts = twice(blockTable(BlockTables.shifts));
    const __m256i order = twice(blockTable(BlockTables.order));
    const __m256i slash = _mm256_set1_epi8(0x2F);
    qsizetype done = 0;
    for (; done + 32 <= size; done += 32, out += 24) {
        __m256i chars = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + done));
        const __m256i high = _mm256_and_si256(_mm256_srli_epi32(chars, 4), slash);
        const __m256i low = _mm256_and_si256(chars, slash);
        const __m256i outside = _mm256_and_si256(_mm256_shuffle_epi8(lowBits, low),
                                                 _mm256_shuffle_epi8(highBits, high));
        if (!_mm256_testz_si256(outside, outside))
            break;
        const __m256i isSlash = _mm256_cmpeq_epi8(chars, slash);
        chars = _mm256_add_epi8(chars, _mm256_shuffle_epi8(shifts, _mm256_add_epi8(isSlash, high)));
        const __m256i twelve = _mm256_maddubs_epi16(chars, _mm256_set1_epi32(0x01400140));
        const __m256i groups = _mm256_madd_epi16(twelve, _mm256_set1_epi32(0x00011000));
        // Twelve bytes in each half, then the two halves' together.
        const __m256i bytes = _mm256_permutevar8x32_epi32(
            _mm256_shuffle_epi8(groups, order), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bytes);
    }
    return done;
}

#endif

template <typename Char>
void decodeCharacters(const Char* in, qsizetype size, QByteArray& bytes, bool* whole) {
    // A last character alone holds no whole byte.
    const qsizetype length = size % 4 == 1 ? size - 1 : size;
    if (whole)
        *whole = size == 0;
    if (length == 0) {
        bytes.clear();
        return;
    }
    bytes.resize((length + 3) / 4 * 3);
    char* out = bytes.data();
    // Every group but the last is whole and holds no padding.
    const qsizetype lastGroup = (length - 1) / 4 * 4;
    quint32 seen = 0;
    qsizetype i = 0;
#if defined(PINWELL_X86_VECTOR_PATHS)
    // Each block writes more bytes than it holds (16 for 12, 32 for 24): it stops
    // where those over them would pass the room of the groups that follow.
    if constexpr (std::is_same_v<Char, char>) {
        if (processorHasAvx2() && lastGroup >= 44) {
            i = decodeBlocksAvx2(in, lastGroup - 12, out);
            out += i / 4 * 3;
        }
        if (processorHasSsse3() && lastGroup - i >= 20) {
            const qsizetype read = decodeBlocksSsse3(in + i, lastGroup - 4 - i, out);
            i += read;
            out += read / 4 * 3;
        }
    }
#endif
    for (; i < lastGroup; i += 4) {
        const quint32 group =
            Placed.at[0][placedIndex(in[i])] | Placed.at[1][placedIndex(in[i + 1])] |
            Placed.at[2][placedIndex(in[i + 2])] | Placed.at[3][placedIndex(in[i + 3])];
        seen |= group;
        out[0] = static_cast<char>(group >> 16);
        out[1] = static_cast<char>(group >> 8);
        out[2] = static_cast<char>(group);
        out += 3;
    }
    const qsizetype left = length - lastGroup;
    QChar last[4];
    for (qsizetype place = 0; place < left; ++place)
        last[place] = asCharacter(in[lastGroup + place]);
    const int a = sixBits(last[0]);
    const int b = sixBits(last[1]);
    const int c = left > 2 ? sixBits(last[2]) : 0;
    const int d = left > 3 ? sixBits(last[3]) : 0;
    *out++ = static_cast<char>(a * 4 + b / 16);
    if (left > 2 && last[2] != u'=') {
        *out++ = static_cast<char>((b % 16) * 16 + c / 4);
        if (left > 3 && last[3] != u'=')
            *out++ = static_cast<char>((c % 4) * 64 + d);
    }
    bytes.truncate(out - bytes.constData());
    if (whole)
        *whole = (seen & OutsideAlphabet) == 0 && size == length &&
                 wholeLastGroup(QStringView(last, left));
}

} // namespace

QByteArray base64Decode(const QString& text, bool* whole) {
    QByteArray bytes;
    decodeCharacters(text.constData(), text.size(), bytes, whole);
    return bytes;
}

void base64DecodeInto(QByteArrayView text, QByteArray& bytes, bool* whole) {
    decodeCharacters(text.data(), text.size(), bytes, whole);
}

} // namespace pinwell
