// Grid: the table model behind every list view of the window (players, groups, teams, columns).
// Rows carry a text (cell 0), sub-item texts (cells 1..), an optional unique key and a check mark;
// columns carry a caption and a width in twips (0 hides the column); plus a sort state.
// Keys are kept in their rows and found through a FlatIndex of (hash, row) pairs.
#pragma once

#include "grid/cell_text.h"
#include "grid/flat_index.h"
#include "grid/row_store.h"
#include "grid/text_sort.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace brantolo::grid {

// Rows made away from any grid, on any thread, and moved into a grid in one step by
// Grid::appendRows(const RowBatch&): each row is made once, in the grid's own form, and moves in
// with one copy.
class RowBatch final {
public:
    // A row of these cells (those beyond Grid::kMaxCells dropped) and this key, unchecked.
    void append(const QStringList& cells, const QString& key);
    // The same for texts held elsewhere (a kept scan read back), copied in without a QString.
    void append(std::span<const CellText> cells, CellText key);
    std::size_t size() const { return offsets_.size(); }
    bool empty() const { return offsets_.empty(); }

private:
    friend class Grid;
    void append(const RowTexts& texts);
    std::vector<unsigned char> bytes_;  // the rows one after another
    std::vector<std::size_t> offsets_;  // where each row starts
    std::vector<quint32> hashes_;       // of each row's key; 0 for none
};

// Rows of a grid copied as they lie in its memory (Grid::copyRows): one copy of each row, nothing
// taken apart or encoded, so that another thread can read them while the grid changes or frees
// its own rows.
class RowCopies final {
public:
    std::size_t size() const { return offsets_.size(); }
    bool empty() const { return offsets_.empty(); }
    // The bytes the copies take.
    std::size_t bytes() const { return bytes_.size(); }
    // Row i's texts (its cells, then its key), pointing into this copy.
    RowTexts texts(std::size_t i) const { return rowTexts(row(i)); }
    bool checked(std::size_t i) const { return row(i).checked(); }
    void clear();
    // Moves the rows from `from` on into a new set (this one keeps those before).
    RowCopies takeFrom(std::size_t from);

private:
    friend class Grid;
    const Row& row(std::size_t i) const { return *reinterpret_cast<const Row*>(bytes_.data() + offsets_[i]); }
    std::vector<unsigned char> bytes_;  // the rows one after another, each 8-aligned
    std::vector<std::size_t> offsets_;  // where each row starts
};

class SortPlan;

// The rows taken out of a grid at once (Grid::takeRows), with their memory and their keys' index:
// all of it is given back when this goes, which may happen on any thread.
class TakenRows final {
public:
    TakenRows();
    ~TakenRows();
    Q_DISABLE_COPY_MOVE(TakenRows)

private:
    friend class Grid;
    std::unique_ptr<RowStore> store_;
    std::vector<Row*> rows_;
    FlatIndex keys_;
};

class Grid final : public QAbstractTableModel {
    Q_OBJECT

public:
    // Cells per row: cell 0 is the row text, cells 1.. are the sub-items.
    static constexpr int kMaxCells = kRowCells;
    // Width a column gets when appended without one (about 1440 twips, one inch).
    static constexpr float kDefaultColumnWidth = 1440.0F;

    explicit Grid(QObject* parent = nullptr);
    ~Grid() override;
    Q_DISABLE_COPY_MOVE(Grid)

    // --- rows (0-based positions in display order) ---
    int count() const { return static_cast<int>(rows_.size()); }
    // Appends a row; cells beyond kMaxCells are dropped. Returns its position, or -1 when the key
    // is non-empty and already held by another row (nothing is appended then).
    int appendRow(const QStringList& cells, const QString& key = {}, bool checked = false);
    // Appends many rows in one model insertion. Rows whose key is taken are skipped.
    // Returns how many rows were appended.
    int appendRows(const std::vector<QStringList>& rows, const std::vector<QString>& keys);
    // The same for rows made ahead, as they are (a row whose key is taken is skipped).
    int appendRows(const RowBatch& rows);
    // Room for `rows` rows in all (their keys too), so that the grid does not grow in steps while
    // a known number of rows comes in.
    void reserve(std::size_t rows);
    // Appends `count` rows without keys, cell k of row i being cellOf(i, k) for k < cells, in one
    // model insertion; the texts are copied straight into the rows. Returns the count.
    int appendRows(std::size_t count, int cells,
                   const std::function<CellText(std::size_t row, int cell)>& cellOf);
    void removeRowAt(int row);
    // Removes every row for which the predicate holds, as one model change. Returns the count.
    int removeRowsIf(const std::function<bool(int row)>& predicate);
    // The same in two steps: a removal of the rows marked in `gone` (one mark per row, non-zero
    // for a row that goes) is worked out without changing the grid, on any thread while nothing
    // changes it, and then applied in one short step on the grid's own thread. Applying returns
    // the rows removed; a removal planned when the grid held another count of rows removes none.
    // An applied removal holds the grid's old row list and index: it may go on any thread.
    class Removal;
    Removal planRemoval(const std::vector<char>& gone) const;
    int applyRemoval(Removal&& removal);
    // Appends copies of the rows from `first` to `last` (both included) to `into`.
    void copyRows(int first, int last, RowCopies& into) const;
    void clearRows();
    // The same, handing the rows over instead of freeing them: at hundreds of megabytes the
    // freeing takes longer than a window can wait.
    std::unique_ptr<TakenRows> takeRows();
    // Exchanges every row, column and the sort state with `other`, as one model reset of each:
    // a grid built away from any view (on another thread) takes the view's place in one short step.
    // The views of this grid learn of more than kRowsShownAtOnce rows in steps, one insertion of
    // that many rows per event pass (a view takes tens of milliseconds to lay out a million new
    // rows at once); the grid itself holds every row at once, and any change to its rows first
    // tells the views of all of them.
    void swapContents(Grid& other);
    static constexpr int kRowsShownAtOnce = 262'144;

