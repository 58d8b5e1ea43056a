#include "grid/grid.h"

#include "base/memory_hints.h"

#include "grid/text_sort.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

namespace brantolo::grid {

// A row lives in one allocation: this header, the ends of its texts, then the texts of all its
// cells back to back and its key after them, so that a pass over the rows touches one place per
// row, a sort moves pointers, not rows, and a key costs no allocation of its own. A row whose
// code units all fit in a byte (nearly every player row) holds its texts in Latin-1, half the
// room of UTF-16; the ends are 16-bit unless the texts are longer than that counts.
struct Grid::Row {
    // Text slots: cell k (k >= 1) lies in slot k - 1, the row text (cell 0) in slot
    // kMaxCells - 1 (position numbers change length with every header click, and stored last
    // they move no other text when they do), the key in slot kMaxCells.
    static constexpr int kSlots = kMaxCells + 1;
    static constexpr quint8 kLatin1 = 1;
    static constexpr quint8 kChecked = 2;
    static constexpr quint8 kLongEnds = 4;

    quint32 capacity = 0;    // code units of room for the texts
    quint32 block : 24 = 0;  // the grid's block that holds the row
    quint32 flags : 8 = 0;

    bool latin1() const { return flags & kLatin1; }
    bool longEnds() const { return flags & kLongEnds; }
    bool checked() const { return flags & kChecked; }
    void setChecked(bool on) { flags = on ? quint8(flags | kChecked) : quint8(flags & ~kChecked); }
    std::size_t unitSize() const { return latin1() ? 1 : 2; }

    static std::size_t endsBytes(bool longEnds) {
        return kSlots * (longEnds ? sizeof(quint32) : sizeof(quint16));
    }
    unsigned char* base() { return reinterpret_cast<unsigned char*>(this + 1); }
    const unsigned char* base() const { return reinterpret_cast<const unsigned char*>(this + 1); }
    unsigned char* texts() { return base() + endsBytes(longEnds()); }
    const unsigned char* texts() const { return base() + endsBytes(longEnds()); }

    // Where slot s stops, in code units from the start of the texts.
    quint32 end(int slot) const {
        if (longEnds()) return reinterpret_cast<const quint32*>(base())[slot];
        return reinterpret_cast<const quint16*>(base())[slot];
    }
    void setEnd(int slot, quint32 value) {
        if (longEnds())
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

    // The bytes a row of `units` code units of room takes, header and ends included; a multiple
    // of 8, so that rows laid one after another stay aligned.
    static std::size_t bytesFor(quint32 units, bool latin1, bool longEnds) {
        static_assert(sizeof(Row) == 8, "the header is two words");
        const std::size_t bytes = sizeof(Row) + endsBytes(longEnds) + std::size_t{units} * (latin1 ? 1 : 2);
        return (bytes + 7) / 8 * 8;
    }
    std::size_t bytes() const { return bytesFor(capacity, latin1(), longEnds()); }
    // Lays an empty row out at `memory` (bytesFor(...) of them), with all the room the bytes give.
    static Row* layOut(void* memory, std::size_t bytes, bool latin1, bool longEnds) {
        Row* row = new (memory) Row;
        row->capacity = static_cast<quint32>((bytes - sizeof(Row) - endsBytes(longEnds)) / (latin1 ? 1 : 2));
        row->flags = quint8((latin1 ? kLatin1 : 0) | (longEnds ? kLongEnds : 0));
        return row;
    }
};

// The memory of a grid's rows: big blocks in which rows are laid one after another, so that a row
// costs no allocation of its own and no allocator's header, a batch of rows made elsewhere moves
// in with one copy, and clearing the grid hands whole blocks back. A block whose rows are all gone
// is freed; the room of a single row that is gone or moved stays unused until its block goes.
class Grid::RowStore final {
public:
    RowStore() = default;
    Q_DISABLE_COPY_MOVE(RowStore)

