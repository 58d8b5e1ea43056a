// The workbook writer, through libxlsxwriter in its constant-memory mode: each row goes to the
// library's row file as it is read, so memory does not grow with the grid. The library writes by
// file name, so it is given a temporary file beside the target, which replaces the target by a
// rename once it is complete and on disk (base/file_replacement.h, as for the CSV writer). The
// library writes its numbers with the C library's printf, so the writing thread writes them under
// the C locale's numbers, whatever the user's locale is.
#include "export/grid_file.h"

#include "base/file_replacement.h"
#include "grid/twips.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace brantolo::exporting {

namespace {

// The C locale's numbers on this thread while the scope lives: the sheet's values, the column
// widths and the page margins are written "18.65", never "18,65" as a German locale writes them.
// Everything else of the thread's locale stays, and the thread's earlier locale comes back at the
// end, and meanwhile for calls out to the caller.
class CNumbersOnThisThread final {
public:
    CNumbersOnThisThread() {
        locale_t base = duplocale(uselocale(static_cast<locale_t>(nullptr)));
        if (base == static_cast<locale_t>(nullptr)) return;
        c_ = newlocale(LC_NUMERIC_MASK, "C", base);
        if (c_ == static_cast<locale_t>(nullptr)) {
            freelocale(base);
            return;
        }
        previous_ = uselocale(c_);
    }
    ~CNumbersOnThisThread() {
        if (!ready()) return;
        uselocale(previous_);
        freelocale(c_);
    }
    CNumbersOnThisThread(const CNumbersOnThisThread&) = delete;
    CNumbersOnThisThread& operator=(const CNumbersOnThisThread&) = delete;
    bool ready() const { return c_ != static_cast<locale_t>(nullptr); }
    // Runs the call under the thread's earlier locale.
    template <typename Call>
    auto outside(Call&& call) const {
        uselocale(previous_);
        struct Back {
            locale_t c;
            ~Back() { uselocale(c); }
        } back{c_};
        return call();
    }

private:
    locale_t c_ = static_cast<locale_t>(nullptr);
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

struct WorkbookFree {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookPtr = std::unique_ptr<lxw_workbook, WorkbookFree>;

// The number a quantity cell holds, or none when it is empty or not a number in the settings.
std::optional<double> quantityOf(QStringView text, const grid::NumberSettings& numbers) {
    if (text.isEmpty()) return std::nullopt;
    return grid::LocaleNumber(text, numbers);
}

// A number is shown as its cell was: grouped when the text is, with as many decimals.
class NumberFormats final {
public:
    NumberFormats(lxw_workbook* workbook, const grid::NumberSettings& numbers)
        : workbook_(workbook), numbers_(numbers) {}
    lxw_format* of(QStringView text) {
        const bool grouped = text.contains(numbers_.group);
        const qsizetype point = text.indexOf(numbers_.decimal);
        const int decimals =
            point < 0 ? 0 : static_cast<int>(std::min<qsizetype>(text.size() - point - 1, 9));
        if (!grouped && decimals == 0) return nullptr;
        auto [at, fresh] = formats_.try_emplace({grouped, decimals}, nullptr);
        if (fresh) {
            QByteArray pattern = grouped ? "#,##0" : "0";
            if (decimals > 0) pattern += '.' + QByteArray(decimals, '0');
            at->second = workbook_add_format(workbook_);
            format_set_num_format(at->second, pattern.constData());
        }
        return at->second;
    }

private:
    lxw_workbook* workbook_;
    grid::NumberSettings numbers_;
    std::map<std::pair<bool, int>, lxw_format*> formats_;
};

// A sheet column is as wide as the grid's, and at least as wide as its widest text and its
// caption, up to a bound: a spreadsheet shows a number too wide for its column as "###". Widths
// count characters of the sheet's default font (a digit is 7 pixels of Calibri 11, the widest
// digit); the bold caption counts a tenth more, and every column has a character to spare.
class SheetWidths final {
public:
    explicit SheetWidths(std::size_t columns) : characters_(columns, 0) {}
    void caption(std::size_t column, QStringView text) { widen(column, (longestLine(text) * 11 + 9) / 10); }
    void cell(std::size_t column, QStringView text) { widen(column, longestLine(text)); }
    // The column's width in pixels, given the grid's in twips.
    uint32_t pixels(std::size_t column, int gridTwips) const {
        const qsizetype characters = std::min<qsizetype>(characters_[column] + 1, kMostCharacters);
        const double fromGrid = gridTwips / grid::kTwipsPerPixel + 0.5;
        return static_cast<uint32_t>(std::max<double>(fromGrid, characters * kPixelsPerCharacter + kPadding));
    }

private:
    // A column of the longest team names fits; a longer text is cut at the sheet's border.
    static constexpr qsizetype kMostCharacters = 60;
    static constexpr int kPixelsPerCharacter = 7;
    static constexpr int kPadding = 5;
    static qsizetype longestLine(QStringView text) {
        qsizetype longest = 0, line = 0;
        for (const QChar c : text) {
            line = c == u'\n' || c == u'\r' ? 0 : line + 1;
            longest = std::max(longest, line);
        }
        return longest;
    }
    void widen(std::size_t column, qsizetype characters) {
        characters_[column] = std::max(characters_[column], characters);
    }
    std::vector<qsizetype> characters_;
};

// The library does not check the writes to its row file: a full disk would give a sheet that
// silently lacks rows. The stream's error mark tells it.
bool rowFileFailed(lxw_worksheet* sheet) {
    FILE* rows = sheet->optimize_tmpfile;
    return rows != nullptr && (std::fflush(rows) != 0 || std::ferror(rows) != 0);
}

QString libraryError(lxw_error error) {
    return QString::fromUtf8(lxw_strerror(error));
}

}  // namespace

Result<int> WriteWorkbook(const grid::Grid& grid, const ColumnKinds& kinds, const QString& path,
                          const grid::NumberSettings& numbers, const KeepGoing& keepGoing, int mostRows) {
    using Written = Result<int>;
    const QFileInfo target(path);
    const QString name = target.fileName();
    const int rows = grid.count();
    if (rows > mostRows)
        return Written::failure(
            QCoreApplication::translate(
                "GridFile",
                "%1 was not written: a workbook sheet holds %2 rows, the grid has %3; save it as CSV")
                .arg(name)
                .arg(mostRows)
                .arg(rows));
    auto failed = [&](const QString& why) {
        return Written::failure(
            QCoreApplication::translate("GridFile", "%1 could not be written: %2").arg(name, why));
    };

    const CNumbersOnThisThread cNumbers;
    if (!cNumbers.ready()) return failed(QString::fromLocal8Bit(std::strerror(errno)));

    // The library's own temporary files go beside the target too, so nothing is written elsewhere.
    const QString folder = target.absolutePath();
    FileReplacement file(path);
    if (!file.open()) return failed(file.error());
    const QByteArray temporaryName = QFile::encodeName(file.temporaryPath());
    QByteArray libraryFolder = QFile::encodeName(folder);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = libraryFolder.data();
    WorkbookPtr workbook(workbook_new_opt(temporaryName.constData(), &options));
    if (!workbook)
        return failed(QCoreApplication::translate("GridFile", "the workbook could not be started"));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), nullptr);
    lxw_format* bold = workbook_add_format(workbook.get());
    if (!sheet || !bold)
        return failed(QCoreApplication::translate("GridFile", "the workbook could not be started"));
    format_set_bold(bold);
    NumberFormats formats(workbook.get(), numbers);

