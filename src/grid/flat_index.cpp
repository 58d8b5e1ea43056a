#include "grid/flat_index.h"

#include <QHash>

#include <algorithm>

namespace brantolo::grid {

quint32 FlatIndex::hashOf(CellText text) {
    Utf16Text wide;
    const std::size_t h = qHash(wide(text), QHashSeed::globalSeed());
    return static_cast<quint32>(h ^ (h >> 32));
}

void FlatIndex::reserve(std::size_t entries) {
    if (entries * 2 <= slots_.size()) return;
    std::size_t size = std::max<std::size_t>(slots_.size(), 16);
    while (size < entries * 2) size *= 2;
    std::vector<Slot> previous(size, Slot{0, -1});
    previous.swap(slots_);
    count_ = 0;
    for (const Slot& slot : previous) {
        if (slot.number >= 0) insert(slot.hash, slot.number);
    }
}

void FlatIndex::clear() {
    std::vector<Slot>().swap(slots_);
    count_ = 0;
}

void FlatIndex::insert(quint32 hash, int number) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].number >= 0) i = (i + 1) & mask;
    slots_[i] = {hash, number};
    ++count_;
}

void FlatIndex::erase(std::size_t slot) {
    if (slot == npos) return;
    // Later entries of the run move back into the hole when their own place is not beyond it,
    // so that every look-up still finds its entry before an empty slot.
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = slot;
    for (std::size_t j = (hole + 1) & mask; slots_[j].number >= 0; j = (j + 1) & mask) {
        const std::size_t home = slots_[j].hash & mask;
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole].number = -1;
    --count_;
}

}  // namespace brantolo::grid
