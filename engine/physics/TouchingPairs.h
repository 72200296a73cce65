#pragma once
// The collider pairs in touch, step by step: each pair (a 64-bit key, never 0) is
// stamped with the last step it touched in, so one look-up per pair and step tells
// whether its contact began or lasted, and one walk over the table at the end of
// the step finds the contacts that ended. Open addressing in a power-of-two table:
// no allocation once it has grown to the level's number of touching pairs, and the
// same touches give the same layout, so walking it is as repeatable as the
// simulation. Private to engine/physics.

#include <cstdint>
#include <vector>

namespace engine {

class TouchingPairs {
public:
    enum class Touch {
        Began,   // not in touch in the step before
        Lasted,  // in touch in the step before too
        Again,   // already touched in this step (a second manifold of the pair)
    };

    // Records that a pair touches in this step.
    Touch touch(uint64_t key, bool trigger) {
        if ((used + 1) * 2 > entries.size()) makeRoom();
        Entry& entry = entries[find(key)];
        if (entry.key != key) {
            entry = {key, step, trigger};
            ++used;
            ++touchedThisStep;
            return Touch::Began;
        }
        if (entry.lastStep == step) return Touch::Again;
        const bool fromLastStep = entry.lastStep + 1 == step;
        const bool lasted = fromLastStep || entry.lastStep == kAsleep;
        if (fromLastStep) --unseenFromLastStep;
        ++touchedThisStep;
        entry.lastStep = step;
        entry.trigger = trigger;
        return lasted ? Touch::Lasted : Touch::Began;
    }

    // Goes over the pairs that touched in the step before but were not seen in this
    // one, in table order: those for which asleep(key) holds were left alone; they
    // still touch, and are set aside until wake() brings them back. For the others
    // ended(key, trigger) is called. Then moves on to the next step.
    template <class Asleep, class Ended>
    void finishStep(Asleep asleep, Ended ended) {
        // Usually every pair of the step before was seen again: nothing to look for.
        for (size_t i = 0; unseenFromLastStep > 0 && i < entries.size(); ++i) {
            Entry& entry = entries[i];
            if (entry.key == 0 || entry.lastStep + 1 != step) continue;
            --unseenFromLastStep;
            if (asleep(entry.key)) {
                entry.lastStep = kAsleep;
                continue;
            }
            entry.lastStep = kNever;
            ended(entry.key, entry.trigger);
        }
        unseenFromLastStep = touchedThisStep;
        touchedThisStep = 0;
        ++step;
    }

    // Brings the pairs set aside asleep for which `woken(key)` holds back into this
    // step, as pairs that touched in the step before: seen again they last, unseen they
    // end (or are set aside again by finishStep).
    template <class Predicate>
    void wake(Predicate woken) {
        for (Entry& entry : entries) {
            if (entry.key != 0 && entry.lastStep == kAsleep && woken(entry.key)) {
                entry.lastStep = step - 1;
                ++unseenFromLastStep;
            }
        }
    }

    // Drops, without an end, every pair one of whose halves satisfies `gone` (a
    // collider went away or was switched off).
    template <class Predicate>
    void forgetIf(Predicate gone) {
        for (Entry& entry : entries) {
            if (entry.key == 0 || !gone(entry.key)) continue;
            if (entry.lastStep + 1 == step) --unseenFromLastStep;
            if (entry.lastStep == step) --touchedThisStep;
            entry.lastStep = kNever;
        }
    }

private:
    static constexpr uint64_t kNever = 0;  // steps count from 2, so never + 1 is no step
    static constexpr uint64_t kAsleep =
        UINT64_MAX;  // touching, set aside; asleep + 1 is no step either

    struct Entry {
        uint64_t key = 0;  // 0: empty
        uint64_t lastStep = kNever;
        bool trigger = false;
    };

    size_t find(uint64_t key) const {
        const size_t mask = entries.size() - 1;
        // Both halves of the key mixed into every bit (the finaliser of splitmix64):
        // collider slots are small numbers, and a weaker mix clusters them.
        uint64_t mixed = key;
        mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
        mixed ^= mixed >> 31;
        size_t slot = static_cast<size_t>(mixed) & mask;
        while (entries[slot].key != 0 && entries[slot].key != key) slot = (slot + 1) & mask;
        return slot;
    }

    // Pairs that no longer touch keep their slots until the table fills; then only
    // those of this step and the one before move to a table of the right size.
    void makeRoom() {
        size_t live = 0;
        auto kept = [this](const Entry& entry) {
            return entry.key != 0 && (entry.lastStep + 1 >= step || entry.lastStep == kAsleep);
        };
        for (const Entry& entry : entries) live += kept(entry);
        size_t size = entries.empty() ? 64 : entries.size();
        while ((live + 1) * 4 > size) size *= 2;
        spare.assign(size, Entry{});
        spare.swap(entries);
        used = 0;
        for (const Entry& entry : spare) {
            if (!kept(entry)) continue;
            entries[find(entry.key)] = entry;
            ++used;
        }
    }

    std::vector<Entry> entries;
    std::vector<Entry> spare;       // the table before the last rebuild, kept for its memory
    size_t used = 0;                // keyed entries, touching or not
    size_t unseenFromLastStep = 0;  // pairs of the step before not yet seen in this one
    size_t touchedThisStep = 0;
    uint64_t step = 2;
};

}  // namespace engine
