// The notes file's bytes as an INI file: sections, keys, comments and other lines, edited so that
// every line an edit does not touch keeps its bytes. A file in UTF-16 with its byte order mark
// keeps that encoding: it is read as such and written back whole in it, each line nobody
// edited exactly as it was read, even where its UTF-16 is broken.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "storage/section_index.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace pinwell {

class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(const QByteArray& bytes);

    QByteArray bytes() const;

    // Every section header in file order, duplicates included.
    QStringList sectionNames() const;
    // The same, those only that begin with an ASCII prefix (case counts), each name
    // decoded only if it may.
    QStringList sectionNamesStartingWith(const QString& prefix) const;

    // Whether the first section of that name holds at least one key line; a header
    // with no keys, or with only comments, does not count.
    bool sectionHasKeys(const QString& section) const;

    // The value of the first such key in the first such section, trimmed and with one
    // pair of matching outer quotes removed; nothing when section or key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // The key lines of the first section of that name, in file order, the first of
    // each name only, as views of their names and values (trimmed), valid until the
    // document next changes: one look at a section for a reader that takes many of
    // its keys. Filled into `keys`, whose room is kept from one section to the next.
    struct KeyLine {
        QByteArrayView name;
        QByteArrayView value;
    };
    void keyLinesOf(const QString& section, std::vector<KeyLine>& keys) const;
    // Whether a key line of that name answers a search for `key`, and the text of its
    // value, by the same rules as value().
    static bool keyNamed(QByteArrayView name, const QString& key);
    // A name as the program gives its own keys and sections: ASCII, without spaces
    // around it. Such a name is answered by a name of its length alone, letter for
    // letter, case set aside: by one for which plainNameMatches() holds.
    static bool isPlainName(const QString& name);
    static bool plainNameMatches(QByteArrayView bytes, const QString& name);
    // The names of keys a reader takes together, made ready once: a reader of every
    // note asks for the same sixteen each time.
    class KeyNames {
    public:
        explicit KeyNames(std::span<const QString> names);
        std::span<const QString> names() const { return list; }

    private:
        friend class IniDocument;
        std::vector<QString> list;
        // Each name's bytes as spelled, zeros after, for a name of at most 16 plain
        // characters without "=": a line that begins so is told at one look. Other
        // names have length 0.
        struct Spelling {
            std::array<char, 16> bytes{};
            int length = 0;
            bool holdsEquals = false;
        };
        std::vector<Spelling> spellings;
    };
    // The values of the first key line of each of those plain names in the first
    // section of that name, unquoted (values[i] for keys[i], untouched where no line
    // answers), in one pass over the section's lines: false, and values unfinished,
    // when the section holds a key whose name is not ASCII, which only full case
    // folding matches.
    // `near`, where given, is where the section read before began: the one just below
    // it is looked at first, as sections are mostly read in file order. It is set to
    // where this one begins.
    bool plainKeyValuesOf(const QString& section, const KeyNames& keys,
                          std::span<std::optional<QByteArrayView>> values,
                          qsizetype* near = nullptr) const;
    static QString valueText(QByteArrayView value);
    // The bytes of that text: the value without one pair of matching outer quotes.
    static QByteArrayView unquotedValue(QByteArrayView value) {
        // Quotes are ASCII, and no byte of a character beyond ASCII is one, in UTF-8
        // or in the old code page: taking them off the bytes is taking them off the
        // text.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            return value.sliced(1, value.size() - 2);
        return value;
    }

    // Replaces the key's line in place, keeping the file's spelling of its name, or
    // adds the key after the section's last key line, or appends the section at the
    // end of the file. Throws ValueRefused for names or values holding CR, LF or NUL.
    void setValue(const QString& section, const QString& key, const QString& value);

    // Removes every section of that name: headers, key lines and lines without "=".
    // Comment lines and blank lines stay where they are.
    void eraseSection(const QString& section);

    // A name or value that would add lines to the file; `key` names the key, or the
    // section when its own name is at fault.
    struct ValueRefused {
        QString key;
    };

private:
    // Unread: the lines below a section's header that nothing has asked to change yet,
    // kept as one run of their bytes, line ends included (its `end` is empty). A file
    // of thousands of notes is opened for the few hundred that show, so a section's
    // lines are taken apart only when the section is edited; reading a value walks
    // the bytes and changes nothing.
    enum class Kind { Header, Key, Comment, Other, Unread };
    // A file of ten thousand sections holds twice as many of these: they are kept
    // small.
    struct Line {
        QByteArray text; // without its line end; names and values below point into it
        Kind kind = Kind::Other;
        // "\r\n", "\n", "\r", or empty for an unterminated last line.
        QByteArrayView end() const;
        void setEnd(QByteArrayView bytes);
        QByteArrayView nameBytes;  // header or key name as spelled in the file, trimmed
        QString foldedName;        // a key's name decoded and case-folded, for matching
        QByteArrayView valueBytes; // key value, trimmed
        // In a UTF-16 file, the line's bytes with its end as read; none for a line
        // made or changed here, which bytes() encodes anew. Replaced, never changed:
        // a copy of the document shares them.
        std::shared_ptr<const QByteArray> utf16Bytes;

        // A header the index finds for its name: the first of that name.
        bool firstOfItsName = false;

    private:
        quint8 ending = 0; // which of the ends, none first
    };

    // What a line holds, as views into its text.
    struct LineParts {
        Kind kind = Kind::Other;
        QByteArrayView name; // header or key name, trimmed
        QByteArrayView value;
    };
    static LineParts partsOf(QByteArrayView text);
    static Line parseLine(QByteArray text, QByteArrayView end);
    static QByteArray withEnd(const Line& line); // its text and its line end
    void readSection(qsizetype header);
    std::optional<QByteArrayView> keyValue(qsizetype header, const QString& foldedKey) const;
    static bool nameMatches(QByteArrayView nameBytes, const QString& foldedName);
    static bool sameName(QByteArrayView one, QByteArrayView other);
    void readUtf16Lines(QByteArrayView fileBytes);
    void endLineWithCrLf(Line& line);
    qsizetype offsetOf(qsizetype line) const;
    static Line keyLine(QByteArrayView name, const QString& value);
    static QString matchingForm(const QString& name);
    static QString foldedName(QByteArrayView bytes);
    static size_t foldedHash(QStringView folded);
    static size_t foldedHash(QByteArrayView nameBytes); // of foldedName(nameBytes)
    void reindex();
    qsizetype firstSection(const QString& foldedName) const;
    // The first header of a section as a caller names it; see plainKeyValuesOf for `near`.
    qsizetype sectionAskedFor(const QString& section, qsizetype* near = nullptr) const;
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(qsizetype header, const QString& foldedKey) const;

    enum class Utf16 { None, LittleEndian, BigEndian };
    Utf16 utf16 = Utf16::None; // lines below are then held in UTF-8
    QByteArray bom;            // a UTF-8 byte order mark, kept but not part of the first line
    QByteArray source;         // the bytes read, which the lines read from them point into
    std::vector<Line> lines;
    // The file's bytes, edited along with the lines, so that writing the file after
    // a change of one section costs no more than that section and one copy.
    QByteArray serialized;
    // For each section name, the line of its first header, found by the hash of the
    // folded name: a file of ten thousand sections keeps no folded copy of each name.
    SectionIndex firstHeaderOf;
};

} // namespace pinwell
