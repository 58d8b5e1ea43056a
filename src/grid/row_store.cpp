#include "grid/row_store.h"

#include "base/memory_hints.h"

#include <algorithm>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <new>

namespace brantolo::grid {
namespace {
// Room for a row text that is still to come: rows are added with an empty "Pos" and get their
// position number later (up to seven digits), which then fits without moving the row.
constexpr quint32 kSpareRoom = 7;

bool fitsLatin1(CellText text) {
    if (text.isLatin1()) return true;
    const char16_t* units = text.utf16().utf16();
    char16_t all = 0;
    for (qsizetype i = 0; i < text.size(); ++i) all |= units[i];
    return all <= 0xFF;
}

// Writes the text at `to` in the row's encoding; a Latin-1 row is only given texts that fit.
void writeText(unsigned char* to, bool latin1, CellText text) {
    const qsizetype n = text.size();
    if (n == 0) return;
    if (latin1) {
        if (text.isLatin1()) {
            std::memcpy(to, text.latin1().data(), std::size_t(n));
        } else {
            const char16_t* from = text.utf16().utf16();
            for (qsizetype i = 0; i < n; ++i) to[i] = static_cast<unsigned char>(from[i]);
        }
        return;
    }
    if (!text.isLatin1()) {
        std::memcpy(to, text.utf16().utf16(), std::size_t(n) * sizeof(char16_t));
        return;
    }
    const auto* from = reinterpret_cast<const unsigned char*>(text.latin1().data());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = from[i];
        std::memcpy(to + 2 * i, &unit, sizeof unit);
    }
}

// Lays an empty row out at `memory` (Row::bytesFor(...) of them), with all the room the bytes give.
Row* layOut(void* memory, std::size_t bytes, bool latin1, unsigned endWidth) {
    Row* row = new (memory) Row;
    row->capacity = static_cast<quint32>((bytes - sizeof(Row) - Row::endsBytes(endWidth)) / (latin1 ? 1 : 2));
    const quint8 ends = endWidth == 1 ? Row::kNarrowEnds : endWidth == 4 ? Row::kWideEnds : 0;
    row->flags = quint8((latin1 ? Row::kLatin1 : 0) | ends);
    return row;
}
}  // namespace

std::size_t Row::bytesFor(quint32 units, bool latin1, unsigned endWidth) {
    static_assert(sizeof(Row) == 8, "the header is two words");
    const std::size_t bytes = sizeof(Row) + endsBytes(endWidth) + std::size_t{units} * (latin1 ? 1 : 2);
    return (bytes + 7) / 8 * 8;
}

RowTexts rowTexts(const QStringList& cells, const QString& key) {
    RowTexts texts;
    const int n = std::min<int>(static_cast<int>(cells.size()), kRowCells);
    for (int k = 0; k < n; ++k) texts[k] = cells[k];
    texts[kRowCells] = key;
    return texts;
}

RowTexts rowTexts(const Row& row) {
    RowTexts texts;
    for (int slot = 0; slot < Row::kSlots; ++slot) texts[Row::cellOfSlot(slot)] = row.text(slot);
    return texts;
}

RowShape shapeOf(const RowTexts& texts) {
    quint32 total = 0;
    bool latin1 = true;
    for (const CellText& text : texts) {
        total += static_cast<quint32>(text.size());
        latin1 = latin1 && fitsLatin1(text);
    }
    const quint32 units = total + kSpareRoom;
    const unsigned endWidth = Row::endWidthFor(units);
    return {Row::bytesFor(units, latin1, endWidth), latin1, endWidth};
}

Row* writeRow(void* memory, const RowShape& shape, const RowTexts& texts, bool checked) {
    Row* row = layOut(memory, shape.bytes, shape.latin1, shape.endWidth);
    row->setChecked(checked);
    quint32 end = 0;
    const std::size_t unit = row->unitSize();
    for (int slot = 0; slot < Row::kSlots; ++slot) {
        const CellText& text = texts[Row::cellOfSlot(slot)];
        writeText(row->texts() + end * unit, shape.latin1, text);
        end += static_cast<quint32>(text.size());
        row->setEnd(slot, end);
    }
    return row;
}