    void* allocate(std::size_t bytes, quint32& block) {
        if (blocks_.empty() || blocks_.back().size - blocks_.back().used < bytes) {
            const std::size_t size = std::max(kBlockBytes, bytes);
            blocks_.push_back({std::make_unique<unsigned char[]>(size), size, 0, 0});
        }
        Block& last = blocks_.back();
        void* at = last.data.get() + last.used;
        last.used += bytes;
        last.live += bytes;
        block = static_cast<quint32>(blocks_.size() - 1);
        return at;
    }
    void release(const Row& row) {
        Block& block = blocks_[row.block];
        block.live -= row.bytes();
        // The last block still takes new rows.
        if (block.live == 0 && std::size_t{row.block} + 1 != blocks_.size()) block.data.reset();
    }
    void clear() { std::vector<Block>().swap(blocks_); }
    std::size_t heldBlocks() const {
        return static_cast<std::size_t>(
            std::count_if(blocks_.begin(), blocks_.end(), [](const Block& b) { return b.data != nullptr; }));
    }

private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    struct Block {
        std::unique_ptr<unsigned char[]> data;
        std::size_t size;
        std::size_t used;
        std::size_t live;  // bytes of rows still in the grid
    };
    std::vector<Block> blocks_;
};

namespace {
// Room for a row text that is still to come: rows are added with an empty "Pos" and get their
// position number later (up to seven digits), which then fits without moving the row.
constexpr quint32 kSpareRoom = 7;
// Texts of more code units than a 16-bit end can count take 32-bit ends.
constexpr quint32 kShortEndsLimit = 0xFFFF;

constexpr int slotOf(int cell) {
    return cell == 0 ? Grid::kMaxCells - 1 : cell - 1;
}
constexpr int cellOfSlot(int slot) {
    if (slot == Grid::kMaxCells) return Grid::kMaxCells;  // the key
    return slot == Grid::kMaxCells - 1 ? 0 : slot + 1;
}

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
}  // namespace

Grid::Grid(QObject* parent) : QAbstractTableModel(parent), store_(std::make_unique<RowStore>()) {}

Grid::~Grid() = default;

// After a sort the rows lie in memory in no relation to the display order, so a pass over all
// rows would wait on a cache miss per row; asking for a row some places ahead overlaps those
// waits. A pass over one cell reads where the cell ends (in the header) and then its text: the
// header line is asked for first, the text once that header has arrived.
void Grid::prefetchCell(std::size_t row, int cell) const {
    const std::size_t headerAhead = row + kPrefetchDistance;
    const int slot = slotOf(cell);
    if (headerAhead < rows_.size()) {
        // The header and the ends, without reading the row (which would wait for it): 16-bit ends
        // lie in the row's first 64 bytes, which may span two lines.
        const auto* at = reinterpret_cast<const char*>(rows_[headerAhead]);
        memory::prefetch(at);
        memory::prefetch(at + sizeof(Row) + Row::kSlots * sizeof(quint16) - 1);
    }
    const std::size_t textAhead = row + kPrefetchDistance / 2;
    if (textAhead < rows_.size()) {
        const Row& ahead = *rows_[textAhead];
        memory::prefetch(ahead.texts() + ahead.begin(slot) * ahead.unitSize());
    }
}

Grid::RowPtr Grid::makeRow(const QStringList& cells, const QString& key, bool checked) {
    return makeRow(textsOf(cells, key), checked);
}

Grid::RowTexts Grid::textsOf(const QStringList& cells, const QString& key) {
    RowTexts texts;
    const int n = std::min<int>(static_cast<int>(cells.size()), kMaxCells);
    for (int k = 0; k < n; ++k) texts[k] = cells[k];
    texts[kMaxCells] = key;
    return texts;
}

Grid::RowShape Grid::shapeOf(const RowTexts& texts) {
    quint32 total = 0;
    bool latin1 = true;
    for (const CellText& text : texts) {
        total += static_cast<quint32>(text.size());
        latin1 = latin1 && fitsLatin1(text);
    }
    const quint32 units = total + kSpareRoom;
    const bool longEnds = units > kShortEndsLimit;
    return {Row::bytesFor(units, latin1, longEnds), latin1, longEnds};
}

Grid::Row* Grid::writeRow(void* memory, const RowShape& shape, const RowTexts& texts, bool checked) {
    Row* row = Row::layOut(memory, shape.bytes, shape.latin1, shape.longEnds);
    row->setChecked(checked);
    quint32 end = 0;
    const std::size_t unit = row->unitSize();
    for (int slot = 0; slot < Row::kSlots; ++slot) {
        const CellText& text = texts[cellOfSlot(slot)];
        writeText(row->texts() + end * unit, shape.latin1, text);
        end += static_cast<quint32>(text.size());
        row->setEnd(slot, end);
    }
    return row;
}

Grid::RowPtr Grid::makeRow(const RowTexts& texts, bool checked) {
    const RowShape shape = shapeOf(texts);
    quint32 block = 0;
    void* memory = store_->allocate(shape.bytes, block);
    Row* row = writeRow(memory, shape, texts, checked);
    row->block = block;
    return row;
}

void Grid::freeRow(RowPtr row) {
    store_->release(*row);
}

void RowBatch::append(const QStringList& cells, const QString& key) {
    const Grid::RowTexts texts = Grid::textsOf(cells, key);
    const Grid::RowShape shape = Grid::shapeOf(texts);
    const std::size_t at = bytes_.size();
    bytes_.resize(at + shape.bytes);
    Grid::writeRow(bytes_.data() + at, shape, texts, false);
    offsets_.push_back(at);
    hashes_.push_back(key.isEmpty() ? 0 : FlatIndex::hashOf(key));
}

void RowBatch::append(std::span<const CellText> cells, CellText key) {
    Grid::RowTexts texts;
    const std::size_t n = std::min<std::size_t>(cells.size(), Grid::kMaxCells);
    for (std::size_t k = 0; k < n; ++k) texts[k] = cells[k];
    texts[Grid::kMaxCells] = key;
    const Grid::RowShape shape = Grid::shapeOf(texts);
    const std::size_t at = bytes_.size();
    bytes_.resize(at + shape.bytes);
    Grid::writeRow(bytes_.data() + at, shape, texts, false);
    offsets_.push_back(at);
    hashes_.push_back(key.isEmpty() ? 0 : FlatIndex::hashOf(key));
}

Grid::RowTexts Grid::textsOf(const Row& row) {
    RowTexts texts;
    for (int slot = 0; slot < Row::kSlots; ++slot) texts[cellOfSlot(slot)] = row.text(slot);
    return texts;
}

CellText Grid::keyOf(const Row& row) {
    return row.text(Row::kSlots - 1);
}

CellText Grid::cellOf(const Row& row, int cell) {
    if (cell < 0 || cell >= kMaxCells) return {};
    return row.text(slotOf(cell));
}

void Grid::replaceCell(RowPtr& row, int cell, CellText text) {
    const int slot = slotOf(cell);
    const quint32 begin = row->begin(slot);
    const quint32 end = row->end(slot);
    const auto size = static_cast<quint32>(text.size());
    const quint32 used = row->used() - (end - begin) + size;
    const bool latin1 = row->latin1() && fitsLatin1(text);
    if (used > row->capacity || latin1 != row->latin1() ||
        (used + kSpareRoom > kShortEndsLimit) != row->longEnds()) {
        // Too long for the room, or in need of another encoding or other ends: the row is made
        // anew in an allocation of its own.
        RowTexts texts = textsOf(*row);
        texts[cell] = text;
        RowPtr fresh = makeRow(texts, row->checked());
        freeRow(row);
        row = fresh;
        return;
    }
    const std::size_t unit = row->unitSize();
    unsigned char* texts = row->texts();
    if (size != end - begin) {
        // The texts after the cell and the key behind them move together.
        std::memmove(texts + (begin + size) * unit, texts + end * unit,
                     std::size_t(row->used() - end) * unit);
        const qint64 delta = qint64(size) - qint64(end - begin);
        for (int k = slot; k < Row::kSlots; ++k) row->setEnd(k, static_cast<quint32>(row->end(k) + delta));
    }
    writeText(texts + begin * unit, latin1, text);
}

void Grid::roomForRows(std::size_t n) {
    const std::size_t needed = rows_.size() + n;
    if (needed > rows_.capacity()) rows_.reserve(std::max(needed, rows_.capacity() * 2));
}

int Grid::appendRow(const QStringList& cells, const QString& key, bool checked) {
    const quint32 hash = key.isEmpty() ? 0 : FlatIndex::hashOf(key);
    if (!key.isEmpty() &&
        findKey(key, hash, [this](int r) -> const Row& { return *rows_[r]; }) != FlatIndex::npos)
        return -1;
    const int row = count();
    // What can fail comes first, the row's memory last: a refusal changes nothing.
    if (!key.isEmpty()) keys_.reserve(keys_.size() + 1);
    roomForRows(1);
    const RowPtr made = makeRow(cells, key, checked);
    beginInsertRows({}, row, row);
    rows_.push_back(made);
    if (!key.isEmpty()) keys_.insert(hash, row);
    endInsertRows();
    return row;
}

int Grid::appendRows(const std::vector<QStringList>& rows, const std::vector<QString>& keys) {
    RowBatch batch;
    for (std::size_t i = 0; i < rows.size(); ++i)
        batch.append(rows[i], i < keys.size() ? keys[i] : QString());
    return appendRows(batch);
}

int Grid::appendRows(const RowBatch& batch) {
    const int first = count();
    const std::size_t n = batch.size();
    std::vector<RowPtr> fresh;
    fresh.reserve(n);
    // The batch's keys enter the index at once, pointing past the grid's rows into `fresh`, so
    // that a key repeated within the batch is found like one the grid holds.
    keys_.reserve(keys_.size() + n);
    const auto rowAt = [&](int r) -> const Row& { return r < first ? *rows_[r] : *fresh[r - first]; };
    try {
        moveIn(batch, fresh, rowAt);
        roomForRows(fresh.size());
    } catch (...) {
        // Out of memory midway: the index forgets the rows that never joined the grid.
        for (const RowPtr row : fresh) freeRow(row);
        keys_.rebuild([first](int r) { return r < first ? r : -1; });
        throw;
    }
    if (fresh.empty()) return 0;
    beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
    rows_.insert(rows_.end(), fresh.begin(), fresh.end());
    endInsertRows();
    return static_cast<int>(fresh.size());
}

// The index slots of keys some rows ahead are asked for while this row moves in: in a grid of
// 100 000 keys the slots are mostly outside the caches.
template <typename RowAt>
void Grid::moveIn(const RowBatch& batch, std::vector<RowPtr>& fresh, const RowAt& rowAt) {
    const int first = count();
    const std::size_t n = batch.size();
    constexpr std::size_t kSlotsAhead = 8;
    const auto made = [&batch](std::size_t i) {
        return reinterpret_cast<const Row*>(batch.bytes_.data() + batch.offsets_[i]);
    };
    for (std::size_t i = 0; i < kSlotsAhead && i < n; ++i) keys_.prefetch(batch.hashes_[i]);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kSlotsAhead < n) keys_.prefetch(batch.hashes_[i + kSlotsAhead]);
        const Row& row = *made(i);
        const CellText key = keyOf(row);
        const quint32 hash = batch.hashes_[i];
        if (!key.isEmpty() && findKey(key, hash, rowAt) != FlatIndex::npos) continue;
        quint32 block = 0;
        const std::size_t bytes = row.bytes();
        void* memory = store_->allocate(bytes, block);
        std::memcpy(memory, &row, bytes);
        RowPtr moved = static_cast<Row*>(memory);
        moved->block = block;
        fresh.push_back(moved);
        if (!key.isEmpty()) keys_.insert(hash, first + static_cast<int>(fresh.size()) - 1);
    }
}

