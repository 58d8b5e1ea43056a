#include "grid/grid.h"

#include "base/memory_hints.h"

#include "grid/parallel.h"
#include "grid/text_sort.h"

#include <QTimer>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace brantolo::grid {
namespace {
// Appends the text to the packed texts, as the next one (its end is the next one's start).
void appendText(PackedTexts& packed, CellText text) {
    packed.offsets.push_back(static_cast<quint32>(packed.texts.size()));
    if (text.isLatin1()) {
        const auto* from = reinterpret_cast<const unsigned char*>(text.latin1().data());
        packed.texts.insert(packed.texts.end(), from, from + text.size());
    } else {
        packed.texts.insert(packed.texts.end(), text.utf16().utf16(), text.utf16().utf16() + text.size());
    }
}

// A pass over many rows calls this before it reads slot `slot` of rows[r] (rows up to `end`):
// rows some places ahead are asked for, so that the pass does not wait on a cache miss per row.
// The header and the ends of a row are asked for first, its text once its header has arrived.
void prefetchRowText(const std::vector<Row*>& rows, std::size_t r, std::size_t end, int slot) {
    constexpr std::size_t kAhead = 16;  // rows
    const std::size_t headerAhead = r + kAhead;
    if (headerAhead < end) {
        // The header and the ends, without reading the row (which would wait for it): ends of
        // up to 16 bits lie in the row's first 64 bytes, which may span two lines.
        const auto* at = reinterpret_cast<const char*>(rows[headerAhead]);
        memory::prefetch(at);
        memory::prefetch(at + sizeof(Row) + Row::kSlots * sizeof(quint16) - 1);
    }
    const std::size_t textAhead = r + kAhead / 2;
    if (textAhead < end) {
        const Row& ahead = *rows[textAhead];
        memory::prefetch(ahead.texts() + ahead.begin(slot) * ahead.unitSize());
    }
}
}  // namespace

Grid::Grid(QObject* parent) : QAbstractTableModel(parent), store_(std::make_unique<RowStore>()) {}

Grid::~Grid() = default;

// After a sort the rows lie in memory in no relation to the display order, so a pass over all
// rows would wait on a cache miss per row; asking for a row some places ahead overlaps those waits.
void Grid::prefetchCell(std::size_t row, int cell) const {
    prefetchRowText(rows_, row, rows_.size(), cell == kMaxCells ? Row::kKeySlot : Row::slotOf(cell));
}

void RowBatch::append(const QStringList& cells, const QString& key) {
    append(rowTexts(cells, key));
}

void RowBatch::append(std::span<const CellText> cells, CellText key) {
    RowTexts texts;
    const std::size_t n = std::min<std::size_t>(cells.size(), kRowCells);
    for (std::size_t k = 0; k < n; ++k) texts[k] = cells[k];
    texts[kRowCells] = key;
    append(texts);
}

void RowBatch::append(const RowTexts& texts) {
    const RowShape shape = shapeOf(texts);
    const std::size_t at = bytes_.size();
    bytes_.resize(at + shape.bytes);
    writeRow(bytes_.data() + at, shape, texts, false);
    offsets_.push_back(at);
    const CellText key = texts[kRowCells];
    hashes_.push_back(key.isEmpty() ? 0 : FlatIndex::hashOf(key));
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
    const RowPtr made = store_->make(rowTexts(cells, key), checked);
    showAllRows();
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

void Grid::reserve(std::size_t rows) {
    if (rows > rows_.capacity()) rows_.reserve(rows);
    keys_.reserve(rows);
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
    showAllRows();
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
        const CellText key = row.key();
        const quint32 hash = batch.hashes_[i];
        if (!key.isEmpty() && findKey(key, hash, rowAt) != FlatIndex::npos) continue;
        fresh.push_back(store_->copyIn(row));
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
            fresh.push_back(store_->make(texts, false));
        }
        roomForRows(fresh.size());
    } catch (...) {
        for (const RowPtr row : fresh) freeRow(row);
        throw;
    }
    const int first = this->count();
    showAllRows();
    beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
    rows_.insert(rows_.end(), fresh.begin(), fresh.end());
    endInsertRows();
    return static_cast<int>(fresh.size());
}

