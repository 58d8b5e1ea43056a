#include "grid/grid.h"

#include <algorithm>
#include <numeric>

namespace brantolo {

Grid::Grid(QObject* parent) : QAbstractTableModel(parent) {}

Grid::~Grid() = default;

Grid::Row Grid::makeRow(const QStringList& cells, const QString& key, bool checked) {
    Row row;
    row.key = key;
    row.checked = checked;
    const int n = std::min<int>(static_cast<int>(cells.size()), kMaxCells);
    qsizetype total = 0;
    for (int k = 0; k < n; ++k) total += cells[k].size();
    row.chars.reserve(total);
    for (int k = 0; k < kMaxCells; ++k) {
        if (k < n) row.chars += cells[k];
        row.ends[k] = static_cast<quint32>(row.chars.size());
    }
    return row;
}

QStringView Grid::cellOf(const Row& row, int cell) {
    if (cell < 0 || cell >= kMaxCells) return {};
    const quint32 begin = cell == 0 ? 0 : row.ends[cell - 1];
    return QStringView(row.chars).mid(begin, row.ends[cell] - begin);
}

int Grid::appendRow(const QStringList& cells, const QString& key, bool checked) {
    if (!key.isEmpty() && keyIndex_.contains(key)) return -1;
    const int row = count();
    beginInsertRows({}, row, row);
    rows_.push_back(makeRow(cells, key, checked));
    if (!key.isEmpty()) keyIndex_.insert(key, row);
    endInsertRows();
    return row;
}

int Grid::appendRows(const std::vector<QStringList>& rows, const std::vector<QString>& keys) {
    std::vector<Row> fresh;
    fresh.reserve(rows.size());
    QHash<QString, int> added;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString key = i < keys.size() ? keys[i] : QString();
        if (!key.isEmpty()) {
            if (keyIndex_.contains(key) || added.contains(key)) continue;
            added.insert(key, count() + static_cast<int>(fresh.size()));
        }
        fresh.push_back(makeRow(rows[i], key, false));
    }
    if (fresh.empty()) return 0;
    const int first = count();
    beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    keyIndex_.insert(added);
    endInsertRows();
    return static_cast<int>(fresh.size());
}

void Grid::removeRowAt(int row) {
    if (row < 0 || row >= count()) return;
    beginRemoveRows({}, row, row);
    if (!rows_[row].key.isEmpty()) keyIndex_.remove(rows_[row].key);
    rows_.erase(rows_.begin() + row);
    if (static_cast<std::size_t>(row) < sortedCount_) --sortedCount_;
    reindexKeys();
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
    std::vector<Row> kept;
    kept.reserve(rows_.size() - removed);
    std::size_t sortedKept = 0;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (gone[r]) continue;
        if (r < sortedCount_) ++sortedKept;
        kept.push_back(std::move(rows_[r]));
    }
    rows_ = std::move(kept);
    sortedCount_ = sortedKept;
    reindexKeys();
    endResetModel();
    return removed;
}

void Grid::clearRows() {
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    keyIndex_.clear();
    keyIndex_.squeeze();
    sortedCount_ = 0;
    endResetModel();
}

void Grid::reindexKeys() {
    keyIndex_.clear();
    keyIndex_.reserve(static_cast<qsizetype>(rows_.size()));
    for (int r = 0; r < count(); ++r) {
        if (!rows_[r].key.isEmpty()) keyIndex_.insert(rows_[r].key, r);
    }
}

int Grid::rowOfKey(const QString& key) const { return keyIndex_.value(key, -1); }

QString Grid::key(int row) const {
    if (row < 0 || row >= count()) return {};
    return rows_[row].key;
}

bool Grid::setKey(int row, const QString& key) {
    if (row < 0 || row >= count()) return false;
    Row& r = rows_[row];
    if (key == r.key) return true;
    if (!key.isEmpty() && keyIndex_.contains(key)) return false;
    if (!r.key.isEmpty()) keyIndex_.remove(r.key);
    r.key = key;
    if (!key.isEmpty()) keyIndex_.insert(key, row);
    return true;
}