int Grid::appendRows(std::size_t count, int cells,
                     const std::function<CellText(std::size_t row, int cell)>& cellOf) {
    if (count == 0) return 0;
    const int n = std::clamp(cells, 0, kMaxCells);
    std::vector<RowPtr> fresh;
    fresh.reserve(count);
    RowTexts texts;
    try {
        for (std::size_t i = 0; i < count; ++i) {
            for (int k = 0; k < n; ++k) texts[k] = cellOf(i, k);
            fresh.push_back(makeRow(texts, false));
        }
        roomForRows(fresh.size());
    } catch (...) {
        for (const RowPtr row : fresh) freeRow(row);
        throw;
    }
    const int first = this->count();
    beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
    rows_.insert(rows_.end(), fresh.begin(), fresh.end());
    endInsertRows();
    return static_cast<int>(fresh.size());
}

void Grid::removeRowAt(int row) {
    if (row < 0 || row >= count()) return;
    beginRemoveRows({}, row, row);
    const CellText key = keyOf(*rows_[row]);
    if (!key.isEmpty()) keys_.erase(findKey(key));
    freeRow(rows_[row]);
    rows_.erase(rows_.begin() + row);
    if (static_cast<std::size_t>(row) < sortedCount_) --sortedCount_;
    keys_.renumber([row](int r) { return r > row ? r - 1 : r; });
    endRemoveRows();
}

