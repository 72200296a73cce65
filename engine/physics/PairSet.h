#pragma once
// A set of collider pairs (a 64-bit key each, never 0) with a trigger flag, for the
// contacts of one step. Open addressing in a power-of-two table: no allocation once
// it has grown to the level's number of touching pairs, and the same insertions give
// the same layout, so walking it is as repeatable as the simulation. Private to
// engine/physics.

#include <cstdint>
#include <vector>

namespace engine {

class PairSet {
public:
    struct Entry {
        uint64_t key = 0;  // 0: empty
        bool trigger = false;
    };

    // Adds a pair; false when it was already there.
    bool insert(uint64_t key, bool trigger) {
        if ((count + 1) * 2 > entries.size()) grow();
        Entry& entry = entries[find(key)];
        if (entry.key == key) return false;
        entry = {key, trigger};
        ++count;
        return true;
    }

    bool contains(uint64_t key) const { return !entries.empty() && entries[find(key)].key == key; }

    void clear() {
        if (count == 0) return;
        for (Entry& entry : entries) entry = Entry{};
        count = 0;
    }

    // Every slot of the table, empty ones included (their key is 0).
    const std::vector<Entry>& slots() const { return entries; }

    void swap(PairSet& other) {
        entries.swap(other.entries);
        std::swap(count, other.count);
    }

    // Drops every pair one of whose halves satisfies `gone` (rare: a collider went away).
    template <class Predicate>
    void eraseIf(Predicate gone) {
        std::vector<Entry> kept;
        for (const Entry& entry : entries) {
            if (entry.key != 0 && !gone(entry.key)) kept.push_back(entry);
        }
        clear();
        for (const Entry& entry : kept) insert(entry.key, entry.trigger);
    }

private:
    size_t find(uint64_t key) const {
        const size_t mask = entries.size() - 1;
        size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (entries[slot].key != 0 && entries[slot].key != key) slot = (slot + 1) & mask;
        return slot;
    }

    void grow() {
        std::vector<Entry> old;
        old.swap(entries);
        entries.assign(old.empty() ? 64 : old.size() * 2, Entry{});
        count = 0;
        for (const Entry& entry : old) {
            if (entry.key != 0) insert(entry.key, entry.trigger);
        }
    }

    std::vector<Entry> entries;
    size_t count = 0;
};

}  // namespace engine
