/*
 * Packs rows into one growing byte buffer, with a table of entries that tells where each row
 * starts and how its bytes split into key and cells. The cells' part opens with a form byte that
 * tells the reader the width of the characters after it. DecodeCells undoes what the append path
 * writes, so form byte, lengths and byte order must change on both sides together. Rows lie
 * without gaps in the order they were appended, which takeFrom relies on to cut the buffer at one
 * offset.
 */
#include "store/stored_rows.h"
#include "store/length_prefix.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace brantolo::store {

namespace {

// The first byte of a row's cells. Rows already encoded carry these values, so changing them makes
// such rows unreadable.
constexpr char kLatin1 = 0;
constexpr char kUtf16 = 1;

// A text held in UTF-16 may still fit: "é" (0xE9) passes, "ő" (0x151) does not. An empty text
// passes.
bool allLatin1(grid::CellText text) {
    if (text.isLatin1()) return true;
    const QStringView wide = text.utf16();
    for (const QChar c : wide)
        if (c.unicode() > 0xFF) return false;
    return true;
}

void putLatin1(std::vector<char>& out, grid::CellText text) {
    putLength(out, static_cast<std::size_t>(text.size()));
    if (text.isLatin1()) {
        out.insert(out.end(), text.latin1().data(), text.latin1().data() + text.size());
        return;
    }
    // Drops the high byte, which loses nothing only because the caller has checked the whole row
    // with allLatin1.
    for (const QChar c : text.utf16()) out.push_back(static_cast<char>(c.unicode()));
}

// The length counts 16-bit units, not bytes. Each unit goes low byte first whatever the machine's
// order: 0x0151 is written as 51 01.
void putUtf16(std::vector<char>& out, grid::CellText text) {
    putLength(out, static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i);
        out.push_back(static_cast<char>(unit & 0xFF));
        out.push_back(static_cast<char>(unit >> 8));
    }
}

void putKey(std::vector<char>& out, grid::CellText key) {
    if (key.isLatin1()) {
        bool ascii = true;
        for (const char c : key.latin1())
            if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
        // ASCII is the same in Latin-1 and UTF-8, so these bytes go in without a QString between.
        // From 0x80 on they differ: 0xE9 becomes C3 A9.
        if (ascii) {
            out.insert(out.end(), key.latin1().data(), key.latin1().data() + key.size());
            return;
        }
    }
    const QByteArray utf8 = key.toString().toUtf8();
    out.insert(out.end(), utf8.begin(), utf8.end());
}

}  // namespace

void StoredRows::append(std::span<const grid::CellText> cells, grid::CellText key, bool checked) {
    const std::size_t at = bytes_.size();
    putKey(bytes_, key);
    // Measured from the buffer, as a key may take more bytes in UTF-8 than it has characters.
    const std::size_t cellsAt = bytes_.size();
    bool latin1 = true;
    bool held = true;  // every cell held in Latin-1 by its row: each is copied in one piece
    // The form byte, then one length byte and the characters of each cell: "ab" and "" need 1 + 3
    // + 1 = 5. This is exact only when every length is below 128.
    std::size_t room = 1;
    for (const grid::CellText& cell : cells) {
        held = held && cell.isLatin1();
        if (!allLatin1(cell)) latin1 = false;
        room += static_cast<std::size_t>(cell.size()) + 1;
    }
    if (held && latin1) {
        // The lengths of cells shorter than 128 take one byte; a longer one takes the slow way.
        bool short_ = true;
        for (const grid::CellText& cell : cells) short_ = short_ && cell.size() < 0x80;
        if (short_) {
            bytes_.resize(cellsAt + room);
            char* out = bytes_.data() + cellsAt;
            *out++ = kLatin1;
            for (const grid::CellText& cell : cells) {
                *out++ = static_cast<char>(cell.size());
                // An empty text may have a null pointer, which memcpy must not get even for zero
                // bytes.
                if (cell.size() > 0)
                    std::memcpy(out, cell.latin1().data(), static_cast<std::size_t>(cell.size()));
                out += cell.size();
            }
            entries_.push_back(
                {at, static_cast<std::uint32_t>(cellsAt - at), static_cast<std::uint32_t>(room), checked});
            return;
        }
    }
    // One wide character puts the whole row in UTF-16, since there is a single form byte per row.
    bytes_.push_back(latin1 ? kLatin1 : kUtf16);
    for (const grid::CellText& cell : cells) latin1 ? putLatin1(bytes_, cell) : putUtf16(bytes_, cell);
    entries_.push_back({at, static_cast<std::uint32_t>(cellsAt - at),
                        static_cast<std::uint32_t>(bytes_.size() - cellsAt), checked});
}