std::size_t Grid::rowBlocksHeld() const {
    return store_->heldBlocks();
}

int Grid::removeRowsIf(const std::function<bool(int row)>& predicate) {
    std::vector<char> gone(rows_.size(), 0);
    int removed = 0;
    for (int r = count() - 1; r >= 0; --r) {
        if (predicate(r)) {
            gone[r] = 1;
            ++removed;
        }
    }
    if (removed == 0) return 0;
    // One reset for the whole batch: a filter removes scattered rows, and one signal per row
    // would make the views do quadratic work.
    beginResetModel();
    // The kept rows move up in place, and the vector keeps its room for the rows still to come.
    std::vector<int> newPosition(rows_.size(), -1);
    std::size_t sortedKept = 0;
    std::size_t kept = 0;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (gone[r]) {
            freeRow(rows_[r]);
            continue;
        }
        if (r < sortedCount_) ++sortedKept;
        newPosition[r] = static_cast<int>(kept);
        rows_[kept] = rows_[r];
        ++kept;
    }
    rows_.resize(kept);
    sortedCount_ = sortedKept;
    keys_.rebuild([&newPosition](int r) { return newPosition[static_cast<std::size_t>(r)]; });
    endResetModel();
    return removed;
}

void Grid::clearRows() {
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    store_->clear();
    keys_.clear();
    sortedCount_ = 0;
    endResetModel();
}