RowStore::RowStore() {
#ifdef __GLIBC__
    // The allocator's own thresholds, fixed once for the process: left to themselves they rise
    // with every large block given back, up to 32 MB kept in the heaps and 64 MB left at the top
    // of a thread's heap, which malloc_trim does not hand back. Fixed, what the threads of an
    // import free goes back to the system, and Delete all gives the memory back.
    static const bool fixed = [] {
        mallopt(M_MMAP_THRESHOLD, 512 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        return true;
    }();
    (void)fixed;
#endif
}

RowStore::~RowStore() = default;

// A block is mapped from the system on its own, not taken from the allocator: hundreds of them
// would sit among the allocator's small blocks, whose freed room between them it keeps, and a
// freed block goes straight back to the system, on whatever thread frees it.
RowStore::Block RowStore::newBlock(std::size_t bytes) {
    const std::size_t page = 4096;
    const std::size_t size = (std::max(kBlockBytes, bytes) + page - 1) / page * page;
    void* memory = memory::mapZeroedPages(size);
    if (!memory) throw std::bad_alloc();
    std::shared_ptr<unsigned char[]> data(static_cast<unsigned char*>(memory),
                                          [size](unsigned char* at) { memory::unmapPages(at, size); });
    return {std::move(data), size, 0, 0};
}

void* RowStore::allocate(std::size_t bytes, quint32& block) {
    if (blocks_.empty() || blocks_.back().size - blocks_.back().used < bytes) {
        if (spare_.data && spare_.size >= bytes && !held()) {
            blocks_.push_back(std::move(spare_));
            spare_ = {};
        } else {
            blocks_.push_back(newBlock(bytes));
        }
    }
    Block& last = blocks_.back();
    void* at = last.data.get() + last.used;
    last.used += bytes;
    last.live += bytes;
    block = static_cast<quint32>(blocks_.size() - 1);
    return at;
}

Row* RowStore::make(const RowTexts& texts, bool checked) {
    const RowShape shape = shapeOf(texts);
    quint32 block = 0;
    void* memory = allocate(shape.bytes, block);
    Row* row = writeRow(memory, shape, texts, checked);
    row->block = block;
    return row;
}

Row* RowStore::copyIn(const Row& made) {
    quint32 block = 0;
    const std::size_t bytes = made.bytes();
    void* memory = allocate(bytes, block);
    std::memcpy(memory, &made, bytes);
    Row* row = static_cast<Row*>(memory);
    row->block = block;
    return row;
}

void RowStore::release(const Row& row) {
    Block& block = blocks_[row.block];
    block.live -= row.bytes();
    // The last block still takes new rows.
    if (block.live == 0 && std::size_t{row.block} + 1 != blocks_.size()) giveUp(block);
}

void RowStore::giveUp(Block& block) {
    // One empty block is kept for the rows to come, so that rows removed and added again and
    // again (a team's rows while an import tries it again) do not map fresh memory each time.
    if (!spare_.data && block.size == kBlockBytes && !held()) {
        spare_ = {std::move(block.data), block.size, 0, 0};
        block.data = nullptr;
        return;
    }
    block.data.reset();
}

void RowStore::release(const std::vector<std::size_t>& bytesByBlock) {
    const std::size_t blocks = std::min(bytesByBlock.size(), blocks_.size());
    for (std::size_t b = 0; b < blocks; ++b) {
        if (bytesByBlock[b] == 0) continue;
        Block& block = blocks_[b];
        block.live -= bytesByBlock[b];
        if (block.live == 0 && b + 1 != blocks_.size()) giveUp(block);
    }
}

void RowStore::clear() {
    std::vector<Block>().swap(blocks_);
    spare_ = {};
}

std::size_t RowStore::heldBlocks() const {
    return static_cast<std::size_t>(
        std::count_if(blocks_.begin(), blocks_.end(), [](const Block& b) { return b.data != nullptr; }));
}

std::shared_ptr<const RowStore::Hold> RowStore::hold() const {
    std::vector<std::shared_ptr<unsigned char[]>> blocks;
    blocks.reserve(blocks_.size());
    for (const Block& block : blocks_)
        if (block.data) blocks.push_back(block.data);
    return std::make_shared<const Hold>(std::move(blocks), holds_);
}

Row* RowStore::writable(Row*& row) {
    if (!held()) return row;
    Row* copy = copyIn(*row);
    release(*row);
    row = copy;
    return row;
}

void RowStore::replaceCell(Row*& row, int cell, CellText text) {
    if (replaceCellInPlace(*row, cell, text)) return;
    // Too long for the room, in need of another encoding or of wider ends, or read on another
    // thread: the row is made anew in room of its own.
    RowTexts texts = rowTexts(*row);
    texts[cell] = text;
    Row* fresh = make(texts, row->checked());
    release(*row);
    row = fresh;
}

bool RowStore::replaceCellInPlace(Row& row, int cell, CellText text) const {
    const int slot = Row::slotOf(cell);
    const quint32 begin = row.begin(slot);
    const quint32 end = row.end(slot);
    const auto size = static_cast<quint32>(text.size());
    const quint32 used = row.used() - (end - begin) + size;
    const bool latin1 = row.latin1() && fitsLatin1(text);
    if (held() || used > row.capacity || latin1 != row.latin1() ||
        Row::endWidthFor(used + kSpareRoom) > row.endWidth())
        return false;
    const std::size_t unit = row.unitSize();
    unsigned char* texts = row.texts();
    if (size != end - begin) {
        // The texts after the cell and the key behind them move together.
        std::memmove(texts + (begin + size) * unit, texts + end * unit, std::size_t(row.used() - end) * unit);
        const qint64 delta = qint64(size) - qint64(end - begin);
        for (int k = slot; k < Row::kSlots; ++k) row.setEnd(k, static_cast<quint32>(row.end(k) + delta));
    }
    writeText(texts + begin * unit, latin1, text);
    return true;
}

}  // namespace brantolo::grid
