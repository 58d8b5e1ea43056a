#include "grid/grid.h"

#include "grid/text_sort.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

namespace brantolo::grid {

// A row lives in one allocation: this header, then the texts of all its cells back to back and
// its key after them, so that a pass over the rows touches one place per row, a sort moves
// pointers, not rows, and a key costs no allocation of its own.
struct Grid::Row {
    // ends[s] is where storage slot s stops in the texts. Cell k (k >= 1) lies in slot k - 1 and
    // the row text (cell 0) in the last slot: position numbers change length with every header
    // click, and stored last they move no other text when they do.
    std::array<quint32, kMaxCells> ends{};
    quint32 capacity = 0;   // code units of room for the texts and the key
    quint32 keyLength = 0;  // the key follows the texts
    bool checked = false;

    char16_t* texts() { return reinterpret_cast<char16_t*>(this + 1); }
    const char16_t* texts() const { return reinterpret_cast<const char16_t*>(this + 1); }
    quint32 length() const { return ends[kMaxCells - 1]; }
    quint32 used() const { return length() + keyLength; }

    static Row* allocate(quint32 capacity) {
        static_assert(sizeof(Row) % alignof(char16_t) == 0, "the texts follow the header aligned");
        void* memory = ::operator new (sizeof(Row) + std::size_t{capacity} * sizeof(char16_t));
        Row* row = new (memory) Row;
        row->capacity = capacity;
        return row;
    }
};

void Grid::RowDeleter::operator()(Row* row) const {
    static_assert(std::is_trivially_destructible_v<Row>, "a row is freed without destroying members");
    ::operator delete(row);
}

namespace {
// Room for a row text that is still to come: rows are added with an empty "Pos" and get their
// position number later (up to six digits), which then fits without moving the row. With the
// allocator's 16-byte steps this room mostly costs nothing.
constexpr quint32 kSpareRoom = 8;

constexpr int slotOf(int cell) {
    return cell == 0 ? Grid::kMaxCells - 1 : cell - 1;
}
constexpr int cellOfSlot(int slot) {
    return slot == Grid::kMaxCells - 1 ? 0 : slot + 1;
}
}  // namespace

Grid::Grid(QObject* parent) : QAbstractTableModel(parent) {}

Grid::~Grid() = default;

// After a sort the rows lie in memory in no relation to the display order, so a pass over all
// rows would wait on a cache miss per row; asking for a row some places ahead overlaps those
// waits. A pass over one cell reads where the cell ends (in the header) and then its text: the
// header line is asked for first, the text once that header has arrived.
void Grid::prefetchCell(std::size_t row, int cell) const {
    const std::size_t headerAhead = row + kPrefetchDistance;
    const int slot = slotOf(cell);
    if (headerAhead < rows_.size()) __builtin_prefetch(&rows_[headerAhead]->ends[slot]);
    const std::size_t textAhead = row + kPrefetchDistance / 2;
    if (textAhead < rows_.size()) {
        const Row& ahead = *rows_[textAhead];
        __builtin_prefetch(ahead.texts() + (slot == 0 ? 0 : ahead.ends[slot - 1]));
    }
}

Grid::RowPtr Grid::makeRow(const QStringList& cells, const QString& key, bool checked) {
    CellViews views;
    const int n = std::min<int>(static_cast<int>(cells.size()), kMaxCells);
    for (int k = 0; k < n; ++k) views[k] = cells[k];
    return makeRow(views, n, key, checked);
}

Grid::RowPtr Grid::makeRow(const CellViews& cells, int n, const QString& key, bool checked) {
    quint32 total = static_cast<quint32>(key.size());
    for (int k = 0; k < n; ++k) total += static_cast<quint32>(cells[k].size());
    RowPtr row(Row::allocate(total + kSpareRoom));
    row->checked = checked;
    quint32 end = 0;
    for (int slot = 0; slot < kMaxCells; ++slot) {
        const int k = cellOfSlot(slot);
        if (k < n && !cells[k].isEmpty()) {
            std::memcpy(row->texts() + end, cells[k].data(), std::size_t(cells[k].size()) * sizeof(char16_t));
            end += static_cast<quint32>(cells[k].size());
        }
        row->ends[slot] = end;
    }
    if (!key.isEmpty())
        std::memcpy(row->texts() + end, key.data(), std::size_t(key.size()) * sizeof(char16_t));
    row->keyLength = static_cast<quint32>(key.size());
    return row;
}

QStringView Grid::keyOf(const Row& row) {
    return QStringView(row.texts() + row.length(), qsizetype(row.keyLength));
}

QStringView Grid::cellOf(const Row& row, int cell) {
    if (cell < 0 || cell >= kMaxCells) return {};
    const int slot = slotOf(cell);
    const quint32 begin = slot == 0 ? 0 : row.ends[slot - 1];
    return QStringView(row.texts() + begin, qsizetype(row.ends[slot] - begin));
}

void Grid::replaceCell(RowPtr& row, int cell, QStringView text) {
    const int slot = slotOf(cell);
    const quint32 begin = slot == 0 ? 0 : row->ends[slot - 1];
    const quint32 end = row->ends[slot];
    const auto size = static_cast<quint32>(text.size());
    if (size == end - begin) {
        // An empty view may carry no pointer at all, which memcpy must not be given.
        if (size > 0) std::memcpy(row->texts() + begin, text.data(), std::size_t{size} * sizeof(char16_t));
        return;
    }
    const quint32 used = row->used() - (end - begin) + size;
    if (used > row->capacity) {
        // Too long for the room: the row moves into a larger allocation.
        RowPtr larger(Row::allocate(used + kSpareRoom));
        larger->keyLength = row->keyLength;
        larger->checked = row->checked;
        larger->ends = row->ends;
        std::memcpy(larger->texts(), row->texts(), std::size_t{row->used()} * sizeof(char16_t));
        row = std::move(larger);
    }
    char16_t* texts = row->texts();
    // The texts after the cell and the key behind them move together.
    std::memmove(texts + begin + size, texts + end, std::size_t(row->used() - end) * sizeof(char16_t));
    if (size > 0) std::memcpy(texts + begin, text.data(), std::size_t{size} * sizeof(char16_t));
    const qint64 delta = qint64(size) - qint64(end - begin);
    for (int k = slot; k < kMaxCells; ++k) row->ends[k] = static_cast<quint32>(row->ends[k] + delta);
}

int Grid::appendRow(const QStringList& cells, const QString& key, bool checked) {
    const quint32 hash = key.isEmpty() ? 0 : FlatIndex::hashOf(key);
    if (!key.isEmpty() &&
        findKey(key, hash, [this](int r) -> const Row& { return *rows_[r]; }) != FlatIndex::npos)
        return -1;
    const int row = count();
    beginInsertRows({}, row, row);
    rows_.push_back(makeRow(cells, key, checked));
    if (!key.isEmpty()) {
        keys_.reserve(keys_.size() + 1);
        keys_.insert(hash, row);
    }
    endInsertRows();
    return row;
}

int Grid::appendRows(const std::vector<QStringList>& rows, const std::vector<QString>& keys) {
    const int first = count();
    std::vector<RowPtr> fresh;
    fresh.reserve(rows.size());
    // The batch's keys enter the index at once, pointing past the grid's rows into `fresh`, so
    // that a key repeated within the batch is found like one the grid holds.
    keys_.reserve(keys_.size() + std::min(rows.size(), keys.size()));
    const auto rowAt = [&](int r) -> const Row& { return r < first ? *rows_[r] : *fresh[r - first]; };
    // The hashes first, so that the index slots of keys some rows ahead can be asked for while
    // this row is made: in a grid of 100 000 keys the slots are mostly outside the caches.
    constexpr std::size_t kSlotsAhead = 8;
    std::vector<quint32> hashes(rows.size(), 0);
    for (std::size_t i = 0; i < rows.size() && i < keys.size(); ++i) {
        if (keys[i].isEmpty()) continue;
        hashes[i] = FlatIndex::hashOf(keys[i]);
        if (i < kSlotsAhead) keys_.prefetch(hashes[i]);
    }
    try {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i + kSlotsAhead < rows.size()) keys_.prefetch(hashes[i + kSlotsAhead]);
            const QString key = i < keys.size() ? keys[i] : QString();
            const quint32 hash = hashes[i];
            if (!key.isEmpty() && findKey(key, hash, rowAt) != FlatIndex::npos) continue;
            fresh.push_back(makeRow(rows[i], key, false));
            if (!key.isEmpty()) keys_.insert(hash, first + static_cast<int>(fresh.size()) - 1);
        }
    } catch (...) {
        // Out of memory midway: the index forgets the rows that never joined the grid.
        keys_.rebuild([first](int r) { return r < first ? r : -1; });
        throw;
    }
    if (fresh.empty()) return 0;
    beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    endInsertRows();
    return static_cast<int>(fresh.size());
}

