// The distribution sort of texts against a plain stable comparison sort, on texts built to reach
// every path: long shared beginnings, prefixes of each other, NUL and high code units, repeats.
#include "grid/text_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

namespace brantolo {
namespace {

grid::PackedTexts pack(const std::vector<std::u16string>& texts) {
    grid::PackedTexts packed;
    for (const std::u16string& t : texts) {
        packed.offsets.push_back(static_cast<quint32>(packed.texts.size()));
        packed.texts.insert(packed.texts.end(), t.begin(), t.end());
    }
    packed.offsets.push_back(static_cast<quint32>(packed.texts.size()));
    return packed;
}

std::vector<quint32> reference(const std::vector<std::u16string>& texts, bool descending) {
    std::vector<quint32> order(texts.size());
    for (quint32 i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        return descending ? texts[b] < texts[a] : texts[a] < texts[b];
    });
    return order;
}

std::vector<std::u16string> randomTexts(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    const std::u16string beginnings[] = {u"", u"FC_Team ", u"1000000", u"a", u"a\0b", u"Quick"};
    const char16_t units[] = {u'\0', u'0', u'1',   u'9',   u'A',   u'a',  u'z',
                              u'-',  u',', 0x00E9, 0xD83D, 0xDE00, 0xFFFF};
    std::vector<std::u16string> texts;
    for (std::size_t i = 0; i < count; ++i) {
        std::u16string t = beginnings[random() % std::size(beginnings)];
        const std::size_t length = random() % 12;
        for (std::size_t k = 0; k < length; ++k) t += units[random() % std::size(units)];
        texts.push_back(t);
    }
    return texts;
}

// On one thread, and on several from the size on where the passes are split between them.
TEST(StableTextSort, AgreesWithAStableComparisonSort) {
    const struct {
        std::size_t count;
        unsigned threads;
    } cases[] = {{0, 1},    {1, 1},     {2, 1},     {50, 1},    {95, 1},    {96, 1},    {97, 1},
                 {1000, 1}, {20000, 1}, {20000, 4}, {70000, 1}, {70000, 3}, {70000, 4}, {200000, 6}};
    for (const auto& c : cases) {
        for (const unsigned seed : {1u, 2u}) {
            const std::vector<std::u16string> texts = randomTexts(c.count, seed);
            const grid::PackedTexts packed = pack(texts);
            for (const bool descending : {false, true}) {
                std::vector<quint32> order(texts.size());
                for (quint32 i = 0; i < order.size(); ++i) order[i] = i;
                grid::StableTextSort(order, packed, descending, c.threads);
                EXPECT_EQ(order, reference(texts, descending))
                    << c.count << " texts on " << c.threads << " threads, seed " << seed
                    << (descending ? ", descending" : ", ascending");
            }
        }
    }
}

TEST(StableTextSort, ManyTextsSharingALongBeginning) {
    // Thousands of texts that agree in their first 4 000 code units and differ after them.
    std::vector<std::u16string> texts;
    const std::u16string shared(4000, u'x');
    for (int i = 0; i < 3000; ++i) texts.push_back(shared + static_cast<char16_t>(u'a' + (i * 7) % 26));
    texts.push_back(shared);
    const grid::PackedTexts packed = pack(texts);
    std::vector<quint32> order(texts.size());
    for (quint32 i = 0; i < order.size(); ++i) order[i] = i;
    grid::StableTextSort(order, packed, false);
    EXPECT_EQ(order, reference(texts, false));
}

// Enough texts for the split passes at every depth: a group that stays big down a shared
// beginning is split again at each step.
TEST(StableTextSort, ManyTextsSharingABeginningOnSeveralThreads) {
    std::vector<std::u16string> texts;
    const std::u16string shared(40, u'x');
    for (int i = 0; i < 90000; ++i) {
        std::u16string t = shared + static_cast<char16_t>(u'a' + (i * 7) % 26);
        if (i % 3 == 0) t += static_cast<char16_t>(u'0' + i % 10);
        texts.push_back(i % 1000 == 0 ? shared.substr(0, i % 41) : t);
    }
    const grid::PackedTexts packed = pack(texts);
    for (const bool descending : {false, true}) {
        std::vector<quint32> order(texts.size());
        for (quint32 i = 0; i < order.size(); ++i) order[i] = i;
        grid::StableTextSort(order, packed, descending, 4);
        EXPECT_EQ(order, reference(texts, descending)) << (descending ? "descending" : "ascending");
    }
}

}  // namespace
}  // namespace brantolo
