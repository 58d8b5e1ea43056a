// The row store while another thread reads its rows: a hold keeps every row as it was.
#include "grid/row_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace brantolo {
namespace {

using grid::CellText;

CellText latin1(const char* text) {
    return QLatin1StringView(text);
}

// While a hold lives, no row is written in place and no row's memory goes, even when the store
// is cleared: the rows it held read as they were (a sanitizer build sees any read of memory
// given back). Without a hold, a change that fits is made in place.
TEST(RowStore, AHeldRowIsMadeAnewInsteadOfWrittenInPlace) {
    grid::RowStore store;
    grid::RowTexts texts;
    texts[1] = latin1("abc");
    texts[grid::kRowCells] = latin1("#1");
    grid::Row* row = store.make(texts, false);
    grid::Row* const first = row;
    store.replaceCell(row, 1, latin1("xyz"));
    EXPECT_EQ(row, first) << "in place without a hold";
    EXPECT_EQ(store.writable(row), first);

    {
        const auto hold = store.hold();
        EXPECT_TRUE(store.held());
        grid::Row* const held = row;
        store.replaceCell(row, 1, latin1("q"));
        ASSERT_NE(row, held);
        EXPECT_EQ(held->cell(1), latin1("xyz"));
        EXPECT_EQ(row->cell(1), latin1("q"));
        EXPECT_EQ(row->key(), latin1("#1"));

        grid::Row* const unchecked = row;
        store.writable(row)->setChecked(true);
        ASSERT_NE(row, unchecked);
        EXPECT_FALSE(unchecked->checked());
        EXPECT_TRUE(row->checked());
        EXPECT_EQ(row->cell(1), latin1("q"));

        store.clear();
        EXPECT_EQ(held->cell(1), latin1("xyz")) << "the memory stays while held";
    }
    EXPECT_FALSE(store.held());
}

// A block whose rows have all gone is kept for the rows to come, but never while a hold may
// still read it: rows made after a release then go elsewhere, and the held rows stay as they were.
TEST(RowStore, ABlockEmptiedWhileHeldIsNotWrittenAgain) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "not held");
        grid::RowStore store;
        grid::RowTexts texts;
        texts[1] = latin1("a cell of the first block");
        std::vector<grid::Row*> first{store.make(texts, false)};
        // Rows until one lands in a second block.
        for (grid::Row* row = store.make(texts, false); row->block == first.front()->block;
             row = store.make(texts, false))
            first.push_back(row);
        auto hold = held ? store.hold() : nullptr;
        for (grid::Row* row : first) store.release(*row);
        texts[1] = latin1("a cell of a later block!");
        const auto* firstBlock = reinterpret_cast<const unsigned char*>(first.front());
        int inFirstBlock = 0;
        for (std::size_t i = 0; i < 3 * first.size(); ++i) {
            const auto* at = reinterpret_cast<const unsigned char*>(store.make(texts, false));
            inFirstBlock += at >= firstBlock && at < firstBlock + (std::size_t{1} << 20);
        }
        if (held) {
            EXPECT_EQ(inFirstBlock, 0);
            int same = 0;
            for (const grid::Row* row : first) same += row->cell(1) == latin1("a cell of the first block");
            EXPECT_EQ(same, static_cast<int>(first.size()));
        } else {
            EXPECT_GT(inFirstBlock, 0) << "the emptied block takes rows again";
        }
    }
}

}  // namespace
}  // namespace brantolo
