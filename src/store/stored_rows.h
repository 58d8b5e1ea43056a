// StoredRows: rows as the kept scan holds them, one after another in one buffer: each row's key
// (UTF-8), its check mark and its cells in one piece. The cells are as compact as the grid's own
// texts: Latin-1 when every character of the row fits a byte, else UTF-16, each cell preceded by
// its length. This is a journal's record of what came in, not a second grid: nothing is looked up
// in it.
#pragma once

#include "grid/cell_text.h"
#include "grid/grid.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace brantolo::store {

class StoredRows final {
public:
    struct Row {
        QByteArrayView key;  // UTF-8
        bool checked = false;
        QByteArrayView cells;  // the cells' encoding (see DecodeCells)
    };

    // A row of these cells and this key.
    void append(std::span<const grid::CellText> cells, grid::CellText key, bool checked);
    void append(const QStringList& cells, const QString& key, bool checked = false);
    // Rows copied from a grid, their first `cells` cells each.
    void append(const grid::RowCopies& rows, int cells);
    // A row read back from the file, its cells already encoded.
    void appendEncoded(QByteArrayView key, bool checked, QByteArrayView cells);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Row row(std::size_t index) const;
    std::size_t bytes() const { return bytes_.size(); }
    void clear();
    // Moves the rows from `from` on into a new set (this one keeps those before).
    StoredRows takeFrom(std::size_t from);

private:
    struct Entry {
        std::size_t at;
        std::uint32_t keySize;
        std::uint32_t cellsSize;
        bool checked;
    };
    std::vector<char> bytes_;
    std::vector<Entry> entries_;
};

// The cells of an encoded row as CellText views, at most out.size() of them; returns how many
// there are, or -1 for an encoding that does not read (a damaged file). Latin-1 cells point into
// the encoding itself, UTF-16 cells into `scratch` (aligned); both stay valid while the encoding
// and the scratch do.
int DecodeCells(QByteArrayView encoded, std::span<grid::CellText> out, std::vector<char16_t>& scratch);

// The key's text.
inline QString KeyText(QByteArrayView key) {
    return QString::fromUtf8(key);
}

}  // namespace brantolo::store
