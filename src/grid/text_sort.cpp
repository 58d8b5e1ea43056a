#include "grid/text_sort.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace brantolo::grid {
namespace {

// Below this many texts a group is sorted by comparison; above it the distribution passes,
// whose counting costs a fixed amount per pass, are cheaper.
constexpr std::size_t kComparisonSort = 96;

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

class Sorter {
public:
    explicit Sorter(const PackedTexts& packed) : packed_(packed) {}

    void sort(std::vector<quint32>& order) {
        items_.resize(order.size());
        buffer_.resize(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) items_[i].index = order[i];
        // An explicit stack, so that texts sharing a very long beginning cannot exhaust the call stack.
        std::vector<Group> pending{{0, items_.size(), 0}};
        while (!pending.empty()) {
            const Group group = pending.back();
            pending.pop_back();
            sortGroup(group, pending);
        }
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = items_[i].index;
    }

private:
    std::u16string_view text(quint32 index) const { return packed_.view(index); }

    void sortGroup(const Group& group, std::vector<Group>& pending) {
        Item* items = items_.data() + group.begin;
        if (group.size < 2) return;
        if (group.size < kComparisonSort) {
            const std::size_t depth = group.depth;
            std::stable_sort(items, items + group.size, [&](const Item& a, const Item& b) {
                return text(a.index).substr(depth) < text(b.index).substr(depth);
            });
            return;
        }
        for (std::size_t i = 0; i < group.size; ++i) {
            const std::u16string_view t = text(items[i].index);
            quint64 chunk = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                const std::size_t at = group.depth + k;
                chunk = (chunk << 16) | (at < t.size() ? quint64(t[at]) : 0U);
            }
            items[i].chunk = chunk;
            items[i].rest = static_cast<quint32>(std::min<std::size_t>(t.size() - group.depth, 5));
        }
        // Least significant digit first, each pass stable: the rest, then the chunk's eight bytes.
        // The passes go back and forth between the items and the buffer.
        Item* from = items;
        Item* to = buffer_.data() + group.begin;
        const auto pass = [&](auto digit) {
            if (distribute(from, to, group.size, digit)) std::swap(from, to);
        };
        pass([](const Item& item) { return item.rest; });
        for (int shift = 0; shift < 64; shift += 8)
            pass([shift](const Item& item) { return unsigned(item.chunk >> shift) & 0xFFU; });
        if (from != items) std::copy(from, from + group.size, items);

        // Texts that agree in the chunk and go on past it are sorted further, by what follows.
        for (std::size_t i = 0; i < group.size;) {
            std::size_t j = i + 1;
            while (j < group.size && items[j].chunk == items[i].chunk && items[j].rest == items[i].rest) ++j;
            if (j - i > 1 && items[i].rest == 5) pending.push_back({group.begin + i, j - i, group.depth + 4});
            i = j;
        }
    }

    // One stable counting pass from `in` to `out`; false (and nothing written) when every item
    // has the same digit, which is common: the high bytes of Latin text, or texts that share
    // their beginning.
    template <typename Digit>
    static bool distribute(const Item* in, Item* out, std::size_t n, Digit digit) {
        std::array<std::size_t, 256> counts{};
        for (std::size_t i = 0; i < n; ++i) ++counts[digit(in[i])];
        if (std::find(counts.begin(), counts.end(), n) != counts.end()) return false;
        std::size_t start = 0;
        for (std::size_t& count : counts) start += std::exchange(count, start);
        for (std::size_t i = 0; i < n; ++i) out[counts[digit(in[i])]++] = in[i];
        return true;
    }

    const PackedTexts& packed_;
    std::vector<Item> items_;
    std::vector<Item> buffer_;
};

}  // namespace

void StableTextSort(std::vector<quint32>& order, const PackedTexts& packed, bool descending) {
    // Descending and stable: reversed, sorted ascending, reversed again, equal texts come back
    // in their first order.
    if (descending) std::reverse(order.begin(), order.end());
    Sorter(packed).sort(order);
    if (descending) std::reverse(order.begin(), order.end());
}

}  // namespace brantolo::grid