int Grid::appendRows(std::size_t count, int cells,
                     const std::function<QStringView(std::size_t row, int cell)>& cellOf) {
    if (count == 0) return 0;
    const int n = std::clamp(cells, 0, kMaxCells);
    std::vector<RowPtr> fresh;
    fresh.reserve(count);
    CellViews views;
    for (std::size_t i = 0; i < count; ++i) {
        for (int k = 0; k < n; ++k) views[k] = cellOf(i, k);
        fresh.push_back(makeRow(views, n, QString(), false));
    }
    const int first = this->count();
    beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    endInsertRows();
    return static_cast<int>(fresh.size());
}

void Grid::removeRowAt(int row) {
    if (row < 0 || row >= count()) return;
    beginRemoveRows({}, row, row);
    const QStringView key = keyOf(*rows_[row]);
    if (!key.isEmpty()) keys_.erase(findKey(key));
    rows_.erase(rows_.begin() + row);
    if (static_cast<std::size_t>(row) < sortedCount_) --sortedCount_;
    keys_.renumber([row](int r) { return r > row ? r - 1 : r; });
    endRemoveRows();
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
    // The kept rows move up in place (a removed row is freed when a kept one takes its place, or
    // by the resize), and the vector keeps its room for the rows still to come.
    std::vector<int> newPosition(rows_.size(), -1);
    std::size_t sortedKept = 0;
    std::size_t kept = 0;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (gone[r]) continue;
        if (r < sortedCount_) ++sortedKept;
        newPosition[r] = static_cast<int>(kept);
        if (kept != r) rows_[kept] = std::move(rows_[r]);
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
    keys_.clear();
    sortedCount_ = 0;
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
    const QStringView old = keyOf(*rows_[row]);
    if (key == old) return true;
    if (!key.isEmpty() && findKey(key) != FlatIndex::npos) return false;
    if (!old.isEmpty()) keys_.erase(findKey(old));
    // The key lives in the row's allocation: the row is written anew with it.
    const Row& r = *rows_[row];
    RowPtr fresh(Row::allocate(r.length() + static_cast<quint32>(key.size()) + kSpareRoom));
    fresh->ends = r.ends;
    fresh->checked = r.checked;
    std::memcpy(fresh->texts(), r.texts(), std::size_t{r.length()} * sizeof(char16_t));
    if (!key.isEmpty())
        std::memcpy(fresh->texts() + r.length(), key.data(), std::size_t(key.size()) * sizeof(char16_t));
    fresh->keyLength = static_cast<quint32>(key.size());
    rows_[row] = std::move(fresh);
    if (!key.isEmpty()) {
        keys_.reserve(keys_.size() + 1);
        keys_.insert(FlatIndex::hashOf(key), row);
    }
    return true;
}

