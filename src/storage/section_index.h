#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace pinwell {

// The line of each section name's first header, found by the hash of the name: the
// (hash, line) pairs in order of hash, in one block. A node for each name would cost
// an allocation per section at every read, and as many frees after.
class SectionIndex {
public:
    struct Entry {
        size_t hash;
        qsizetype line;
    };

    void clear() { entries.clear(); }
    void reserve(qsizetype count) { entries.reserve(std::size_t(count)); }

    // Many at once: added in any order, then put in order by sort().
    void append(size_t hash, qsizetype line) { entries.push_back({hash, line}); }
    // Entries of one hash in the order of their lines, as they were appended.
    void sort() {
        std::sort(entries.begin(), entries.end(), [](const Entry& one, const Entry& other) {
            return one.hash != other.hash ? one.hash < other.hash : one.line < other.line;
        });
    }

    // Of entries of one hash, drops each that same(line, line) finds the same as one
    // before it: of the headers of one name, the first in the file stays.
    template <typename Same> void dropRepeats(Same same) {
        std::size_t kept = 0;
        std::size_t runStart = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry entry = entries[i];
            if (kept == 0 || entries[kept - 1].hash != entry.hash)
                runStart = kept;
            const bool repeated = std::any_of(
                entries.begin() + qsizetype(runStart), entries.begin() + qsizetype(kept),
                [&](const Entry& before) { return same(before.line, entry.line); });
            if (!repeated)
                entries[kept++] = entry;
        }
        entries.resize(kept);
    }

    // One more, in its place.
    void insert(size_t hash, qsizetype line) {
        entries.insert(std::upper_bound(entries.begin(), entries.end(), Entry{hash, 0}, byHash),
                       {hash, line});
    }
    void remove(size_t hash, qsizetype line) {
        const std::span<const Entry> same = withHash(hash);
        const auto found = std::find_if(same.begin(), same.end(),
                                        [&](const Entry& entry) { return entry.line == line; });
        if (found != same.end())
            entries.erase(entries.begin() + (&*found - entries.data()));
    }

    std::span<const Entry> all() const { return entries; }
    qsizetype size() const { return qsizetype(entries.size()); }
    std::span<const Entry> withHash(size_t hash) const {
        const auto [from, to] =
            std::equal_range(entries.begin(), entries.end(), Entry{hash, 0}, byHash);
        return {from, to};
    }
    // Each line becomes move(line), as lines are added or taken out above it: the
    // order by hash stays.
    template <typename Move> void moveLines(Move move) {
        for (Entry& entry : entries)
            entry.line = move(entry.line);
    }

private:
    static constexpr auto byHash = [](const Entry& one, const Entry& other) {
        return one.hash < other.hash;
    };

    std::vector<Entry> entries;
};

} // namespace pinwell