void Grid::removeRowAt(int row) {
    if (row < 0 || row >= count()) return;
    showAllRows();
    beginRemoveRows({}, row, row);
    ++changes_;
    const CellText key = rows_[row]->key();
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
    ++changes_;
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
    unshown_ = 0;
    endResetModel();
    return removed;
}

Grid::Removal Grid::planRemoval(const std::vector<char>& gone) const {
    Removal removal;
    removal.planned_ = rows_.size();
    if (gone.size() != rows_.size()) return removal;
    std::vector<int> newPosition(rows_.size(), -1);
    removal.kept_.reserve(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (gone[r]) {
            const Row& row = *rows_[r];
            if (row.block >= removal.goneBytes_.size()) removal.goneBytes_.resize(row.block + 1, 0);
            removal.goneBytes_[row.block] += row.bytes();
            ++removal.gone_;
            continue;
        }
        if (r < sortedCount_) ++removal.sortedKept_;
        newPosition[r] = static_cast<int>(removal.kept_.size());
        removal.kept_.push_back(rows_[r]);
    }
    if (removal.gone_ == 0) return removal;
    removal.keys_ =
        keys_.renumbered([&newPosition](int r) { return newPosition[static_cast<std::size_t>(r)]; });
    return removal;
}

int Grid::applyRemoval(Removal&& removal) {
    if (removal.gone_ == 0 || removal.planned_ != rows_.size()) return 0;
    beginResetModel();
    ++changes_;
    // Swapped, not dropped: the old list and index go with the removal, wherever that goes.
    rows_.swap(removal.kept_);
    std::swap(keys_, removal.keys_);
    sortedCount_ = removal.sortedKept_;
    store_->release(removal.goneBytes_);
    unshown_ = 0;
    endResetModel();
    const int removed = removal.rows();
    removal.gone_ = 0;
    return removed;
}

void Grid::copyRows(int first, int last, RowCopies& into) const {
    first = std::max(first, 0);
    last = std::min(last, count() - 1);
    if (first > last) return;
    std::size_t bytes = 0;
    for (int r = first; r <= last; ++r) bytes += rows_[r]->bytes();
    std::size_t at = into.bytes_.size();
    // Room grows as push_back would, so that a copy per team stays linear in the rows copied.
    if (at + bytes > into.bytes_.capacity())
        into.bytes_.reserve(std::max(at + bytes, into.bytes_.capacity() * 2));
    into.bytes_.resize(at + bytes);
    for (int r = first; r <= last; ++r) {
        const Row& row = *rows_[r];
        const std::size_t size = row.bytes();
        std::memcpy(into.bytes_.data() + at, &row, size);
        into.offsets_.push_back(at);
        at += size;
    }
}

void RowCopies::clear() {
    bytes_.clear();
    offsets_.clear();
}

RowCopies RowCopies::takeFrom(std::size_t from) {
    RowCopies taken;
    if (from >= offsets_.size()) return taken;
    if (from == 0) {
        std::swap(taken, *this);
        return taken;
    }
    const std::size_t byteFrom = offsets_[from];
    taken.bytes_.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(byteFrom), bytes_.end());
    for (std::size_t i = from; i < offsets_.size(); ++i) taken.offsets_.push_back(offsets_[i] - byteFrom);
    bytes_.resize(byteFrom);
    offsets_.resize(from);
    return taken;
}

void Grid::clearRows() {
    beginResetModel();
    ++changes_;
    rows_.clear();
    rows_.shrink_to_fit();
    store_->clear();
    keys_.clear();
    sortedCount_ = 0;
    unshown_ = 0;
    endResetModel();
}

