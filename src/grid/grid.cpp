#include "grid/grid.h"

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

    quint32 capacity = 0;  // code units of room for the texts
    quint8 flags = 0;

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
    const void* endAddress(int slot) const {
        return longEnds() ? static_cast<const void*>(reinterpret_cast<const quint32*>(base()) + slot)
                          : static_cast<const void*>(reinterpret_cast<const quint16*>(base()) + slot);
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

    // A row of room for `capacity` code units; the allocation is rounded up to the allocator's
    // step, and the room with it.
    static Row* allocate(quint32 capacity, bool latin1, bool longEnds) {
        static_assert(sizeof(Row) % alignof(quint32) == 0, "the ends follow the header aligned");
        const std::size_t unit = latin1 ? 1 : 2;
        const std::size_t fixed = sizeof(Row) + endsBytes(longEnds);
        // glibc hands out chunks in 16-byte steps with 8 bytes of its own in each.
        const std::size_t bytes = (fixed + capacity * unit + 8 + 15) / 16 * 16 - 8;
        void* memory = ::operator new(bytes);
        Row* row = new (memory) Row;
        row->capacity = static_cast<quint32>((bytes - fixed) / unit);
        row->flags = quint8((latin1 ? kLatin1 : 0) | (longEnds ? kLongEnds : 0));
        return row;
    }
};

void Grid::RowDeleter::operator()(Row* row) const {
    static_assert(std::is_trivially_destructible_v<Row>, "a row is freed without destroying members");
    ::operator delete(row);
}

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

Grid::Grid(QObject* parent) : QAbstractTableModel(parent) {}

Grid::~Grid() = default;

// After a sort the rows lie in memory in no relation to the display order, so a pass over all
// rows would wait on a cache miss per row; asking for a row some places ahead overlaps those
// waits. A pass over one cell reads where the cell ends (in the header) and then its text: the
// header line is asked for first, the text once that header has arrived.
void Grid::prefetchCell(std::size_t row, int cell) const {
    const std::size_t headerAhead = row + kPrefetchDistance;
    const int slot = slotOf(cell);
    if (headerAhead < rows_.size()) __builtin_prefetch(rows_[headerAhead]->endAddress(slot));
    const std::size_t textAhead = row + kPrefetchDistance / 2;
    if (textAhead < rows_.size()) {
        const Row& ahead = *rows_[textAhead];
        __builtin_prefetch(ahead.texts() + ahead.begin(slot) * ahead.unitSize());
    }
}

Grid::RowPtr Grid::makeRow(const QStringList& cells, const QString& key, bool checked) {
    RowTexts texts;
    const int n = std::min<int>(static_cast<int>(cells.size()), kMaxCells);
    for (int k = 0; k < n; ++k) texts[k] = cells[k];
    texts[kMaxCells] = key;
    return makeRow(texts, checked);
}

Grid::RowPtr Grid::makeRow(const RowTexts& texts, bool checked) {
    quint32 total = 0;
    bool latin1 = true;
    for (const CellText& text : texts) {
        total += static_cast<quint32>(text.size());
        latin1 = latin1 && fitsLatin1(text);
    }
    const quint32 capacity = total + kSpareRoom;
    RowPtr row(Row::allocate(capacity, latin1, capacity > kShortEndsLimit));
    row->setChecked(checked);
    quint32 end = 0;
    const std::size_t unit = row->unitSize();
    for (int slot = 0; slot < Row::kSlots; ++slot) {
        const CellText& text = texts[cellOfSlot(slot)];
        writeText(row->texts() + end * unit, latin1, text);
        end += static_cast<quint32>(text.size());
        row->setEnd(slot, end);
    }
    return row;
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
        row = std::move(fresh);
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
                     const std::function<CellText(std::size_t row, int cell)>& cellOf) {
    if (count == 0) return 0;
    const int n = std::clamp(cells, 0, kMaxCells);
    std::vector<RowPtr> fresh;
    fresh.reserve(count);
    RowTexts texts;
    for (std::size_t i = 0; i < count; ++i) {
        for (int k = 0; k < n; ++k) texts[k] = cellOf(i, k);
        fresh.push_back(makeRow(texts, false));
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
    const CellText key = keyOf(*rows_[row]);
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
    const CellText old = keyOf(*rows_[row]);
    if (CellText(key) == old) return true;
    if (!key.isEmpty() && findKey(key) != FlatIndex::npos) return false;
    if (!old.isEmpty()) keys_.erase(findKey(old));
    // The key lives in the row's allocation: the row is written anew with it.
    RowTexts texts = textsOf(*rows_[row]);
    texts[kMaxCells] = key;
    RowPtr fresh = makeRow(texts, rows_[row]->checked());
    rows_[row] = std::move(fresh);
    if (!key.isEmpty()) {
        keys_.reserve(keys_.size() + 1);
        keys_.insert(FlatIndex::hashOf(key), row);
    }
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
