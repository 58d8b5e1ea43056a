// FlatIndex: a flat open-addressing table of (hash, number) pairs that finds rows, or any other
// numbered things, by a text without holding the text. Linear probing, at most three quarters
// full (a whole country's keys fill 4 M slots of 8 bytes two thirds), entries moved back on
// removal. A look-up compares the stored hash first and asks the caller about a candidate only
// when the whole hash matches, so a text the table does not hold costs a cache line or two
// however many entries there are. A table that grows moves its entries into the
// larger one a few at a time, with each insertion, so that no single insertion pays for moving
// millions of entries at once; until they have all moved, look-ups ask both tables.
#pragma once

#include "base/memory_hints.h"
#include "grid/cell_text.h"

#include <QtGlobal>

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace brantolo::grid {

// While one lives, every index table its thread asks for is refused as by a system out of
// memory (std::bad_alloc): for tests of what a refused allocation leaves behind.
class RefusedIndexMemory final {
public:
    RefusedIndexMemory();
    ~RefusedIndexMemory();
    Q_DISABLE_COPY_MOVE(RefusedIndexMemory)
};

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
            if (slot.tag == kEmpty) break;
            if (slot.hash == hash && is(slot.number())) return i;
        }
        if (old_.empty()) return npos;
        // The old table stays as it was while its entries move; those before moved_ have gone.
        const std::size_t oldMask = old_.size() - 1;
        for (std::size_t i = hash & oldMask;; i = (i + 1) & oldMask) {
            const Slot& slot = old_[i];
            if (slot.tag == kEmpty) return npos;
            if (i >= moved_ && slot.live() && slot.hash == hash && is(slot.number()))
                return slots_.size() + i;
        }
    }
    int numberAt(std::size_t slot) const {
        return slot < slots_.size() ? slots_[slot].number() : old_[slot - slots_.size()].number();
    }
    // Asks for the slot a hash starts at, ahead of its look-up (after reserve).
    void prefetch(quint32 hash) const {
        if (!slots_.empty()) memory::prefetch(&slots_[hash & (slots_.size() - 1)]);
    }

    // Adds an entry; room must have been reserved.
    void insert(quint32 hash, int number);

    struct Entry {
        quint32 hash;
        int number;
    };
    // A table with room for `room` entries (as reserve gives it) that holds these entries, whose
    // numbers must be distinct; made by up to `threads` threads, each filling its own stretches of
    // the table, in the order of the slots, so that the writes go to memory nearby.
    static FlatIndex of(const std::vector<Entry>& entries, std::size_t room, unsigned threads);
    void erase(std::size_t slot);  // npos: nothing

    // Every entry takes renumber(number); the numbers must stay distinct and none be dropped.
    template <typename Renumber>
    void renumber(const Renumber& renumbered) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].live()) slots_[i].setNumber(renumbered(slots_[i].number()));
        }
        for (std::size_t i = moved_; i < old_.size(); ++i) {
            if (old_[i].live()) old_[i].setNumber(renumbered(old_[i].number()));
        }
    }
    // Every entry takes renumber(number); an entry whose new number is negative leaves.
    // The entries that stay are set aside and placed again in the same table, whose memory the
    // program has already: a fresh table of millions of slots costs more to be handed over than
    // to fill.
    template <typename Renumber>
    void rebuild(const Renumber& renumbered) {
        finishMoving();
        std::vector<Slot> kept;
        kept.reserve(count_);
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i].live()) continue;
            const int number = renumbered(slots_[i].number());
            if (number < 0) continue;
            kept.push_back(slots_[i]);
            kept.back().setNumber(number);
        }
        slots_.zero();
        count_ = 0;
        for (const Slot& slot : kept) place(slot.hash, slot.number());
    }

    // A table of the same size with every entry as renumber(number), those whose new number is
    // negative left out, this one unchanged: made away from the thread that owns this one.
    template <typename Renumber>
    FlatIndex renumbered(const Renumber& renumber) const {
        FlatIndex copy;
        copy.slots_ = Table(slots_.size());
        const auto take = [&](const Slot& slot) {
            if (!slot.live()) return;
            const int number = renumber(slot.number());
            if (number >= 0) copy.place(slot.hash, number);
        };
        // Walked in slot order, the entries land in the same order: the copy is written front to back.
        for (std::size_t i = 0; i < slots_.size(); ++i) take(slots_[i]);
        for (std::size_t i = moved_; i < old_.size(); ++i) take(old_[i]);
        return copy;
    }

private:
    static constexpr qint32 kEmpty = 0;
    static constexpr qint32 kErased = -1;  // only in the old table: its runs must stay whole
    // Old slots moved with each insertion: the old table has gone before the new one is half full
    // (it grew at three eighths).
    static constexpr std::size_t kMovedPerInsert = 4;
    struct Slot {
        quint32 hash;
        qint32 tag;  // the number + 1; kEmpty or kErased: none
        bool live() const { return tag > 0; }
        int number() const { return tag - 1; }
        void setNumber(int number) { tag = number + 1; }
    };
    // Slots that start empty: all-zero memory from calloc, which for a large table the system
    // hands over page by page as the slots are first written, so that growing costs no pass
    // over the whole new table at once.
    class Table {
    public:
        Table() = default;
        explicit Table(std::size_t size);
        Table(Table&& other) noexcept { swap(other); }
        Table& operator=(Table&& other) noexcept {
            Table(std::move(other)).swap(*this);
            return *this;
        }
        ~Table();
        Q_DISABLE_COPY(Table)
        void swap(Table& other) noexcept {
            std::swap(data_, other.data_);
            std::swap(size_, other.size_);
        }
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        void zero() {
            if (data_) std::memset(static_cast<void*>(data_), 0, size_ * sizeof(Slot));
        }
        Slot& operator[](std::size_t i) { return data_[i]; }
        const Slot& operator[](std::size_t i) const { return data_[i]; }

    private:
        Slot* data_ = nullptr;
        std::size_t size_ = 0;
    };

    void place(quint32 hash, int number);  // into slots_, counted
    void moveSome(std::size_t many);
    void finishMoving() { moveSome(old_.size()); }

    Table slots_;            // empty, or a power of two in size
    Table old_;              // the table before it grew, while its entries move; else empty
    std::size_t moved_ = 0;  // old slots before this one have moved
    std::size_t count_ = 0;  // entries in both tables
};

}  // namespace brantolo::grid
