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

inline constexpr std::uint16_t kBinary = 0;
inline constexpr std::uint16_t kText = 1;

inline constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
inline constexpr std::uint32_t kFixedInfoStructVersion = 0x00010000;
inline constexpr std::uint32_t kFileFlagsMask = 0x3F;
inline constexpr std::uint32_t kOsWindows32 = 0x4;
inline constexpr std::uint32_t kFileTypeApp = 0x1;

// A short UTF-16 text made at compile time (a version string, a table key).
struct SmallText {
    std::array<char16_t, 32> units{};
    std::size_t length = 0;

    constexpr void Append(char16_t unit) { units[length++] = unit; }
    constexpr void AppendDecimal(std::uint16_t number) {
        char16_t digits[5]{};
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char16_t>(u'0' + number % 10);
            number /= 10;
        } while (number != 0);
        while (count > 0)
            Append(digits[--count]);
    }
    constexpr void AppendHex4(std::uint16_t number) {
        constexpr std::u16string_view kDigits = u"0123456789ABCDEF";
        for (int shift = 12; shift >= 0; shift -= 4)
            Append(kDigits[(number >> shift) & 0xF]);
    }
    constexpr std::u16string_view View() const { return {units.data(), length}; }
};

// "a.b.c.d", as the string table states a version.
constexpr SmallText DottedVersion(std::uint16_t a, std::uint16_t b, std::uint16_t c,
                                  std::uint16_t d) {
    SmallText text;
    text.AppendDecimal(a);
    text.Append(u'.');
    text.AppendDecimal(b);
    text.Append(u'.');
    text.AppendDecimal(c);
    text.Append(u'.');
    text.AppendDecimal(d);
    return text;
}

// The string table's key: language and code page, four upper-case hex digits each.
constexpr SmallText TranslationKey(std::uint16_t language, std::uint16_t codePage) {
    SmallText text;
    text.AppendHex4(language);
    text.AppendHex4(codePage);
    return text;
}

template <std::size_t Capacity> class Writer {
public:
    struct Node {
        std::size_t start = 0;
        std::size_t valueStart = 0;
        std::uint16_t type = kBinary;
    };

    // Starts a node on the next 4-byte boundary; its value follows at once.
    constexpr Node Open(std::u16string_view key, std::uint16_t type) {
        Align();
        Node node{size_, 0, type};
        Word(0); // wLength, patched by Close
        Word(0); // wValueLength, patched by EndValue
        Word(type);
        Text(key);
        Align();
        node.valueStart = size_;
        return node;
    }

    // Records the value's length: in bytes for binary nodes, in UTF-16 units for text.
    constexpr void EndValue(const Node& node) {
        std::size_t length = size_ - node.valueStart;
        if (node.type == kText)
            length /= 2;
        Patch(node.start + 2, static_cast<std::uint16_t>(length));
    }

    // The node's length runs to the end of its last child, without trailing padding.
    constexpr void Close(const Node& node) {
        Patch(node.start, static_cast<std::uint16_t>(size_ - node.start));
    }

    // A string-table entry: a text node whose value is the zero-terminated text.
    constexpr void String(std::u16string_view key, std::u16string_view value) {
        const Node node = Open(key, kText);
        Text(value);
        EndValue(node);
        Close(node);
    }

    constexpr void Word(std::uint16_t value) {
        bytes_[size_++] = static_cast<unsigned char>(value & 0xFF);
        bytes_[size_++] = static_cast<unsigned char>(value >> 8);
    }
    constexpr void Dword(std::uint32_t value) {
        Word(static_cast<std::uint16_t>(value & 0xFFFF));
        Word(static_cast<std::uint16_t>(value >> 16));
    }
    // UTF-16LE with its terminating zero.
    constexpr void Text(std::u16string_view text) {
        for (char16_t unit : text)
            Word(unit);
        Word(0);
    }
    constexpr void Align() {
        while (size_ % 4 != 0)
            bytes_[size_++] = 0;
    }

    constexpr std::size_t Size() const { return size_; }
    constexpr const std::array<unsigned char, Capacity>& Bytes() const { return bytes_; }

    // The written bytes in an array of exactly their size.
    template <std::size_t N> constexpr std::array<unsigned char, N> Trimmed() const {
        std::array<unsigned char, N> out{};
        for (std::size_t i = 0; i < N; ++i)
            out[i] = bytes_[i];
        return out;
    }

private:
    constexpr void Patch(std::size_t at, std::uint16_t value) {
        bytes_[at] = static_cast<unsigned char>(value & 0xFF);
        bytes_[at + 1] = static_cast<unsigned char>(value >> 8);
    }

    std::array<unsigned char, Capacity> bytes_{};
    std::size_t size_ = 0;
};

} // namespace pinwell::versioninfo