QStringView Grid::cellView(int row, int cell) const {
    if (row < 0 || row >= count()) return {};
    return cellOf(rows_[row], cell);
}

void Grid::setCell(int row, int cell, const QString& text) {
    if (row < 0 || row >= count() || cell < 0 || cell >= kMaxCells) return;
    Row& r = rows_[row];
    const quint32 begin = cell == 0 ? 0 : r.ends[cell - 1];
    const quint32 oldLength = r.ends[cell] - begin;
    r.chars.replace(begin, oldLength, text);
    const qint64 delta = static_cast<qint64>(text.size()) - oldLength;
    for (int k = cell; k < kMaxCells; ++k) r.ends[k] = static_cast<quint32>(r.ends[k] + delta);
    if (cell == sortKey_ && static_cast<std::size_t>(row) < sortedCount_) sortedCount_ = row;
    if (cell < columns()) {
        const QModelIndex at = index(row, cell);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }
}

void Grid::setTexts(const std::function<QString(int row)>& textOf) {
    if (rows_.empty()) return;
    for (int r = 0; r < count(); ++r) {
        Row& row = rows_[r];
        const QString text = textOf(r);
        const quint32 oldLength = row.ends[0];
        row.chars.replace(0, oldLength, text);
        const qint64 delta = static_cast<qint64>(text.size()) - oldLength;
        for (int k = 0; k < kMaxCells; ++k) row.ends[k] = static_cast<quint32>(row.ends[k] + delta);
    }
    if (sortKey_ == 0) sortedCount_ = 0;
    if (columns() > 0) emit dataChanged(index(0, 0), index(count() - 1, 0), {Qt::DisplayRole});
}

bool Grid::checked(int row) const { return row >= 0 && row < count() && rows_[row].checked; }

void Grid::setChecked(int row, bool on) {
    if (row < 0 || row >= count() || rows_[row].checked == on) return;
    rows_[row].checked = on;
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
    std::vector<QStringView> keys(n);
    for (std::size_t r = 0; r < n; ++r) keys[r] = cellOf(rows_[r], sortKey_);
    const bool descending = sortOrder_ == Descending;
    // Texts compare by UTF-16 code units, case-sensitive, without any locale collation.
    auto less = [&](quint32 a, quint32 b) {
        const int c = keys[a].compare(keys[b], Qt::CaseSensitive);
        return descending ? c > 0 : c < 0;
    };
    std::vector<quint32> order(n);
    std::iota(order.begin(), order.end(), 0U);
    const auto middle = order.begin() + static_cast<std::ptrdiff_t>(from);
    if (from > 0 && std::is_sorted(order.begin(), middle, less)) {
        std::stable_sort(middle, order.end(), less);
        std::inplace_merge(order.begin(), middle, order.end(), less);
    } else {
        std::stable_sort(order.begin(), order.end(), less);
    }
    sortedCount_ = n;
    if (std::is_sorted(order.begin(), order.end())) return;  // already in place

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> newPosition(n);
    std::vector<Row> sortedRows;
    sortedRows.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        newPosition[order[i]] = static_cast<int>(i);
        sortedRows.push_back(std::move(rows_[order[i]]));
    }
    rows_ = std::move(sortedRows);
    reindexKeys();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& at : before) after.append(index(newPosition[at.row()], at.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int Grid::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

int Grid::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns(); }

QVariant Grid::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    if (role == Qt::DisplayRole) return cellView(index.row(), index.column()).toString();
    if (role == Qt::CheckStateRole && checkable_ && index.column() == 0)
        return rows_[index.row()].checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool Grid::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the user's check-box clicks arrive here (through the view); they raise itemCheck.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return false;
    if (role != Qt::CheckStateRole || !checkable_ || index.column() != 0) return false;
    const bool on = value.toInt() == Qt::Checked;
    if (rows_[index.row()].checked == on) return true;
    rows_[index.row()].checked = on;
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

}  // namespace brantolo
