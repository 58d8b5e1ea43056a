// The rows of a grid as memory: how one row lays out the texts of its cells and its key (Row),
// and the big blocks that hold the rows of one grid (RowStore). Nothing here knows about display
// order, keys as an index, or Qt's model: the Grid keeps pointers to rows in display order.
#pragma once

#include "grid/cell_text.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace brantolo::grid {

// Cells per row: cell 0 is the row text, cells 1.. are the sub-items.
inline constexpr int kRowCells = 24;

// A row lives in one allocation: this header, the ends of its texts, then the texts of all its
// cells back to back and its key after them, so that a pass over the rows touches one place per
// row, a sort moves pointers, not rows, and a key costs no allocation of its own. A row whose
// code units all fit in a byte (nearly every player row) holds its texts in Latin-1, half the
// room of UTF-16; the ends are as wide as the room of the texts needs: a byte for a player row,
// 16 or 32 bits for longer texts.
struct Row {
    // Text slots: cell k (k >= 1) lies in slot k - 1, the row text (cell 0) in slot
    // kRowCells - 1 (position numbers change length with every header click, and stored last
    // they move no other text when they do), the key in slot kRowCells.
    static constexpr int kSlots = kRowCells + 1;
    static constexpr int kKeySlot = kSlots - 1;
    static constexpr quint8 kLatin1 = 1;
    static constexpr quint8 kChecked = 2;
    static constexpr quint8 kWideEnds = 4;    // 32-bit ends
    static constexpr quint8 kNarrowEnds = 8;  // 8-bit ends

    quint32 capacity = 0;    // code units of room for the texts
    quint32 block : 24 = 0;  // the store's block that holds the row
    quint32 flags : 8 = 0;

    static constexpr int slotOf(int cell) { return cell == 0 ? kRowCells - 1 : cell - 1; }
    static constexpr int cellOfSlot(int slot) {
        if (slot == kKeySlot) return kRowCells;  // the key
        return slot == kRowCells - 1 ? 0 : slot + 1;
    }

    bool latin1() const { return flags & kLatin1; }
    // Bytes per end: 1, 2 or 4.
    unsigned endWidth() const { return (flags & kNarrowEnds) ? 1 : (flags & kWideEnds) ? 4 : 2; }
    // The end width that counts `units` code units.
    static unsigned endWidthFor(quint32 units) { return units <= 0xFF ? 1 : units <= 0xFFFF ? 2 : 4; }
    bool checked() const { return flags & kChecked; }
    void setChecked(bool on) { flags = on ? quint8(flags | kChecked) : quint8(flags & ~kChecked); }
    std::size_t unitSize() const { return latin1() ? 1 : 2; }

    // The ends take an even number of bytes, so that UTF-16 texts after them stay aligned.
    static std::size_t endsBytes(unsigned endWidth) { return (kSlots * std::size_t{endWidth} + 1) / 2 * 2; }
    unsigned char* base() { return reinterpret_cast<unsigned char*>(this + 1); }
    const unsigned char* base() const { return reinterpret_cast<const unsigned char*>(this + 1); }
    unsigned char* texts() { return base() + endsBytes(endWidth()); }
    const unsigned char* texts() const { return base() + endsBytes(endWidth()); }

    // Where slot s stops, in code units from the start of the texts.
    quint32 end(int slot) const {
        if (flags & kNarrowEnds) return base()[slot];
        if (flags & kWideEnds) return reinterpret_cast<const quint32*>(base())[slot];
        return reinterpret_cast<const quint16*>(base())[slot];
    }
    void setEnd(int slot, quint32 value) {
        if (flags & kNarrowEnds)
            base()[slot] = static_cast<quint8>(value);
        else if (flags & kWideEnds)
            reinterpret_cast<quint32*>(base())[slot] = value;
        else
            reinterpret_cast<quint16*>(base())[slot] = static_cast<quint16>(value);
    }
    quint32 begin(int slot) const { return slot == 0 ? 0 : end(slot - 1); }
    quint32 used() const { return end(kSlots - 1); }

    CellText text(int slot) const {
        const quint32 from = begin(slot);
        const auto size = qsizetype(end(slot) - from);
        if (latin1()) return QLatin1StringView(reinterpret_cast<const char*>(texts()) + from, size);
        return QStringView(reinterpret_cast<const char16_t*>(texts()) + from, size);
    }
    // Cell k's text; empty outside 0..kRowCells-1.
    CellText cell(int cell) const {
        if (cell < 0 || cell >= kRowCells) return {};
        return text(slotOf(cell));
    }
    CellText key() const { return text(kKeySlot); }

