// FlatIndex: a flat open-addressing table of (hash, number) pairs that finds rows, or any other
// numbered things, by a text without holding the text. Linear probing, at most half full,
// entries moved back on removal. A look-up compares the stored hash first and asks the caller
// about a candidate only when the whole hash matches, so a text the table does not hold costs
// one cache line however many entries there are. A table that grows moves its entries into the
// larger one a few at a time, with each insertion, so that no single insertion pays for moving
// millions of entries at once; until they have all moved, look-ups ask both tables.
#pragma once

#include "grid/cell_text.h"

#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace brantolo::grid {

class FlatIndex final {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Seeded as QHash seeds, so that texts from outside cannot be chosen to collide. A text hashes
    // alike whether it is held in Latin-1 or in UTF-16.
    static quint32 hashOf(CellText text);

    std::size_t size() const { return count_; }
    // Room for `entries` without growing; grows by rehashing the stored hashes only.
    void reserve(std::size_t entries);
    void clear();

    // The slot of the entry with this hash for which is(number) holds, or npos.
    template <typename Is>
    std::size_t find(quint32 hash, const Is& is) const {
        if (slots_.empty()) return npos;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.number == kEmpty) break;
            if (slot.hash == hash && is(slot.number)) return i;
        }
        if (old_.empty()) return npos;
        // The old table stays as it was while its entries move; those before moved_ have gone.
        const std::size_t oldMask = old_.size() - 1;
        for (std::size_t i = hash & oldMask;; i = (i + 1) & oldMask) {
            const Slot& slot = old_[i];
            if (slot.number == kEmpty) return npos;
            if (i >= moved_ && slot.number >= 0 && slot.hash == hash && is(slot.number))
                return slots_.size() + i;
        }
    }
    int numberAt(std::size_t slot) const {
        return slot < slots_.size() ? slots_[slot].number : old_[slot - slots_.size()].number;
    }
    // Asks for the slot a hash starts at, ahead of its look-up (after reserve).
    void prefetch(quint32 hash) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    }

    // Adds an entry; room must have been reserved.
    void insert(quint32 hash, int number);
    void erase(std::size_t slot);  // npos: nothing

    // Every entry takes renumber(number); the numbers must stay distinct and none be dropped.
    template <typename Renumber>
    void renumber(const Renumber& renumbered) {
        for (Slot& slot : slots_) {
            if (slot.number >= 0) slot.number = renumbered(slot.number);
        }
        for (std::size_t i = moved_; i < old_.size(); ++i) {
            if (old_[i].number >= 0) old_[i].number = renumbered(old_[i].number);
        }
    }
    // Every entry takes renumber(number); an entry whose new number is negative leaves.
    template <typename Renumber>
    void rebuild(const Renumber& renumbered) {
        finishMoving();
        std::vector<Slot> previous(slots_.size(), Slot{0, kEmpty});
        previous.swap(slots_);
        count_ = 0;
        for (const Slot& slot : previous) {
            if (slot.number < 0) continue;
            const int number = renumbered(slot.number);
            if (number >= 0) place(slot.hash, number);
        }
    }

private:
    static constexpr qint32 kEmpty = -1;
    static constexpr qint32 kErased = -2;  // only in the old table: its runs must stay whole
    // Old slots moved with each insertion: the old table has gone before the new one is half full.
    static constexpr std::size_t kMovedPerInsert = 4;
    struct Slot {
        quint32 hash;
        qint32 number;  // < 0: none
    };
    void place(quint32 hash, int number);  // into slots_, counted
    void moveSome(std::size_t many);
    void finishMoving() { moveSome(old_.size()); }

    std::vector<Slot> slots_;  // empty, or a power of two in size
    std::vector<Slot> old_;    // the table before it grew, while its entries move; else empty
    std::size_t moved_ = 0;    // old slots before this one have moved
    std::size_t count_ = 0;    // entries in both tables
};

}  // namespace brantolo::grid