    bool hasKey(const QString& key) const { return rowOfKey(key) >= 0; }
    int rowOfKey(const QString& key) const;
    QString key(int row) const;
    // Fails (false, nothing changed) when another row holds the key.
    bool setKey(int row, const QString& key);

    QString cell(int row, int cell) const { return cellText(row, cell).toString(); }
    // The cell's text where the row holds it (Latin-1 or UTF-16), valid until the row changes;
    // empty outside the grid. Passes over many rows read cells this way, without a copy.
    CellText cellText(int row, int cell) const;
    void setCell(int row, int cell, const QString& text);
    QString text(int row) const { return cell(row, 0); }
    void setText(int row, const QString& text) { setCell(row, 0, text); }
    // Sets cell 0 of every row from a function of its position, as one model change.
    void setTexts(const std::function<QString(int row)>& textOf);
    // The same from texts held by the function, each read before the function is called again.
    void setTextViews(const std::function<CellText(int row)>& textOf);
    // The same for the rows from `from` up to (not including) `to`.
    void setTextViews(int from, int to, const std::function<CellText(int row)>& textOf);
    // The same with the rows shared between `threads` threads, textOf(row, t) called on thread t
    // (each text read before the function is called again on that thread): for passes over
    // millions of rows, which the grid's thread waits for.
    void setTextViews(int from, int to, unsigned threads,
                      const std::function<CellText(int row, unsigned thread)>& textOf);
    // Counts every change of the rows other than appended rows and check marks (a check mark
    // counts while a sort plan reads the rows: the row moves to take it).
    quint64 changes() const { return changes_; }

    bool checked(int row) const;
    // A check mark set by the program raises no itemCheck.
    void setChecked(int row, bool on);

    // --- columns (0-based; column k shows cell k) ---
    int columns() const { return static_cast<int>(columns_.size()); }
    void appendColumn(const QString& caption, float width = kDefaultColumnWidth);
    void clearColumns();
    QString columnCaption(int column) const;
    float columnWidth(int column) const;
    void setColumnWidth(int column, float twips);

    // --- sort state ---
    enum SortOrder { Ascending = 0, Descending = 1 };
    int sortKey() const { return sortKey_; }
    SortOrder sortOrder() const { return sortOrder_; }
    bool isSorted() const { return sorted_; }
    // Sets the state; with the flag on the rows are sorted at once (stable, by code units).
    void setSortState(int key, SortOrder order, bool sorted);
    // With the flag on, moves rows appended since the last sort into their sorted place (stable).
    void restoreSortOrder();
    // A sort of the rows by `key` in `order`, worked out by the plan away from the grid (see
    // SortPlan); the grid is not changed by it.
    std::unique_ptr<SortPlan> planSort(int key, SortOrder order) const;
    // Puts a plan's order in place and sets the sort state (key, order, sorted) in one model
    // change. Rows appended since the plan began follow the sorted ones (restoreSortOrder merges
    // them). False, and nothing changed, when the plan has not run, or when the grid changed
    // since it began in more than appended rows: its order would then be wrong.
    bool applySort(SortPlan& plan);

    // --- user events, raised by the view widget ---
    // A user's click on a column header.
    void raiseColumnClick(int column) { emit columnClick(column); }

    // --- QAbstractItemModel ---
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Whether rows show a check box in column 0.
    void setCheckable(bool on) { checkable_ = on; }
    bool isCheckable() const { return checkable_; }

