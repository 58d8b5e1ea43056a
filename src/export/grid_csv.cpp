// The CSV writer: the text goes out in blocks of about 64 KiB through a QSaveFile, so that a grid
// of millions of rows never stands in memory as one text, and the target is replaced only when
// the last block is on disk.
#include "export/grid_file.h"

#include "base/file_replacement.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>

namespace brantolo::exporting {

namespace {

constexpr qsizetype kBlockBytes = 64 * 1024;

bool needsQuotes(QStringView field) {
    for (const QChar c : field) {
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') return true;
    }
    return false;
}

// A spreadsheet opening the file may take a field that starts with one of these as a formula and
// run it: a team's name is chosen by another manager. Such a field is written after an
// apostrophe, which spreadsheets read as "text follows". A number ("-3", "+1,5") is left as it
// is, and so is a lone sign (the grid's "-" for no injury), which no spreadsheet evaluates.
bool couldBeAFormula(QStringView field, const grid::NumberSettings& numbers) {
    if (field.isEmpty()) return false;
    const QChar first = field.front();
    if (first == u'=' || first == u'@' || first == u'\t' || first == u'\r') return true;
    if (first != u'-' && first != u'+') return false;
    return field.size() > 1 && !grid::LocaleNumber(field, numbers);
}

void appendField(QString& line, QStringView field, const grid::NumberSettings& numbers) {
    const bool formula = couldBeAFormula(field, numbers);
    if (!formula && !needsQuotes(field)) {
        line += field;
        return;
    }
    line += u'"';
    if (formula) line += u'\'';
    for (const QChar c : field) {
        if (c == u'"') line += u'"';
        line += c;
    }
    line += u'"';
}

class CsvOut final {
public:
    explicit CsvOut(const QString& path) : file_(path) {}
    bool open() {
        if (!file_.open()) return false;
        block_.reserve(kBlockBytes + 4096);
        block_.append("\xEF\xBB\xBF");  // UTF-8 byte-order mark: spreadsheets then read accents
        return true;
    }
    // Appends the line and its CR LF; false when a block could not be written.
    bool line(const QString& text) {
        block_.append(text.toUtf8());
        block_.append("\r\n");
        return block_.size() < kBlockBytes || flush();
    }
    bool commit() { return flush() && file_.commit(); }
    void cancel() { file_.cancel(); }
    QString error() const { return file_.error(); }

private:
    bool flush() {
        const bool written = file_.write(block_);
        block_.clear();
        return written;
    }
    FileReplacement file_;
    QByteArray block_;
};

}  // namespace

Result<int> WriteCsv(const grid::Grid& grid, const QString& path, const grid::NumberSettings& numbers,
                     const KeepGoing& keepGoing) {
    using Written = Result<int>;
    const QString name = QFileInfo(path).fileName();
    CsvOut out(path);
    if (!out.open())
        return Written::failure(
            QCoreApplication::translate("GridFile", "%1 could not be written: %2").arg(name, out.error()));
    const std::vector<int> shown = ShownColumns(grid);
    QString line;
    auto joined = [&](auto&& fieldOf) {
        line.clear();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (i > 0) line += u',';
            appendField(line, fieldOf(shown[i]), numbers);
        }
        return line;
    };
    grid::Utf16Widener wide;  // a cell as UTF-16, valid until the next cell
    bool written = out.line(joined([&](int column) { return grid.columnCaption(column); }));
    const int rows = grid.count();
    for (int row = 0; row < rows && written; ++row) {
        written = out.line(joined([&](int column) { return wide(grid.cellText(row, column)); }));
        if (keepGoing && (row + 1) % kRowsPerProgress == 0 && !keepGoing(row + 1)) {
            out.cancel();
            return Written::failure(
                QCoreApplication::translate("GridFile", "Saving %1 was cancelled").arg(name));
        }
    }
    if (!written || !out.commit()) {
        const QString error = out.error();
        out.cancel();
        return Written::failure(
            QCoreApplication::translate("GridFile", "%1 could not be written: %2").arg(name, error));
    }
    return rows;
}

}  // namespace brantolo::exporting