void StoredRows::append(const QStringList& cells, const QString& key, bool checked) {
    std::vector<grid::CellText> texts(cells.begin(), cells.end());
    append(texts, grid::CellText(key), checked);
}

void StoredRows::append(const grid::RowCopies& rows, int cells) {
    // The key sits behind the cells, at index kRowCells, so the clamp also keeps it from being
    // stored as a cell.
    const std::size_t n = static_cast<std::size_t>(std::clamp(cells, 0, grid::kRowCells));
    entries_.reserve(entries_.size() + rows.size());
    // About as many bytes as the rows take in the grid: room enough for most, grown once if not.
    bytes_.reserve(bytes_.size() + rows.bytes());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const grid::RowTexts texts = rows.texts(i);
        append(std::span<const grid::CellText>(texts.data(), n), texts[grid::kRowCells], rows.checked(i));
    }
}

// The encoding is copied unchecked; a damaged one shows only when DecodeCells returns -1. Neither
// view may point into this set's own buffer, which the inserts can move.
void StoredRows::appendEncoded(QByteArrayView key, bool checked, QByteArrayView cells) {
    const std::size_t at = bytes_.size();
    bytes_.insert(bytes_.end(), key.begin(), key.end());
    bytes_.insert(bytes_.end(), cells.begin(), cells.end());
    entries_.push_back(
        {at, static_cast<std::uint32_t>(key.size()), static_cast<std::uint32_t>(cells.size()), checked});
}

// The index must be below size(). The views point into the buffer, so they end with the next
// append, clear or takeFrom.
StoredRows::Row StoredRows::row(std::size_t index) const {
    const Entry& e = entries_[index];
    const char* base = bytes_.data() + e.at;
    return {QByteArrayView(base, e.keySize), e.checked, QByteArrayView(base + e.keySize, e.cellsSize)};
}

void StoredRows::clear() {
    bytes_.clear();
    entries_.clear();
}

StoredRows StoredRows::takeFrom(std::size_t from) {
    StoredRows taken;
    if (from >= entries_.size()) return taken;
    if (from == 0) {
        // Hands over both vectors whole, with no bytes copied and no offsets to change.
        std::swap(taken, *this);
        return taken;
    }
    const std::size_t byteFrom = entries_[from].at;
    taken.bytes_.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(byteFrom), bytes_.end());
    for (std::size_t i = from; i < entries_.size(); ++i) {
        Entry e = entries_[i];
        // Offsets count from the start of the new buffer: with byteFrom 40, a row at 55 moves to
        // 15.
        e.at -= byteFrom;
        taken.entries_.push_back(e);
    }
    bytes_.resize(byteFrom);
    entries_.resize(from);
    return taken;
}

int DecodeCells(QByteArrayView encoded, std::span<grid::CellText> out, std::vector<char16_t>& scratch) {
    if (encoded.isEmpty()) return -1;
    const auto* at = reinterpret_cast<const unsigned char*>(encoded.data());
    const unsigned char* end = at + encoded.size();
    const char form = static_cast<char>(*at++);
    if (form != kLatin1 && form != kUtf16) return -1;
    const std::size_t unitBytes = form == kLatin1 ? 1 : 2;
    // Sized once, before any view is made, as growing later could move the units under earlier
    // views. Half the encoding's bytes is enough, since form byte and lengths take room too.
    if (form == kUtf16) scratch.resize(static_cast<std::size_t>(encoded.size()) / 2);
    std::size_t scratchAt = 0;
    int count = 0;
    while (at != end) {
        std::size_t length = 0;
        // Dividing the bytes left, rather than multiplying the length, keeps a huge damaged length
        // from overflowing. On failure, `out` may already hold the cells before it.
        if (!getLength(at, end, length) || length > std::size_t(end - at) / unitBytes) return -1;
        // Cells beyond `out` are still checked and counted, so the result can be larger than
        // out.size().
        if (count < static_cast<int>(out.size())) {
            if (form == kLatin1) {
                out[count] = QLatin1StringView(reinterpret_cast<const char*>(at), qsizetype(length));
            } else {
                char16_t* units = scratch.data() + scratchAt;
                for (std::size_t i = 0; i < length; ++i)
                    units[i] = static_cast<char16_t>(at[2 * i] | (at[2 * i + 1] << 8));
                out[count] = QStringView(units, qsizetype(length));
                scratchAt += length;
            }
        }
        at += length * unitBytes;
        ++count;
    }
    return count;
}

}  // namespace brantolo::store
