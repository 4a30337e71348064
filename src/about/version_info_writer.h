// Builds a version-information block: nested nodes,
// each a header (wLength, wValueLength, wType), a zero-terminated UTF-16LE key, a
// value and its children, every value and child starting on a 4-byte boundary.
// Everything is constexpr so that the program's own block is made by the compiler
// from the version number; tests use the same writer at run time to craft odd blocks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pinwell::versioninfo {

inline constexpr std::uint16_t Binary = 0;
inline constexpr std::uint16_t Text = 1;

inline constexpr std::uint32_t FixedInfoSignature = 0xFEEF04BD;
inline constexpr std::uint32_t FixedInfoStructVersion = 0x00010000;
inline constexpr std::uint32_t FileFlagsMask = 0x3F;
inline constexpr std::uint32_t OsWindows32 = 0x4;
inline constexpr std::uint32_t FileTypeApp = 0x1;

// A short UTF-16 text made at compile time (a version string, a table key).
struct SmallText {
    std::array<char16_t, 32> units{};
    std::size_t length = 0;

    constexpr void append(char16_t unit) { units[length++] = unit; }
    constexpr void appendDecimal(std::uint16_t number) {
        char16_t digits[5]{};
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char16_t>(u'0' + number % 10);
            number /= 10;
        } while (number != 0);
        while (count > 0)
            append(digits[--count]);
    }
    constexpr void appendHex4(std::uint16_t number) {
        constexpr std::u16string_view Digits = u"0123456789ABCDEF";
        for (int shift = 12; shift >= 0; shift -= 4)
            append(Digits[(number >> shift) & 0xF]);
    }
    constexpr std::u16string_view view() const { return {units.data(), length}; }
};

// "a.b.c.d", as the string table states a version.
constexpr SmallText dottedVersion(std::uint16_t a, std::uint16_t b, std::uint16_t c,
                                  std::uint16_t d) {
    SmallText text;
    text.appendDecimal(a);
    text.append(u'.');
    text.appendDecimal(b);
    text.append(u'.');
    text.appendDecimal(c);
    text.append(u'.');
    text.appendDecimal(d);
    return text;
}

// The string table's key: language and code page, four upper-case hex digits each.
constexpr SmallText translationKey(std::uint16_t language, std::uint16_t codePage) {
    SmallText text;
    text.appendHex4(language);
    text.appendHex4(codePage);
    return text;
}

template <std::size_t Capacity> class Writer {
public:
    struct Node {
        std::size_t start = 0;
        std::size_t valueStart = 0;
        std::uint16_t type = Binary;
    };

    // Starts a node on the next 4-byte boundary; its value follows at once.
    constexpr Node open(std::u16string_view key, std::uint16_t type) {
        align();
        Node node{used, 0, type};
        word(0); // wLength, patched by Close
        word(0); // wValueLength, patched by endValue
        word(type);
        text(key);
        align();
        node.valueStart = used;
        return node;
    }

    // Records the value's length: in bytes for binary nodes, in UTF-16 units for text.
    constexpr void endValue(const Node& node) {
        std::size_t length = used - node.valueStart;
        if (node.type == Text)
            length /= 2;
        patch(node.start + 2, static_cast<std::uint16_t>(length));
    }

    // The node's length runs to the end of its last child, without trailing padding.
    constexpr void close(const Node& node) {
        patch(node.start, static_cast<std::uint16_t>(used - node.start));
    }

    // A string-table entry: a text node whose value is the zero-terminated text.
    constexpr void string(std::u16string_view key, std::u16string_view value) {
        const Node node = open(key, Text);
        text(value);
        endValue(node);
        close(node);
    }

    constexpr void word(std::uint16_t value) {
        buffer[used++] = static_cast<unsigned char>(value & 0xFF);
        buffer[used++] = static_cast<unsigned char>(value >> 8);
    }
    constexpr void dword(std::uint32_t value) {
        word(static_cast<std::uint16_t>(value & 0xFFFF));
        word(static_cast<std::uint16_t>(value >> 16));
    }
    // UTF-16LE with its terminating zero.
    constexpr void text(std::u16string_view text) {
        for (char16_t unit : text)
            word(unit);
        word(0);
    }
    constexpr void align() {
        while (used % 4 != 0)
            buffer[used++] = 0;
    }

    constexpr std::size_t size() const { return used; }
    constexpr const std::array<unsigned char, Capacity>& bytes() const { return buffer; }

    // The written bytes in an array of exactly their size.
    template <std::size_t N> constexpr std::array<unsigned char, N> trimmed() const {
        std::array<unsigned char, N> out{};
        for (std::size_t i = 0; i < N; ++i)
            out[i] = buffer[i];
        return out;
    }

private:
    constexpr void patch(std::size_t at, std::uint16_t value) {
        buffer[at] = static_cast<unsigned char>(value & 0xFF);
        buffer[at + 1] = static_cast<unsigned char>(value >> 8);
    }

    std::array<unsigned char, Capacity> buffer{};
    std::size_t used = 0;
};

} // namespace pinwell::versioninfo