    // The bytes a row of `units` code units of room takes, header and ends included; a multiple
    // of 8, so that rows laid one after another stay aligned.
    static std::size_t bytesFor(quint32 units, bool latin1, unsigned endWidth);
    std::size_t bytes() const { return bytesFor(capacity, latin1(), endWidth()); }
};

// The texts a row is made of: its cells (kRowCells) and then its key.
using RowTexts = std::array<CellText, kRowCells + 1>;

// How a row of given texts is laid out: its bytes, its encoding and the width of its ends.
struct RowShape {
    std::size_t bytes;
    bool latin1;
    unsigned endWidth;
};

// The texts of these cells (those beyond kRowCells dropped) and this key.
RowTexts rowTexts(const QStringList& cells, const QString& key);
// The texts a row holds, pointing into the row.
RowTexts rowTexts(const Row& row);
RowShape shapeOf(const RowTexts& texts);
// Writes a row of these texts at `memory` (shape.bytes of them, 8-aligned).
Row* writeRow(void* memory, const RowShape& shape, const RowTexts& texts, bool checked);

// The memory of a grid's rows: big blocks in which rows are laid one after another, so that a row
// costs no allocation of its own and no allocator's header, a batch of rows made elsewhere moves
// in with one copy, and clearing hands whole blocks back. A block whose rows are all gone is
// freed; the room of a single row that is gone or moved stays unused until its block goes.
class RowStore final {
public:
    RowStore();
    ~RowStore();
    Q_DISABLE_COPY_MOVE(RowStore)

    // A row of these texts in the store.
    Row* make(const RowTexts& texts, bool checked);
    // A copy of a row laid out elsewhere (by writeRow).
    Row* copyIn(const Row& made);
    // The row's room is given up; the row must not be used again.
    void release(const Row& row);
    // The same for many rows at once, told as the bytes of them in each block (by block number).
    void release(const std::vector<std::size_t>& bytesByBlock);
    // Sets one cell of the row, in place where it fits, else in a new row of the store (the old
    // one released and `row` pointed at the new).
    void replaceCell(Row*& row, int cell, CellText text);
    // Sets the cell in place when it fits there and the store is not held; false (the row
    // unchanged) otherwise. Touches the row only: threads may do it at once for distinct rows.
    bool replaceCellInPlace(Row& row, int cell, CellText text) const;
    // Every row goes at once.
    void clear();
    // The blocks that hold rows.
    std::size_t heldBlocks() const;

    // A hold on the memory of every row the store has now, so that another thread can read those
    // rows while this one goes on changing the store: while a hold lives, no row's memory is
    // given back (a released block goes once the last hold on it has gone) and no row is written
    // in place (replaceCell and writable make the row anew elsewhere). A hold may outlive the
    // store and may go on any thread.
    class Hold;
    std::shared_ptr<const Hold> hold() const;
    // Whether a hold on the store's rows lives.
    bool held() const { return holds_->load(std::memory_order_acquire) > 0; }
    // The row, ready to be written in place: the same row, or while the store is held a copy of
    // it in fresh room (the old one released and `row` pointed at the copy).
    Row* writable(Row*& row);

private:
    void* allocate(std::size_t bytes, quint32& block);

    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    struct Block {
        std::shared_ptr<unsigned char[]> data;
        std::size_t size;
        std::size_t used;
        std::size_t live;  // bytes of rows still in use
    };
    static Block newBlock(std::size_t bytes);
    void giveUp(Block& block);
    std::vector<Block> blocks_;
    Block spare_{};  // an empty block kept for the rows to come, or none
    std::shared_ptr<std::atomic<int>> holds_ = std::make_shared<std::atomic<int>>(0);
};

class RowStore::Hold final {
public:
    Hold(std::vector<std::shared_ptr<unsigned char[]>> blocks, std::shared_ptr<std::atomic<int>> holds)
        : blocks_(std::move(blocks)), holds_(std::move(holds)) {
        holds_->fetch_add(1, std::memory_order_acq_rel);
    }
    ~Hold() { holds_->fetch_sub(1, std::memory_order_acq_rel); }
    Q_DISABLE_COPY_MOVE(Hold)

private:
    std::vector<std::shared_ptr<unsigned char[]>> blocks_;
    std::shared_ptr<std::atomic<int>> holds_;
};

}  // namespace brantolo::grid