TakenRows::TakenRows() = default;
TakenRows::~TakenRows() = default;

std::unique_ptr<TakenRows> Grid::takeRows() {
    auto taken = std::make_unique<TakenRows>();
    auto freshStore = std::make_unique<RowStore>();
    beginResetModel();
    ++changes_;
    taken->store_ = std::exchange(store_, std::move(freshStore));
    taken->rows_.swap(rows_);
    std::swap(taken->keys_, keys_);
    sortedCount_ = 0;
    unshown_ = 0;
    endResetModel();
    return taken;
}

void Grid::swapContents(Grid& other) {
    if (&other == this) return;
    beginResetModel();
    other.beginResetModel();
    ++changes_;
    ++other.changes_;
    std::swap(store_, other.store_);
    std::swap(rows_, other.rows_);
    std::swap(keys_, other.keys_);
    std::swap(columns_, other.columns_);
    std::swap(sortKey_, other.sortKey_);
    std::swap(sortOrder_, other.sortOrder_);
    std::swap(sorted_, other.sorted_);
    std::swap(sortedCount_, other.sortedCount_);
    other.unshown_ = 0;
    unshown_ = std::max(0, count() - kRowsShownAtOnce);
    other.endResetModel();
    endResetModel();
    if (unshown_ > 0 && !showScheduled_) {
        showScheduled_ = true;
        QTimer::singleShot(0, this, &Grid::showSomeRows);
    }
}

void Grid::showSomeRows() {
    showScheduled_ = false;
    if (unshown_ == 0) return;
    const int shown = std::min(unshown_, kRowsShownAtOnce);
    const int first = count() - unshown_;
    beginInsertRows({}, first, first + shown - 1);
    unshown_ -= shown;
    endInsertRows();
    if (unshown_ > 0) {
        showScheduled_ = true;
        QTimer::singleShot(0, this, &Grid::showSomeRows);
    }
}

void Grid::showAllRows() {
    if (unshown_ == 0) return;
    const int first = count() - unshown_;
    beginInsertRows({}, first, count() - 1);
    unshown_ = 0;
    endInsertRows();
}

int Grid::rowOfKey(const QString& key) const {
    if (key.isEmpty()) return -1;
    const std::size_t slot = findKey(key);
    return slot == FlatIndex::npos ? -1 : keys_.numberAt(slot);
}

QString Grid::key(int row) const {
    if (row < 0 || row >= count()) return {};
    return rows_[row]->key().toString();
}

bool Grid::setKey(int row, const QString& key) {
    if (row < 0 || row >= count()) return false;
    const CellText old = rows_[row]->key();
    if (CellText(key) == old) return true;
    if (!key.isEmpty() && findKey(key) != FlatIndex::npos) return false;
    // The key lives in the row's allocation: the row is written anew with it. Both allocations
    // come before any change, so that a refusal leaves the row and the index as they were.
    if (!key.isEmpty()) keys_.reserve(keys_.size() + 1);
    RowTexts texts = rowTexts(*rows_[row]);
    texts[kRowCells] = key;
    const RowPtr fresh = store_->make(texts, rows_[row]->checked());
    ++changes_;
    if (!old.isEmpty()) keys_.erase(findKey(old));
    freeRow(rows_[row]);
    rows_[row] = fresh;
    if (!key.isEmpty()) keys_.insert(FlatIndex::hashOf(key), row);
    return true;
}

CellText Grid::cellText(int row, int cell) const {
    if (row < 0 || row >= count()) return {};
    return rows_[row]->cell(cell);
}

void Grid::setCell(int row, int cell, const QString& text) {
    if (row < 0 || row >= count() || cell < 0 || cell >= kMaxCells) return;
    showAllRows();
    ++changes_;
    store_->replaceCell(rows_[row], cell, text);
    if (cell == sortKey_ && static_cast<std::size_t>(row) < sortedCount_) sortedCount_ = row;
    if (cell < columns()) {
        const QModelIndex at = index(row, cell);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }
}