void Grid::swapContents(Grid& other) {
    if (&other == this) return;
    beginResetModel();
    other.beginResetModel();
    std::swap(store_, other.store_);
    std::swap(rows_, other.rows_);
    std::swap(keys_, other.keys_);
    std::swap(columns_, other.columns_);
    std::swap(sortKey_, other.sortKey_);
    std::swap(sortOrder_, other.sortOrder_);
    std::swap(sorted_, other.sorted_);
    std::swap(sortedCount_, other.sortedCount_);
    other.endResetModel();
    endResetModel();
}

int Grid::rowOfKey(const QString& key) const {
    if (key.isEmpty()) return -1;
    const std::size_t slot = findKey(key);
    return slot == FlatIndex::npos ? -1 : keys_.numberAt(slot);
}

QString Grid::key(int row) const {
    if (row < 0 || row >= count()) return {};
    return keyOf(*rows_[row]).toString();
}

bool Grid::setKey(int row, const QString& key) {
    if (row < 0 || row >= count()) return false;
    const CellText old = keyOf(*rows_[row]);
    if (CellText(key) == old) return true;
    if (!key.isEmpty() && findKey(key) != FlatIndex::npos) return false;
    // The key lives in the row's allocation: the row is written anew with it. Both allocations
    // come before any change, so that a refusal leaves the row and the index as they were.
    if (!key.isEmpty()) keys_.reserve(keys_.size() + 1);
    RowTexts texts = textsOf(*rows_[row]);
    texts[kMaxCells] = key;
    const RowPtr fresh = makeRow(texts, rows_[row]->checked());
    if (!old.isEmpty()) keys_.erase(findKey(old));
    freeRow(rows_[row]);
    rows_[row] = fresh;
    if (!key.isEmpty()) keys_.insert(FlatIndex::hashOf(key), row);
    return true;
}