    // A pass over many rows calls this before it reads a row's cell: it asks the memory for that
    // cell some rows ahead, so that the pass does not wait on a cache miss per row (cell
    // kMaxCells: the row's key).
    void prefetchCell(std::size_t row, int cell) const;
    // The blocks of row memory the grid holds: a block whose rows are all gone is given back.
    std::size_t rowBlocksHeld() const;

signals:
    void columnClick(int column);
    // The user changed the check box of a row; the mark already holds the new state.
    void itemCheck(int row);
    void columnWidthChanged(int column);

private:
    friend class SortPlan;
    using RowPtr = Row*;
    void freeRow(RowPtr row) { store_->release(*row); }
    // Room for n more rows in rows_, growing it as push_back would, so that adding them cannot fail.
    void roomForRows(std::size_t n);
    // Copies the batch's rows whose keys are free into the store, into `fresh`, and their keys
    // into the index.
    template <typename RowAt>
    void moveIn(const RowBatch& batch, std::vector<RowPtr>& fresh, const RowAt& rowAt);
    void sortRange(std::size_t from);
    // About how many code units the texts of `cell` of all rows take, from a sample of the rows,
    // with room to spare.
    std::size_t textUnitsAbout(int cell) const;
    // The rows at the end the views have not been told of yet (after swapContents).
    void showSomeRows();
    void showAllRows();

    // The index slot of a key, or FlatIndex::npos; rowAt(r) gives the row an entry points to,
    // which lets a batch look up keys of rows that are not in the grid yet.
    template <typename RowAt>
    std::size_t findKey(CellText key, quint32 hash, const RowAt& rowAt) const;
    std::size_t findKey(CellText key) const;

    std::unique_ptr<RowStore> store_;
    std::vector<RowPtr> rows_;
    FlatIndex keys_;  // key -> row
    struct Column {
        QString caption;
        float width;
    };
    std::vector<Column> columns_;
    int sortKey_ = 0;
    SortOrder sortOrder_ = Ascending;
    bool sorted_ = false;
    std::size_t sortedCount_ = 0;  // rows known to be in sorted order (a prefix)
    // Counts every change of the rows other than appended rows and check marks: a sort planned
    // at one count is still right at the same count.
    quint64 changes_ = 0;
    bool checkable_ = false;
    int unshown_ = 0;  // rows at the end the views do not know of yet
    bool showScheduled_ = false;
};

// A sort of a grid's rows by one column, worked out away from the grid (Grid::planSort): take()
// takes the rows as they stand and a hold on their memory on the grid's thread (a copy of the
// row list, no texts: for millions of rows in slices between event passes); run() reads the column's texts
// and the keys from the rows and orders them on any thread, touching nothing else of the grid, so that the
// grid keeps its order and can be read, scrolled and changed meanwhile; Grid::applySort then puts the order
// in place in one short step, or refuses it when the grid changed in more than appended rows since take().
class SortPlan final {
public:
    int key() const { return key_; }
    Grid::SortOrder order() const { return order_; }
    // Takes up to `rows` more rows of the grid it was planned on (whose thread calls this); true
    // once every row the grid held at the start is taken. A grid changed in more than appended
    // rows meanwhile makes it start again.
    bool take(const Grid& grid, std::size_t rows = std::size_t(-1));
    bool taken() const { return hold_ != nullptr && rows_.size() == count_; }
    // Orders the rows taken, with up to `threads` threads. Any thread; not again.
    void run(unsigned threads = 1);
    bool ran() const { return ran_; }
    // Asks a run under way to end early, from any thread: it then leaves nothing to apply.
    void stop() { stopped_.store(true, std::memory_order_relaxed); }

private:
    friend class Grid;
    SortPlan(int key, Grid::SortOrder order) : key_(key), order_(order) {}
    bool stopped() const { return stopped_.load(std::memory_order_relaxed); }

    int key_;
    Grid::SortOrder order_;
    bool ran_ = false;
    std::atomic<bool> stopped_{false};
    quint64 changes_ = 0;         // the grid's count of changes when take() began
    std::size_t count_ = 0;       // rows the grid held then
    std::size_t unitsAbout_ = 0;  // about how many code units the column's texts take
    std::vector<Row*> rows_;
    std::shared_ptr<const RowStore::Hold> hold_;  // on the memory of rows_ until run() has read it
    // What run() makes: the rows in their new order, where each row goes, the key index for it.
    std::vector<Row*> sorted_;
    std::vector<int> newPosition_;
    FlatIndex index_;
    bool moved_ = false;
};

class Grid::Removal final {
public:
    int rows() const { return static_cast<int>(gone_); }

private:
    friend class Grid;
    std::size_t planned_ = 0;  // rows of the grid it was planned on
    std::vector<RowPtr> kept_;
    std::size_t gone_ = 0;
    std::vector<std::size_t> goneBytes_;  // of the rows that go, by the block that holds them
    std::size_t sortedKept_ = 0;
    FlatIndex keys_;  // the grid's index numbered for the kept rows; once applied, the old index
};

}  // namespace brantolo::grid
