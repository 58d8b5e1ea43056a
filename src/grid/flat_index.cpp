#include "grid/flat_index.h"

#include "base/memory_hints.h"

#include <QHash>

#include <algorithm>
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
    if (entries * 2 <= slots_.size()) return;
    // A table that grows again before its last growth has moved everything finishes that first.
    finishMoving();
    std::size_t size = std::max<std::size_t>(slots_.size(), 16);
    while (size < entries * 2) size *= 2;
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
