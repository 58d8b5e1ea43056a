#include "grid/text_sort.h"

#include "grid/parallel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <string_view>
#include <utility>

namespace brantolo::grid {
namespace {

// Below this many texts a group is sorted by comparison; above it the distribution passes,
// whose counting costs a fixed amount per pass, are cheaper.
constexpr std::size_t kComparisonSort = 96;

// A group at least this big has its passes split between threads; below it the threads' start
// costs more than they save.
constexpr std::size_t kParallelGroup = std::size_t{1} << 16;

struct Item {
    quint64 chunk;  // four code units from the group's depth on, the first in the high bits
    quint32 index;
    quint32 rest;  // code units left from the depth on, at most 5 (5: more follow the chunk)
};

struct Group {
    std::size_t begin;
    std::size_t size;
    std::size_t depth;  // code units that every text of the group shares
};

using Counts = std::array<std::size_t, 256>;

// Sets the chunk and the rest of the items for the depth.
void chunkItems(const PackedTexts& packed, Item* items, std::size_t n, std::size_t depth) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::u16string_view t = packed.view(items[i].index);
        quint64 chunk = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t at = depth + k;
            chunk = (chunk << 16) | (at < t.size() ? quint64(t[at]) : 0U);
        }
        items[i].chunk = chunk;
        items[i].rest = static_cast<quint32>(std::min<std::size_t>(t.size() - depth, 5));
    }
}

// Calls take(group) for each run of the group's items (ordered by chunk and rest) that agree in
// the chunk and go on past it: they are sorted further, by what follows.
template <typename Take>
void takeSubgroups(const Item* items, const Group& group, const Take& take) {
    for (std::size_t i = 0; i < group.size;) {
        std::size_t j = i + 1;
        while (j < group.size && items[j].chunk == items[i].chunk && items[j].rest == items[i].rest) ++j;
        if (j - i > 1 && items[i].rest == 5) take(Group{group.begin + i, j - i, group.depth + 4});
        i = j;
    }
}

// The passes of a group, least significant digit first, each pass stable: the rest, then the
// chunk's eight bytes. They go back and forth between the items and the buffer; the items end
// in `items`. distribute(from, to, digit) makes one pass and says whether it wrote anything.
template <typename Distribute, typename CopyBack>
void passes(Item* items, Item* buffer, const Distribute& distribute, const CopyBack& copyBack) {
    Item* from = items;
    Item* to = buffer;
    const auto pass = [&](auto digit) {
        if (distribute(from, to, digit)) std::swap(from, to);
    };
    pass([](const Item& item) { return item.rest; });
    for (int shift = 0; shift < 64; shift += 8)
        pass([shift](const Item& item) { return unsigned(item.chunk >> shift) & 0xFFU; });
    if (from != items) copyBack(from, items);
}

// Whether every item falls on one digit, which is common (the high bytes of Latin text, or
// texts that share their beginning): the pass is then left out.
bool oneDigit(const Counts& counts, std::size_t n) {
    return std::find(counts.begin(), counts.end(), n) != counts.end();
}

class Sorter {
public:
    // Sorts within the items and the buffer (of the same length) by the texts of `packed`.
    Sorter(const PackedTexts& packed, Item* items, Item* buffer)
        : packed_(packed), items_(items), buffer_(buffer) {}

    // Sorts the group and every group within it, on this thread.
    void sort(const Group& group) {
        // An explicit stack, so that texts sharing a very long beginning cannot exhaust the call stack.
        std::vector<Group> pending{group};
        while (!pending.empty()) {
            const Group next = pending.back();
            pending.pop_back();
            sortGroup(next, pending);
        }
    }

private:
    std::u16string_view text(quint32 index) const { return packed_.view(index); }

    void sortGroup(const Group& group, std::vector<Group>& pending) {
        Item* items = items_ + group.begin;
        if (group.size < 2) return;
        if (group.size < kComparisonSort) {
            const std::size_t depth = group.depth;
            std::stable_sort(items, items + group.size, [&](const Item& a, const Item& b) {
                return text(a.index).substr(depth) < text(b.index).substr(depth);
            });
            return;
        }
        chunkItems(packed_, items, group.size, group.depth);
        const std::size_t n = group.size;
        passes(
            items, buffer_ + group.begin,
            [n](const Item* in, Item* out, auto digit) { return distribute(in, out, n, digit); },
            [n](const Item* from, Item* to) { std::copy(from, from + n, to); });
        takeSubgroups(items, group, [&pending](const Group& sub) { pending.push_back(sub); });
    }

    // One stable counting pass from `in` to `out`; false (and nothing written) when every item
    // has the same digit.
    template <typename Digit>
    static bool distribute(const Item* in, Item* out, std::size_t n, Digit digit) {
        Counts counts{};
        for (std::size_t i = 0; i < n; ++i) ++counts[digit(in[i])];
        if (oneDigit(counts, n)) return false;
        std::size_t start = 0;
        for (std::size_t& count : counts) start += std::exchange(count, start);
        for (std::size_t i = 0; i < n; ++i) out[counts[digit(in[i])]++] = in[i];
        return true;
    }

