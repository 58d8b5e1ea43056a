// The row store while another thread reads its rows: a hold keeps every row as it was.
#include "grid/row_store.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace brantolo