void Grid::setTexts(const std::function<QString(int row)>& textOf) {
    setTextViews([&textOf, text = QString()](int row) mutable -> CellText {
        text = textOf(row);
        return text;
    });
}

void Grid::setTextViews(const std::function<CellText(int row)>& textOf) {
    setTextViews(0, count(), textOf);
}

void Grid::setTextViews(int from, int to, const std::function<CellText(int row)>& textOf) {
    from = std::max(from, 0);
    to = std::min(to, count());
    if (from >= to) return;
    showAllRows();
    ++changes_;
    for (int r = from; r < to; ++r) {
        prefetchCell(static_cast<std::size_t>(r), 0);
        store_->replaceCell(rows_[r], 0, textOf(r));
    }
    // New row texts move no row: the rows keep their places even when the grid is sorted by
    // them (position numbers after a sort by "Pos"), and rows added later merge in around them.
    if (columns() > 0) emit dataChanged(index(from, 0), index(to - 1, 0), {Qt::DisplayRole});
}

void Grid::setTextViews(int from, int to, unsigned threads,
                        const std::function<CellText(int row, unsigned thread)>& textOf) {
    from = std::max(from, 0);
    to = std::min(to, count());
    if (from >= to) return;
    if (threads <= 1) {
        setTextViews(from, to, [&textOf](int row) { return textOf(row, 0); });
        return;
    }
    showAllRows();
    ++changes_;
    // Each thread writes the texts that fit in place in its slice of the rows; the rows that
    // need room of their own (the store is this thread's) are made here afterwards.
    std::vector<std::vector<int>> left(threads);
    const auto n = static_cast<std::size_t>(to - from);
    InParallel(threads, [&](unsigned t) {
        const Slice s = SliceOf(n, t, threads);
        const auto end = static_cast<std::size_t>(from) + s.end;
        for (std::size_t r = static_cast<std::size_t>(from) + s.begin; r < end; ++r) {
            prefetchRowText(rows_, r, end, Row::slotOf(0));
            if (!store_->replaceCellInPlace(*rows_[r], 0, textOf(static_cast<int>(r), t)))
                left[t].push_back(static_cast<int>(r));
        }
    });
    for (const std::vector<int>& rows : left)
        for (const int r : rows) store_->replaceCell(rows_[r], 0, textOf(r, 0));
    if (columns() > 0) emit dataChanged(index(from, 0), index(to - 1, 0), {Qt::DisplayRole});
}

bool Grid::checked(int row) const {
    return row >= 0 && row < count() && rows_[row]->checked();
}

