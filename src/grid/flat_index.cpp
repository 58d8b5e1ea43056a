#include "grid/flat_index.h"

#include "base/memory_hints.h"
#include "grid/parallel.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include <utility>

namespace brantolo::grid {

quint32 FlatIndex::hashOf(CellText text) {
    Utf16Widener wide;
    const std::size_t h = qHash(wide(text), QHashSeed::globalSeed());
    return static_cast<quint32>(h ^ (h >> 32));
}

namespace {
// From this size on a table is mapped from the system directly: the allocator would hand out a
// block it already holds once a large block has been freed, and clear it all at once.
constexpr std::size_t kMappedBytes = std::size_t{1} << 20;

thread_local int refusals = 0;  // RefusedIndexMemory scopes alive on this thread
}  // namespace

RefusedIndexMemory::RefusedIndexMemory() {
    ++refusals;
}

RefusedIndexMemory::~RefusedIndexMemory() {
    --refusals;
}

FlatIndex::Table::Table(std::size_t size) {
    if (size == 0) return;
    if (refusals > 0) throw std::bad_alloc();
    const std::size_t bytes = size * sizeof(Slot);
    void* memory = nullptr;
    if (bytes >= kMappedBytes) {
        memory = memory::mapZeroedPages(bytes);
        if (!memory) throw std::bad_alloc();
    } else {
        memory = std::calloc(size, sizeof(Slot));
        if (!memory) throw std::bad_alloc();
    }
    data_ = static_cast<Slot*>(memory);
    size_ = size;
}

FlatIndex::Table::~Table() {
    if (!data_) return;
    if (size_ * sizeof(Slot) >= kMappedBytes)
        memory::unmapPages(data_, size_ * sizeof(Slot));
    else
        std::free(data_);
}

void FlatIndex::reserve(std::size_t entries) {
    if (entries * 4 <= slots_.size() * 3) return;
    // A table that grows again before its last growth has moved everything finishes that first.
    finishMoving();
    std::size_t size = std::max<std::size_t>(slots_.size(), 16);
    while (size * 3 < entries * 4) size *= 2;
    old_ = std::exchange(slots_, Table(size));
    moved_ = 0;
    if (count_ == 0) old_ = Table();
}

void FlatIndex::clear() {
    slots_ = Table();
    old_ = Table();
    moved_ = 0;
    count_ = 0;
}

void FlatIndex::place(quint32 hash, int number) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].live()) i = (i + 1) & mask;
    slots_[i].hash = hash;
    slots_[i].setNumber(number);
    ++count_;
}

void FlatIndex::moveSome(std::size_t many) {
    if (old_.empty()) return;
    const std::size_t end = std::min(old_.size(), moved_ + many);
    for (; moved_ < end; ++moved_) {
        const Slot& slot = old_[moved_];
        if (!slot.live()) continue;
        --count_;  // counted again by place()
        place(slot.hash, slot.number());
    }
    if (moved_ == old_.size()) {
        old_ = Table();
        moved_ = 0;
    }
}

void FlatIndex::insert(quint32 hash, int number) {
    moveSome(kMovedPerInsert);
    place(hash, number);
}

FlatIndex FlatIndex::of(const std::vector<Entry>& entries, std::size_t room, unsigned threads) {
    FlatIndex index;
    index.reserve(std::max(room, entries.size()));
    if (entries.empty()) return index;
    threads = std::max(threads, 1U);
    const std::size_t size = index.slots_.size();
    const std::size_t mask = size - 1;
    // Stretches of the table, a power of two of them, each of at least 1 024 slots.
    std::size_t stretches = 1;
    while (stretches < std::size_t{threads} * 16 && size / (stretches * 2) >= 1024) stretches *= 2;
    const std::size_t stretchSize = size / stretches;
    const auto stretchOf = [&](const Entry& e) { return (e.hash & mask) / stretchSize; };

    // The entries by stretch: counted slice by slice, then each slice written where the counts say.
    std::vector<std::vector<std::size_t>> counts(threads, std::vector<std::size_t>(stretches + 1, 0));
    InParallel(threads, [&](unsigned t) {
        const Slice s = SliceOf(entries.size(), t, threads);
        for (std::size_t i = s.begin; i < s.end; ++i) ++counts[t][stretchOf(entries[i])];
    });
    std::vector<std::size_t> stretchStart(stretches + 1, 0);
    std::size_t start = 0;
    for (std::size_t r = 0; r < stretches; ++r) {
        stretchStart[r] = start;
        for (unsigned t = 0; t < threads; ++t) start += std::exchange(counts[t][r], start);
    }
    stretchStart[stretches] = start;
    std::vector<Entry> byStretch(entries.size());
    InParallel(threads, [&](unsigned t) {
        const Slice s = SliceOf(entries.size(), t, threads);
        for (std::size_t i = s.begin; i < s.end; ++i)
            byStretch[counts[t][stretchOf(entries[i])]++] = entries[i];
    });

    // Each thread fills whole stretches and writes no slot outside them: an entry whose run goes
    // past the end of its stretch is placed afterwards, by one thread. Linear probing finds an
    // entry whatever the order the entries went in.
    std::vector<std::vector<Entry>> overflow(threads);
    std::atomic<std::size_t> next{0};
    InParallel(threads, [&](unsigned t) {
        for (std::size_t r = next++; r < stretches; r = next++) {
            const std::size_t end = (r + 1) * stretchSize;
            for (std::size_t k = stretchStart[r]; k < stretchStart[r + 1]; ++k) {
                const Entry& e = byStretch[k];
                std::size_t i = e.hash & mask;
                while (i < end && index.slots_[i].live()) ++i;
                if (i == end) {
                    overflow[t].push_back(e);
                    continue;
                }
                index.slots_[i].hash = e.hash;
                index.slots_[i].setNumber(e.number);
            }
        }
    });
    for (const std::vector<Entry>& left : overflow)
        for (const Entry& e : left) index.place(e.hash, e.number);
    index.count_ = entries.size();
    return index;
}

void FlatIndex::erase(std::size_t slot) {
    if (slot == npos) return;
    if (slot >= slots_.size()) {
        // An entry of the old table that has not moved yet: a mark keeps the runs through it.
        old_[slot - slots_.size()].tag = kErased;
        --count_;
        return;
    }
    // Later entries of the run move back into the hole when their own place is not beyond it,
    // so that every look-up still finds its entry before an empty slot.
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = slot;
    for (std::size_t j = (hole + 1) & mask; slots_[j].live(); j = (j + 1) & mask) {
        const std::size_t home = slots_[j].hash & mask;
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole].tag = kEmpty;
    --count_;
}

}  // namespace brantolo::grid