QStringView Grid::cellView(int row, int cell) const {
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
    return row >= 0 && row < count() && rows_[row]->checked;
}

void Grid::setChecked(int row, bool on) {
    if (row < 0 || row >= count() || rows_[row]->checked == on) return;
    rows_[row]->checked = on;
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
        const QStringView key = cellOf(*rows_[r], sortKey_);
        keys.offsets[r] = static_cast<quint32>(keys.texts.size());
        keys.texts.insert(keys.texts.end(), key.utf16(), key.utf16() + key.size());
    }
    keys.offsets[n] = static_cast<quint32>(keys.texts.size());
    const bool descending = sortOrder_ == Descending;
    auto text = [&keys](quint32 r) {
        return std::u16string_view(keys.texts.data() + keys.offsets[r],
                                   keys.offsets[r + 1] - keys.offsets[r]);
    };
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
    for (const quint32 item : items) sortedRows.push_back(std::move(rows_[item]));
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
std::size_t Grid::findKey(QStringView key, quint32 hash, const RowAt& rowAt) const {
    return keys_.find(hash, [&](int row) { return keyOf(rowAt(row)) == key; });
}

std::size_t Grid::findKey(QStringView key) const {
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
    if (role == Qt::DisplayRole) return cellView(index.row(), index.column()).toString();
    if (role == Qt::CheckStateRole && checkable_ && index.column() == 0)
        return rows_[index.row()]->checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool Grid::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the user's check-box clicks arrive here (through the view); they raise itemCheck.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return false;
    if (role != Qt::CheckStateRole || !checkable_ || index.column() != 0) return false;
    const bool on = value.toInt() == Qt::Checked;
    if (rows_[index.row()]->checked == on) return true;
    rows_[index.row()]->checked = on;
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