void Grid::setChecked(int row, bool on) {
    if (row < 0 || row >= count() || rows_[row]->checked() == on) return;
    showAllRows();
    // A row read by a sort plan moves to be written, which the plan must hear of.
    if (store_->held()) ++changes_;
    store_->writable(rows_[row])->setChecked(on);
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
    keys.offsets.reserve(n + 1);
    for (std::size_t r = 0; r < n; ++r) {
        prefetchCell(r, sortKey_);
        appendText(keys, rows_[r]->cell(sortKey_));
    }
    keys.offsets.push_back(static_cast<quint32>(keys.texts.size()));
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

    showAllRows();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    ++changes_;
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

std::size_t Grid::textUnitsAbout(int cell) const {
    // The texts of rows spread evenly over the grid: a few thousand cache misses, against a copy
    // of millions of rows.
    constexpr std::size_t kSamples = 4096;
    const std::size_t n = rows_.size();
    if (n == 0) return 0;
    const std::size_t step = std::max<std::size_t>(1, n / kSamples);
    std::size_t units = 0;
    std::size_t sampled = 0;
    for (std::size_t r = 0; r < n; r += step, ++sampled) units += rows_[r]->cell(cell).size();
    // A quarter more than the rows read have on average, and a little more for a small grid.
    const double perRow = static_cast<double>(units) / static_cast<double>(sampled);
    return static_cast<std::size_t>(perRow * 1.25 * static_cast<double>(n)) + 4096;
}

std::unique_ptr<SortPlan> Grid::planSort(int key, SortOrder order) const {
    return std::unique_ptr<SortPlan>(new SortPlan(std::clamp(key, 0, kMaxCells - 1), order));
}

bool SortPlan::take(const Grid& grid, std::size_t rows) {
    if (!hold_ || grid.changes_ != changes_) {
        changes_ = grid.changes_;
        count_ = grid.rows_.size();
        rows_.clear();
        rows_.reserve(count_);
        hold_ = grid.store_->hold();
        unitsAbout_ = grid.textUnitsAbout(key_);
    }
    // Rows appended since the start have fresh memory, which the hold need not cover.
    const std::size_t end = rows_.size() + std::min(rows, count_ - rows_.size());
    rows_.insert(rows_.end(), grid.rows_.begin() + std::ptrdiff_t(rows_.size()),
                 grid.rows_.begin() + std::ptrdiff_t(end));
    return rows_.size() == count_;
}

namespace {
// Below this many rows a sort plan runs on one thread.
constexpr std::size_t kParallelRows = std::size_t{1} << 16;
// Rows read between two looks at whether a run was asked to stop.
constexpr std::size_t kRowsBetweenStops = 4096;
}  // namespace

void SortPlan::run(unsigned threads) {
    ran_ = false;
    if (!taken()) return;
    const std::size_t n = rows_.size();
    if (n < kParallelRows) threads = 1;
    threads = std::max(threads, 1U);
    const int slot = Row::slotOf(key_);

    // The column's texts and the keys' hashes, one slice of the rows per thread. The rows lie
    // in memory in no relation to their order: the rows some places ahead are asked for early.
    std::vector<PackedTexts> parts(threads);
    std::vector<quint32> hashes(n);
    std::vector<unsigned char> keyed(n);
    InParallel(threads, [&](unsigned t) {
        const Slice s = SliceOf(n, t, threads);
        PackedTexts& part = parts[t];
        // Room for the slice's texts from the start: a vector grown midway copies megabytes.
        part.texts.reserve(unitsAbout_ / threads + 64);
        part.offsets.reserve(s.end - s.begin);
        for (std::size_t r = s.begin; r < s.end; ++r) {
            if (r % kRowsBetweenStops == 0 && stopped()) return;
            prefetchRowText(rows_, r, s.end, slot);
            prefetchRowText(rows_, r, s.end, Row::kKeySlot);
            const Row& row = *rows_[r];
            appendText(part, row.text(slot));
            const CellText key = row.key();
            keyed[r] = key.isEmpty() ? 0 : 1;
            hashes[r] = key.isEmpty() ? 0 : FlatIndex::hashOf(key);
        }
    });
    // Everything needed from the rows has been read.
    hold_.reset();
    if (stopped()) return;
    PackedTexts texts;
    std::vector<std::size_t> unitsBefore(threads + 1, 0);
    for (unsigned t = 0; t < threads; ++t) unitsBefore[t + 1] = unitsBefore[t] + parts[t].texts.size();
    texts.texts.resize(unitsBefore[threads]);
    texts.offsets.resize(n + 1);
    InParallel(threads, [&](unsigned t) {
        const Slice s = SliceOf(n, t, threads);
        const PackedTexts& part = parts[t];
        std::copy(part.texts.begin(), part.texts.end(), texts.texts.begin() + std::ptrdiff_t(unitsBefore[t]));
        for (std::size_t r = s.begin; r < s.end; ++r)
            texts.offsets[r] = static_cast<quint32>(part.offsets[r - s.begin] + unitsBefore[t]);
        std::vector<char16_t>().swap(parts[t].texts);
        std::vector<quint32>().swap(parts[t].offsets);
    });
    texts.offsets[n] = static_cast<quint32>(unitsBefore[threads]);

    std::vector<quint32> items(n);
    for (std::size_t r = 0; r < n; ++r) items[r] = static_cast<quint32>(r);
    StableTextSort(items, texts, order_ == Grid::Descending, threads);
    if (stopped()) return;
    std::vector<char16_t>().swap(texts.texts);
    std::vector<quint32>().swap(texts.offsets);

    newPosition_.assign(n, 0);
    sorted_.assign(n, nullptr);
    std::vector<std::size_t> keysBefore(threads + 1, 0);
    std::vector<unsigned char> movedIn(threads, 0);
    InParallel(threads, [&](unsigned t) {
        const Slice s = SliceOf(n, t, threads);
        std::size_t keys = 0;
        for (std::size_t i = s.begin; i < s.end; ++i) {
            newPosition_[items[i]] = static_cast<int>(i);
            sorted_[i] = rows_[items[i]];
            movedIn[t] |= items[i] != i ? 1 : 0;
            keys += keyed[items[i]];
        }
        keysBefore[t + 1] = keys;
    });
    moved_ = std::find(movedIn.begin(), movedIn.end(), 1) != movedIn.end();
    for (unsigned t = 0; t < threads; ++t) keysBefore[t + 1] += keysBefore[t];
    std::vector<FlatIndex::Entry> entries(keysBefore[threads]);
    InParallel(threads, [&](unsigned t) {
        const Slice s = SliceOf(n, t, threads);
        std::size_t at = keysBefore[t];
        for (std::size_t i = s.begin; i < s.end; ++i)
            if (keyed[items[i]]) entries[at++] = {hashes[items[i]], static_cast<int>(i)};
    });
    if (stopped()) return;
    index_ = FlatIndex::of(entries, n, threads);
    std::vector<Row*>().swap(rows_);
    ran_ = true;
}

bool Grid::applySort(SortPlan& plan) {
    if (!plan.ran_ || plan.changes_ != changes_ || plan.count_ > rows_.size()) return false;
    const std::size_t n = plan.count_;
    if (plan.moved_) {
        // Everything that can fail comes first: the rows appended since the plan began join the
        // new order after the sorted ones, and their keys the new index.
        std::vector<RowPtr>& sorted = plan.sorted_;
        sorted.reserve(std::max(rows_.capacity(), rows_.size()));
        sorted.insert(sorted.end(), rows_.begin() + static_cast<std::ptrdiff_t>(n), rows_.end());
        plan.index_.reserve(keys_.size());
        for (std::size_t r = n; r < rows_.size(); ++r) {
            const CellText key = rows_[r]->key();
            if (!key.isEmpty()) plan.index_.insert(FlatIndex::hashOf(key), static_cast<int>(r));
        }
        showAllRows();
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        ++changes_;
        const QModelIndexList before = persistentIndexList();
        rows_.swap(sorted);
        std::swap(keys_, plan.index_);
        const auto moved = [&plan, n](int r) { return r < static_cast<int>(n) ? plan.newPosition_[r] : r; };
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& at : before) after.append(index(moved(at.row()), at.column()));
        changePersistentIndexList(before, after);
    }
    sortKey_ = plan.key_;
    sortOrder_ = plan.order_;
    sorted_ = true;
    sortedCount_ = n;
    if (plan.moved_) emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // The plan is spent: it cannot be applied twice.
    plan.ran_ = false;
    return true;
}

template <typename RowAt>
std::size_t Grid::findKey(CellText key, quint32 hash, const RowAt& rowAt) const {
    return keys_.find(hash, [&](int row) { return rowAt(row).key() == key; });
}

std::size_t Grid::findKey(CellText key) const {
    return findKey(key, FlatIndex::hashOf(key), [this](int r) -> const Row& { return *rows_[r]; });
}

int Grid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count() - unshown_;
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
    if (store_->held()) ++changes_;
    store_->writable(rows_[index.row()])->setChecked(on);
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