CellText Grid::cellText(int row, int cell) const {
    if (row < 0 || row >= count()) return {};
    return cellOf(*rows_[row], cell);
}

void Grid::setCell(int row, int cell, const QString& text) {
    if (row < 0 || row >= count() || cell < 0 || cell >= kMaxCells) return;
    replaceCell(rows_[row], cell, text);
    if (cell == sortKey_ && static_cast<std::size_t>(row) < sortedCount_) sortedCount_ = row;
    if (cell < columns()) {
        const QModelIndex at = index(row, cell);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }
}

void Grid::setTexts(const std::function<QString(int row)>& textOf) {
    if (rows_.empty()) return;
    for (int r = 0; r < count(); ++r) {
        prefetchCell(static_cast<std::size_t>(r), 0);
        replaceCell(rows_[r], 0, textOf(r));
    }
    // New row texts move no row: the rows keep their places even when the grid is sorted by
    // them (position numbers after a sort by "Pos"), and rows added later merge in around them.
    if (columns() > 0) emit dataChanged(index(0, 0), index(count() - 1, 0), {Qt::DisplayRole});
}

bool Grid::checked(int row) const {
    return row >= 0 && row < count() && rows_[row]->checked();
}

void Grid::setChecked(int row, bool on) {
    if (row < 0 || row >= count() || rows_[row]->checked() == on) return;
    rows_[row]->setChecked(on);
    if (columns() > 0) {
        const QModelIndex at = index(row, 0);
        emit dataChanged(at, at, {Qt::CheckStateRole});
    }
}

void Grid::appendColumn(const QString& caption, float width) {
    const int column = columns();
    beginInsertColumns({}, column, column);
    columns_.push_back({caption, width});
    endInsertColumns();
}

void Grid::clearColumns() {
    if (columns_.empty()) return;
    beginRemoveColumns({}, 0, columns() - 1);
    columns_.clear();
    endRemoveColumns();
}

QString Grid::columnCaption(int column) const {
    if (column < 0 || column >= columns()) return {};
    return columns_[column].caption;
}

float Grid::columnWidth(int column) const {
    if (column < 0 || column >= columns()) return 0.0F;
    return columns_[column].width;
}

void Grid::setColumnWidth(int column, float twips) {
    if (column < 0 || column >= columns()) return;
    if (columns_[column].width == twips) return;
    columns_[column].width = twips;
    emit columnWidthChanged(column);
}

void Grid::setSortState(int key, SortOrder order, bool sorted) {
    sortKey_ = std::clamp(key, 0, kMaxCells - 1);
    sortOrder_ = order;
    sorted_ = sorted;
    sortedCount_ = 0;
    if (sorted_) sortRange(0);
}

void Grid::restoreSortOrder() {
    if (sorted_ && sortedCount_ < rows_.size()) sortRange(sortedCount_);
}