    const PackedTexts& packed_;
    Item* items_;
    Item* buffer_;
};

// The same sort with the work shared between threads: a big group's passes are split into one
// slice of the items per thread (each counts its slice, then each writes its slice where the
// counts of all say, which keeps every pass stable), and the groups too small for that are
// shared out whole, the biggest first.
class ParallelSorter {
public:
    ParallelSorter(const PackedTexts& packed, std::size_t n, unsigned threads)
        : packed_(packed), n_(n), threads_(threads), items_(new Item[n]), buffer_(new Item[n]) {}

    void sort(std::vector<quint32>& order) {
        InParallel(threads_, [&](unsigned t) {
            const Slice s = SliceOf(n_, t, threads_);
            for (std::size_t i = s.begin; i < s.end; ++i) items_[i].index = order[i];
        });
        // Groups this big would leave the other threads waiting if one thread took them whole.
        const std::size_t big = std::max(kParallelGroup, n_ / (2 * std::size_t{threads_}));
        std::vector<Group> bigGroups{{0, n_, 0}};
        std::vector<Group> small;
        while (!bigGroups.empty()) {
            const Group group = bigGroups.back();
            bigGroups.pop_back();
            sortGroup(group, [&](const Group& sub) { (sub.size >= big ? bigGroups : small).push_back(sub); });
        }
        std::sort(small.begin(), small.end(), [](const Group& a, const Group& b) { return a.size > b.size; });
        std::atomic<std::size_t> next{0};
        InParallel(threads_, [&](unsigned) {
            Sorter sorter(packed_, items_.get(), buffer_.get());
            for (std::size_t k = next++; k < small.size(); k = next++) sorter.sort(small[k]);
        });
        InParallel(threads_, [&](unsigned t) {
            const Slice s = SliceOf(n_, t, threads_);
            for (std::size_t i = s.begin; i < s.end; ++i) order[i] = items_[i].index;
        });
    }

private:
    template <typename Take>
    void sortGroup(const Group& group, const Take& take) {
        Item* items = items_.get() + group.begin;
        const std::size_t n = group.size;
        InParallel(threads_, [&](unsigned t) {
            const Slice s = SliceOf(n, t, threads_);
            chunkItems(packed_, items + s.begin, s.end - s.begin, group.depth);
        });
        passes(
            items, buffer_.get() + group.begin,
            [&](const Item* in, Item* out, auto digit) { return distribute(in, out, n, digit); },
            [&](const Item* from, Item* to) {
                InParallel(threads_, [&](unsigned t) {
                    const Slice s = SliceOf(n, t, threads_);
                    std::copy(from + s.begin, from + s.end, to + s.begin);
                });
            });
        takeSubgroups(items, group, take);
    }

    template <typename Digit>
    bool distribute(const Item* in, Item* out, std::size_t n, Digit digit) const {
        std::vector<Counts> counts(threads_);
        InParallel(threads_, [&](unsigned t) {
            const Slice s = SliceOf(n, t, threads_);
            Counts& mine = counts[t];
            mine.fill(0);
            for (std::size_t i = s.begin; i < s.end; ++i) ++mine[digit(in[i])];
        });
        Counts total{};
        for (const Counts& mine : counts)
            for (std::size_t d = 0; d < total.size(); ++d) total[d] += mine[d];
        if (oneDigit(total, n)) return false;
        // Digit by digit, and within a digit slice by slice: where each slice writes its items.
        std::size_t start = 0;
        for (std::size_t d = 0; d < total.size(); ++d)
            for (Counts& mine : counts) start += std::exchange(mine[d], start);
        InParallel(threads_, [&](unsigned t) {
            const Slice s = SliceOf(n, t, threads_);
            Counts& mine = counts[t];
            for (std::size_t i = s.begin; i < s.end; ++i) out[mine[digit(in[i])]++] = in[i];
        });
        return true;
    }

    const PackedTexts& packed_;
    std::size_t n_;
    unsigned threads_;
    std::unique_ptr<Item[]> items_;  // left unset until written: millions of them
    std::unique_ptr<Item[]> buffer_;
};

}  // namespace

void StableTextSort(std::vector<quint32>& order, const PackedTexts& packed, bool descending,
                    unsigned threads) {
    // Descending and stable: reversed, sorted ascending, reversed again, equal texts come back
    // in their first order.
    if (descending) std::reverse(order.begin(), order.end());
    if (threads > 1 && order.size() >= kParallelGroup) {
        ParallelSorter(packed, order.size(), threads).sort(order);
    } else {
        std::vector<Item> items(order.size());
        std::vector<Item> buffer(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) items[i].index = order[i];
        Sorter(packed, items.data(), buffer.data()).sort({0, items.size(), 0});
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = items[i].index;
    }
    if (descending) std::reverse(order.begin(), order.end());
}

}  // namespace brantolo::grid
