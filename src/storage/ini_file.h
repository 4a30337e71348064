// The notes file's operations by section and key, with the text forms of their values.
// IniFile opens the file for each single operation, so a change made by hand between
// two operations is seen; IniSnapshot reads it once for a run of reads; IniEdit makes
// several changes as one atomic replacement of the file, or edits a document kept in
// memory.
#pragma once

#include "storage/file_replacement.h"
#include "storage/ini_document.h"
#include "storage/note_record.h"
#include "storage/value_forms.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <span>

namespace pinwell {

// One reading of the file. A missing or unreadable file holds no sections.
class IniSnapshot {
public:
    explicit IniSnapshot(const QString& path, const QLocale& locale = textFormLocale());
    // Reads a document already in memory instead of the file: one held elsewhere,
    // which must neither change nor end while the snapshot is in use (a notes file's
    // document is large, and copying it for each reading would cost as much as the
    // reading), or one handed over.
    explicit IniSnapshot(const IniDocument& document, const QLocale& locale = textFormLocale());
    explicit IniSnapshot(IniDocument&& document, const QLocale& locale = textFormLocale());
    IniSnapshot(const IniSnapshot&) = delete;
    IniSnapshot& operator=(const IniSnapshot&) = delete;

    QStringList readSections() const;
    QStringList readSectionsStartingWith(const QString& prefix) const; // as text, case and all
    bool sectionExists(const QString& section) const;
    qint32 readInteger(const QString& section, const QString& key, qint32 fallback) const;
    bool readBool(const QString& section, const QString& key, bool fallback) const;
    DateTimeValue readDate(const QString& section, const QString& key,
                           DateTimeValue fallback) const;
    DateTimeValue readTime(const QString& section, const QString& key,
                           DateTimeValue fallback) const;
    // The whole value, however long; an absent key gives the fallback, an empty value
    // gives the empty string.
    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    // The same value as the file's bytes, before they are decoded (trimmed, one pair
    // of outer quotes taken off), for a reader that decodes them itself; nothing for
    // an absent key. Valid while the snapshot lives.
    std::optional<QByteArrayView> readValueBytes(const QString& section, const QString& key) const;
    // The same for many keys of one section, in one pass over its lines: values[i]
    // for keys[i]. A reader that takes all of a note's keys asks for them so.
    void readValuesBytes(const QString& section, const IniDocument::KeyNames& keys,
                         std::span<std::optional<QByteArrayView>> values) const;
    // What the read functions make of a value given as readValueBytes gives it.
    qint32 integerValue(std::optional<QByteArrayView> value, qint32 fallback) const;
    bool boolValue(std::optional<QByteArrayView> value, bool fallback) const;
    DateTimeValue dateValue(std::optional<QByteArrayView> value, DateTimeValue fallback) const;
    DateTimeValue timeValue(std::optional<QByteArrayView> value, DateTimeValue fallback) const;
    QString stringValue(std::optional<QByteArrayView> value, const QString& fallback) const;

private:
    IniDocument owned; // the document read or handed over; empty for one held elsewhere
    const IniDocument& document;
    QLocale locale;
    // The key lines of the section read last: a note's keys are read one after another.
    mutable std::optional<QString> keysSection;
    mutable std::vector<IniDocument::KeyLine> keys;
    mutable std::size_t nextKey = 0;
    // The last date and the last time read, as the file's bytes, and what each gave:
    // a notes file holds the same ones in note after note (the zero date and time in
    // every note whose reminder was never set).
    struct LastValue {
        QByteArray bytes;
        std::optional<DateTimeValue> value;
        bool held = false;
    };
    mutable LastValue lastDate;
    mutable LastValue lastTime;
    mutable qsizetype lastSectionHeader = -1; // where the section read last began
};

// Edits gathered on one reading of the file, written by Commit() as one replacement
// whose bytes are those the same edits would give one at a time. Any refused step
// throws WriteError and leaves the file as it was.
class IniEdit {
public:
    explicit IniEdit(const QString& path, const QLocale& locale = textFormLocale());
    // Edits a document kept in memory: each change lands in it at once, and Commit()
    // is not used. `path` only names the file in the messages of refused values.
    IniEdit(IniDocument& kept, const QString& path, const QLocale& locale = textFormLocale());
    IniEdit(const IniEdit&) = delete;
    IniEdit& operator=(const IniEdit&) = delete;

    void eraseSection(const QString& section);
    void writeInteger(const QString& section, const QString& key, qint32 value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeDate(const QString& section, const QString& key, DateTimeValue value);
    void writeTime(const QString& section, const QString& key, DateTimeValue value);
    // Refuses, naming the key, a value holding CR, LF or NUL: it would add lines.
    void writeString(const QString& section, const QString& key, const QString& value);

    // Ends the edit: nothing more may be changed through this object.
    void commit();

private:
    QString path;
    QLocale locale;
    IniDocument read;
    IniDocument* document = &read;
};

class IniFile {
public:
    explicit IniFile(const QString& path, const QLocale& locale = textFormLocale());

    QString fileName() const { return path; }

    QStringList readSections() const;
    bool sectionExists(const QString& section) const;
    void eraseSection(const QString& section);
    qint32 readInteger(const QString& section, const QString& key, qint32 fallback) const;
    void writeInteger(const QString& section, const QString& key, qint32 value);
    bool readBool(const QString& section, const QString& key, bool fallback) const;
    void writeBool(const QString& section, const QString& key, bool value);
    DateTimeValue readDate(const QString& section, const QString& key,
                           DateTimeValue fallback) const;
    void writeDate(const QString& section, const QString& key, DateTimeValue value);
    DateTimeValue readTime(const QString& section, const QString& key,
                           DateTimeValue fallback) const;
    void writeTime(const QString& section, const QString& key, DateTimeValue value);
    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    void writeString(const QString& section, const QString& key, const QString& value);

private:
    IniSnapshot snapshot() const { return IniSnapshot(path, locale); }
    IniEdit edit() const { return IniEdit(path, locale); }

    QString path;
    QLocale locale;
};

} // namespace pinwell
