// FlatIndex on its own: entries found by hash and by the caller's check, also when many share a
// hash or their run wraps past the end of the table, and after removals in the middle of a run.
#include "grid/flat_index.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace brantolo::grid {
namespace {

// The numbers the index finds for each hash, asked entry by entry.
std::set<int> found(const FlatIndex& index, const std::vector<quint32>& hashOf, int numbers) {
    std::set<int> result;
    for (int n = 0; n < numbers; ++n) {
        const std::size_t slot =
            index.find(hashOf[static_cast<std::size_t>(n)], [n](int number) { return number == n; });
        if (slot != FlatIndex::npos) {
            EXPECT_EQ(index.numberAt(slot), n);
            result.insert(n);
        }
    }
    return result;
}

TEST(FlatIndex, CollidingHashesAndWrappedRunsSurviveRemovalsInTheMiddle) {
    // 16 entries in a table of 32 slots: half share hash 5, half hash 31 (the last slot of the
    // table, so their run wraps round to the first slots and meets the others').
    constexpr int kEntries = 16;
    std::vector<quint32> hashOf;
    for (int n = 0; n < kEntries; ++n) hashOf.push_back(n % 2 == 0 ? 5U : 31U);
    FlatIndex index;
    index.reserve(kEntries);
    for (int n = 0; n < kEntries; ++n) index.insert(hashOf[static_cast<std::size_t>(n)], n);
    ASSERT_EQ(index.size(), std::size_t{kEntries});

    std::set<int> expected;
    for (int n = 0; n < kEntries; ++n) expected.insert(n);
    EXPECT_EQ(found(index, hashOf, kEntries), expected);

    // Removed from the middle and from the start of both runs.
    for (const int gone : {0, 1, 6, 7, 14}) {
        index.erase(index.find(hashOf[static_cast<std::size_t>(gone)],
                               [gone](int number) { return number == gone; }));
        expected.erase(gone);
        EXPECT_EQ(found(index, hashOf, kEntries), expected) << "after removing " << gone;
    }
    EXPECT_EQ(index.size(), expected.size());
    // A hash that is not there, and a hash that is there for another number.
    EXPECT_EQ(index.find(6U, [](int) { return true; }), FlatIndex::npos);
    EXPECT_EQ(index.find(5U, [](int number) { return number == 1; }), FlatIndex::npos);
}

TEST(FlatIndex, GrowingRenumberingAndRebuildingKeepEveryEntry) {
    FlatIndex index;
    std::vector<quint32> hashOf;
    constexpr int kEntries = 1000;
    for (int n = 0; n < kEntries; ++n) {
        hashOf.push_back(static_cast<quint32>(n) * 2654435761U);
        index.reserve(index.size() + 1);  // grows many times on the way
        index.insert(hashOf.back(), n);
    }
    std::set<int> all;
    for (int n = 0; n < kEntries; ++n) all.insert(n);
    EXPECT_EQ(found(index, hashOf, kEntries), all);

    // Renumbered in reverse: entry n is now kEntries - 1 - n.
    index.renumber([](int n) { return kEntries - 1 - n; });
    std::vector<quint32> reversed(hashOf.rbegin(), hashOf.rend());
    EXPECT_EQ(found(index, reversed, kEntries), all);

    // Rebuilt keeping the even numbers only, halved.
    index.rebuild([](int n) { return n % 2 == 0 ? n / 2 : -1; });
    std::vector<quint32> halved;
    for (int n = 0; n < kEntries; n += 2) halved.push_back(reversed[static_cast<std::size_t>(n)]);
    std::set<int> half;
    for (int n = 0; n < kEntries / 2; ++n) half.insert(n);
    EXPECT_EQ(index.size(), half.size());
    EXPECT_EQ(found(index, halved, kEntries / 2), half);

    index.clear();
    EXPECT_EQ(index.size(), 0U);
    EXPECT_EQ(index.find(halved.front(), [](int) { return true; }), FlatIndex::npos);
}

// A table that grew moves its entries a few per insertion: in the middle of that move every entry
// is found, removed, renumbered and rebuilt as in a table at rest.
TEST(FlatIndex, EntriesAreFoundWhileAGrownTableIsStillMovingThem) {
    FlatIndex index;
    std::vector<quint32> hashOf;
    const auto add = [&](int n) {
        // Runs of equal hashes across both tables' runs: every fourth entry shares one hash.
        hashOf.push_back(n % 4 == 0 ? 77U : static_cast<quint32>(n) * 2654435761U);
        index.reserve(index.size() + 1);
        index.insert(hashOf.back(), n);
    };
    // 513 entries make a table of 1024 slots grow to 2048; 87 insertions later most old slots
    // have not moved yet.
    constexpr int kEntries = 600;
    for (int n = 0; n < kEntries; ++n) add(n);
    std::set<int> expected;
    for (int n = 0; n < kEntries; ++n) expected.insert(n);
    EXPECT_EQ(found(index, hashOf, kEntries), expected);

    for (const int gone : {1, 4, 8, 100, 300, 512, 513, 599}) {
        index.erase(index.find(hashOf[static_cast<std::size_t>(gone)],
                               [gone](int number) { return number == gone; }));
        expected.erase(gone);
    }
    EXPECT_EQ(index.size(), expected.size());
    EXPECT_EQ(found(index, hashOf, kEntries), expected);

    index.renumber([](int n) { return n + 1000; });
    for (int n = 0; n < kEntries; ++n) {
        const std::size_t slot =
            index.find(hashOf[static_cast<std::size_t>(n)], [n](int number) { return number == n + 1000; });
        EXPECT_EQ(slot != FlatIndex::npos, expected.count(n) == 1) << n;
    }
    index.renumber([](int n) { return n - 1000; });

    // Growing on until everything has moved, and a rebuild in the middle of a later move.
    for (int n = kEntries; n < 1100; ++n) {
        add(n);
        expected.insert(n);
    }
    EXPECT_EQ(found(index, hashOf, 1100), expected);
    index.rebuild([](int n) { return n; });
    EXPECT_EQ(index.size(), expected.size());
    EXPECT_EQ(found(index, hashOf, 1100), expected);
}

}  // namespace
}  // namespace brantolo::grid