    const std::vector<int> shown = ShownColumns(grid);
    SheetWidths widths(shown.size());
    lxw_error error = LXW_NO_ERROR;
    for (std::size_t i = 0; i < shown.size() && error == LXW_NO_ERROR; ++i) {
        const auto col = static_cast<lxw_col_t>(i);
        const QString caption = grid.columnCaption(shown[i]);
        widths.caption(i, caption);
        error = worksheet_write_string(sheet, 0, col, caption.toUtf8().constData(), bold);
    }
    worksheet_freeze_panes(sheet, 1, 0);

    auto quantity = [&](int column) {
        return static_cast<std::size_t>(column) < kinds.size() &&
               kinds[static_cast<std::size_t>(column)] == CellKind::Quantity;
    };
    QByteArray text;
    grid::Utf16Widener wide;  // a cell as UTF-16, valid until the next cell
    for (int row = 0; row < rows && error == LXW_NO_ERROR; ++row) {
        const auto sheetRow = static_cast<lxw_row_t>(row + 1);
        for (std::size_t i = 0; i < shown.size() && error == LXW_NO_ERROR; ++i) {
            const QStringView cell = wide(grid.cellText(row, shown[i]));
            if (cell.isEmpty()) continue;
            const auto col = static_cast<lxw_col_t>(i);
            widths.cell(i, cell);
            if (quantity(shown[i])) {
                if (const std::optional<double> value = quantityOf(cell, numbers)) {
                    error = worksheet_write_number(sheet, sheetRow, col, *value, formats.of(cell));
                    continue;
                }
            }
            text = cell.toUtf8();
            error = worksheet_write_string(sheet, sheetRow, col, text.constData(), nullptr);
        }
        if ((row + 1) % kRowsPerProgress != 0) continue;
        if (rowFileFailed(sheet)) return failed(QString::fromLocal8Bit(std::strerror(errno)));
        if (keepGoing && !cNumbers.outside([&] { return keepGoing(row + 1); }))
            return Written::failure(
                QCoreApplication::translate("GridFile", "Saving %1 was cancelled").arg(name));
    }
    // The columns' widths go into the sheet when it is closed, so they can be set after its rows.
    for (std::size_t i = 0; i < shown.size() && error == LXW_NO_ERROR; ++i) {
        const auto col = static_cast<lxw_col_t>(i);
        error = worksheet_set_column_pixels(sheet, col, col, widths.pixels(i, grid.columnWidth(shown[i])),
                                            nullptr);
    }
    if (error != LXW_NO_ERROR) return failed(libraryError(error));
    if (rowFileFailed(sheet)) return failed(QString::fromLocal8Bit(std::strerror(errno)));
    error = workbook_close(workbook.release());
    if (error != LXW_NO_ERROR) return failed(libraryError(error));
    if (!file.commit()) return failed(file.error());
    return rows;
}

}  // namespace brantolo::exporting