void Grid::sortRange(std::size_t from) {
    const std::size_t n = rows_.size();
    // One contiguous copy of the keys: comparing texts in the rows themselves would chase a
    // pointer per comparison into memory spread over the whole grid.
    PackedTexts keys;
    keys.texts.reserve(n * 8);
    keys.offsets.resize(n + 1);
    for (std::size_t r = 0; r < n; ++r) {
        prefetchCell(r, sortKey_);
        const CellText key = cellOf(*rows_[r], sortKey_);
        keys.offsets[r] = static_cast<quint32>(keys.texts.size());
        if (key.isLatin1()) {
            const auto* from = reinterpret_cast<const unsigned char*>(key.latin1().data());
            keys.texts.insert(keys.texts.end(), from, from + key.size());
        } else {
            keys.texts.insert(keys.texts.end(), key.utf16().utf16(), key.utf16().utf16() + key.size());
        }
    }
    keys.offsets[n] = static_cast<quint32>(keys.texts.size());
    const bool descending = sortOrder_ == Descending;
    auto text = [&keys](quint32 r) { return keys.view(r); };
    // Texts compare by UTF-16 code units, case-sensitive, without any locale collation.
    auto less = [&](quint32 a, quint32 b) { return descending ? text(b) < text(a) : text(a) < text(b); };

    std::vector<quint32> items(n);
    for (std::size_t r = 0; r < n; ++r) items[r] = static_cast<quint32>(r);
    const auto middle = items.begin() + static_cast<std::ptrdiff_t>(from);
    if (from > 0) {
        // Rows appended to a sorted grid: only they are sorted, then merged in (stable). The rows
        // already in place keep their order even where it no longer follows their keys (new
        // position numbers): the merge walks them as they stand.
        std::vector<quint32> tail(middle, items.end());
        StableTextSort(tail, keys, descending);
        std::vector<quint32> merged;
        merged.reserve(n);
        auto placed = items.begin();
        auto added = tail.begin();
        while (placed != middle && added != tail.end())
            merged.push_back(less(*added, *placed) ? *added++ : *placed++);
        merged.insert(merged.end(), placed, middle);
        merged.insert(merged.end(), added, tail.end());
        items = std::move(merged);
    } else {
        StableTextSort(items, keys, descending);
    }
    sortedCount_ = n;
    std::vector<int> newPosition(n);
    bool moved = false;
    for (std::size_t i = 0; i < n; ++i) {
        newPosition[items[i]] = static_cast<int>(i);
        moved = moved || items[i] != i;
    }
    if (!moved) return;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<RowPtr> sortedRows;
    sortedRows.reserve(n);
    for (const quint32 item : items) sortedRows.push_back(rows_[item]);
    rows_ = std::move(sortedRows);
    // The rows were only moved: every key keeps its entry and just learns its new place.
    keys_.renumber([&newPosition](int r) { return newPosition[static_cast<std::size_t>(r)]; });
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& at : before) after.append(index(newPosition[at.row()], at.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

template <typename RowAt>
std::size_t Grid::findKey(CellText key, quint32 hash, const RowAt& rowAt) const {
    return keys_.find(hash, [&](int row) { return keyOf(rowAt(row)) == key; });
}

std::size_t Grid::findKey(CellText key) const {
    return findKey(key, FlatIndex::hashOf(key), [this](int r) -> const Row& { return *rows_[r]; });
}

int Grid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int Grid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns();
}

QVariant Grid::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    if (role == Qt::DisplayRole) return cellText(index.row(), index.column()).toString();
    if (role == Qt::CheckStateRole && checkable_ && index.column() == 0)
        return rows_[index.row()]->checked() ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool Grid::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the user's check-box clicks arrive here (through the view); they raise itemCheck.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return false;
    if (role != Qt::CheckStateRole || !checkable_ || index.column() != 0) return false;
    const bool on = value.toInt() == Qt::Checked;
    if (rows_[index.row()]->checked() == on) return true;
    rows_[index.row()]->setChecked(on);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit itemCheck(index.row());
    return true;
}

QVariant Grid::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns()) return {};
    if (role == Qt::DisplayRole) return columns_[section].caption;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags Grid::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (checkable_ && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace brantolo::grid
