#include "collect/team_list.h"

#include "collect/division_import.h"
#include "collect/import_pipeline.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringView>

namespace brantolo::collect {
namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
bool isLineBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}
bool isSeparator(QChar c) {
    return c == QLatin1Char(',') || isLineBreak(c);
}

// Splits the text into fields in one pass: every position is looked at a bounded number of times.
class FieldReader final {
public:
    explicit FieldReader(QStringView text) : text_(text) {}

    // The next field, or no value at the end of the text.
    std::optional<QStringView> next() {
        const qsizetype n = text_.size();
        for (;;) {
            while (pos_ < n && isBlank(text_[pos_])) ++pos_;
            if (pos_ == n) return std::nullopt;
            // A line break where a field would begin ends a blank line or a line ending in a
            // comma; neither holds a field.
            if (!isLineBreak(text_[pos_])) break;
            ++pos_;
        }
        QStringView field;
        if (text_[pos_] == QLatin1Char('"')) {
            const qsizetype open = pos_ + 1;
            qsizetype close = text_.indexOf(QLatin1Char('"'), open);
            if (close < 0) close = n;
            field = text_.sliced(open, close - open);
            pos_ = close < n ? close + 1 : n;
            while (pos_ < n && !isSeparator(text_[pos_])) ++pos_;
        } else {
            const qsizetype start = pos_;
            while (pos_ < n && !isSeparator(text_[pos_])) ++pos_;
            qsizetype end = pos_;
            while (end > start && isBlank(text_[end - 1])) --end;
            field = text_.sliced(start, end - start);
        }
        if (pos_ < n && text_[pos_] == QLatin1Char(',')) ++pos_;  // a line break is skipped above
        return field;
    }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

}  // namespace

std::vector<TeamListEntry> ParseTeamList(const QByteArray& bytes) {
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF")) data = data.sliced(3);
    const QString text = QString::fromUtf8(data);

    std::vector<TeamListEntry> entries;
    FieldReader reader(text);
    while (const auto name = reader.next()) {
        const auto id = reader.next();
        if (!id) break;  // the file ended in the middle of a pair
        // The file is the same whatever the user's regional settings.
        entries.push_back(
            {name->toString(), ConvertId(*id, grid::NumberSettings::pointDecimal()).value_or(0)});
    }
    return entries;
}

QStringList TeamListPlaces(const service::FilePlaces& places) {
    return service::PlacesOf(places, QStringLiteral("teamlist.txt"));
}

Result<std::vector<TeamListEntry>> ReadTeamListFile(const QString& path) {
    const auto unreadable = [&path] {
        return Result<std::vector<TeamListEntry>>::failure(
            QCoreApplication::translate("TeamList", "The team list %1 could not be read.").arg(path));
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return unreadable();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return unreadable();
    return ParseTeamList(bytes);
}

Result<std::vector<TeamListEntry>> ReadTeamList(const service::FilePlaces& places) {
    const QStringList looked = TeamListPlaces(places);
    const QString path = service::FirstFile(looked);
    if (path.isEmpty())
        return Result<std::vector<TeamListEntry>>::failure(
            QCoreApplication::translate("TeamList", "No team list found at %1.")
                .arg(looked.join(QCoreApplication::translate("TeamList", " or "))));
    return ReadTeamListFile(path);
}

void AddTeamlist(ImportContext& context, const std::vector<TeamListEntry>& entries, ImportTally& tally,
                 const std::function<bool()>& stopRequested, const std::function<void()>& teamDone) {
    RunTeamListImport(context, entries, tally, stopRequested, teamDone);
}

}  // namespace brantolo::collect
