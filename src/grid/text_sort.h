// A stable sort of many texts by 16-bit code units (no locale), in time close to linear: the
// texts are distributed by their code units, four at a time, and only small groups that share a
// beginning are sorted by comparison.
#pragma once

#include <QtGlobal>

#include <string_view>
#include <vector>

namespace brantolo::grid {

// The texts, one after another: text i is texts[offsets[i]] up to texts[offsets[i + 1]].
struct PackedTexts {
    std::vector<char16_t> texts;
    std::vector<quint32> offsets;  // one more than there are texts

    std::u16string_view view(std::size_t i) const {
        return {texts.data() + offsets[i], std::size_t{offsets[i + 1] - offsets[i]}};
    }
};

// Puts `order` (indices into `packed`) into ascending or descending code-unit order of their
// texts; indices of equal texts keep the order they had. With more than one thread the passes
// over large groups of texts are split between them, and the small groups shared out; the order
// is the same whatever the number of threads.
void StableTextSort(std::vector<quint32>& order, const PackedTexts& packed, bool descending,
                    unsigned threads = 1);

}  // namespace brantolo::grid
