#include "app/window_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace brantolo::app {

namespace {

// Wider than any screen: a width beyond it is not one a user dragged.
constexpr double kMostWidthTwips = 15.0 * 20000;

const QString kAscending = QStringLiteral("ascending");
const QString kDescending = QStringLiteral("descending");

// A value that is absent, or present as one text (a hand-edited list is refused).
std::optional<QString> textOf(const QSettings& ini, const QString& key) {
    const QVariant value = ini.value(key);
    if (!value.isValid()) return QString();
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

struct Reader {
    const QSettings& ini;
    QString problem;

    QString text(const char* key) {
        const std::optional<QString> value = textOf(ini, QLatin1String(key));
        if (!value && problem.isEmpty())
            problem = QCoreApplication::translate("WindowState", "%1 is not a text").arg(QLatin1String(key));
        return value.value_or(QString());
    }
    std::optional<long long> whole(const char* key) {
        bool ok = false;
        const long long value = text(key).toLongLong(&ok);
        if (!ok) {
            if (problem.isEmpty())
                problem = QCoreApplication::translate("WindowState", "%1 is not a whole number")
                              .arg(QLatin1String(key));
            return std::nullopt;
        }
        return value;
    }
    // An entry of the list, or the empty text for none.
    QString entry(const char* key, const QStringList& entries) {
        const QString value = text(key);
        if (!value.isEmpty() && !entries.contains(value) && problem.isEmpty())
            problem = QCoreApplication::translate("WindowState", "%1 \"%2\" is not offered")
                          .arg(QLatin1String(key), value);
        return value;
    }
    void fail(const QString& why) {
        if (problem.isEmpty()) problem = why;
    }
};

std::vector<WindowState::Column> readColumns(Reader& read, int columns) {
    std::vector<WindowState::Column> shown;
    const QStringList indices = read.text("players/shown").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList widths = read.text("players/widths").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (indices.size() != widths.size()) {
        read.fail(
            QCoreApplication::translate("WindowState", "the shown columns and their widths do not pair up"));
        return shown;
    }
    for (qsizetype i = 0; i < indices.size(); ++i) {
        bool wholeIndex = false;
        bool number = false;
        const int index = indices[i].toInt(&wholeIndex);
        const double width = widths[i].toDouble(&number);
        if (!wholeIndex || index < 0 || index >= columns) {
            read.fail(QCoreApplication::translate("WindowState", "column %1 does not exist").arg(indices[i]));
            return shown;
        }
        if (!shown.empty() && index <= shown.back().index) {
            read.fail(
                QCoreApplication::translate("WindowState", "the shown columns are not in column order"));
            return shown;
        }
        if (!number || !std::isfinite(width) || width <= 0 || width > kMostWidthTwips) {
            read.fail(QCoreApplication::translate("WindowState", "column %1 has the width %2")
                          .arg(indices[i], widths[i]));
            return shown;
        }
        shown.push_back({index, static_cast<float>(width)});
    }
    return shown;
}

}  // namespace

QString WindowStatePath(const QString& stateFolder) {
    if (stateFolder.isEmpty()) return {};
    return QDir(stateFolder).filePath(QStringLiteral("window.ini"));
}

Result<std::optional<WindowState>> ReadWindowState(const QString& path, const WindowChoices& choices) {
    using Read = Result<std::optional<WindowState>>;
    if (path.isEmpty() || !QFileInfo::exists(path)) return std::optional<WindowState>();
    auto refused = [&](const QString& why) {
        return Read::failure(
            QCoreApplication::translate(
                "WindowState",
                "The layout kept in %1 was not used (%2); the window starts as it always does.")
                .arg(QDir::toNativeSeparators(path), why));
    };
    if (!QFileInfo(path).isReadable())
        return refused(QCoreApplication::translate("WindowState", "it cannot be read"));
    const QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return refused(QCoreApplication::translate("WindowState", "it cannot be read"));
    Reader read{ini, {}};
    const std::optional<long long> version = read.whole("version");
    if (!version || *version != kWindowStateVersion)
        return refused(QCoreApplication::translate("WindowState", "it is not of format version %1")
                           .arg(kWindowStateVersion));

    WindowState state;
    state.shown = readColumns(read, choices.columns);
    const std::optional<long long> sortKey = read.whole("players/sort_column");
    if (sortKey && (*sortKey < 0 || *sortKey >= choices.columns))
        read.fail(QCoreApplication::translate("WindowState", "column %1 does not exist").arg(*sortKey));
    state.sortKey = static_cast<int>(sortKey.value_or(0));
    const QString order = read.text("players/sort_order");
    if (order != kAscending && order != kDescending)
        read.fail(QCoreApplication::translate("WindowState", "the sort order is unknown"));
    state.sortDescending = order == kDescending;
    const QString sorted = read.text("players/sorted");
    if (sorted != QLatin1String("true") && sorted != QLatin1String("false"))
        read.fail(QCoreApplication::translate("WindowState", "sorted is neither true nor false"));
    state.sorted = sorted == QLatin1String("true");

    state.statsMode = read.entry("statistics/mode", choices.modes);
    state.column = read.entry("statistics/column", choices.columnEntries);
    state.column2 = read.entry("statistics/column2", choices.column2Entries);
    const bool group = !choices.modes.isEmpty() && state.statsMode == choices.modes.last();
    if (!group && !state.column2.isEmpty())
        read.fail(QCoreApplication::translate("WindowState", "a second column is chosen outside Group mode"));
    state.expression = read.entry("statistics/expression", group ? choices.aggregates : choices.operators);
    state.condition = read.text("statistics/condition");
    state.kindToAdd = read.entry("add/kind", choices.kinds);
    state.idText = read.text("add/id");
    // The countries are asked of the service only once levels are added, so a kept country is
    // checked against the list when it comes.
    state.country = read.text("add/country");
    bool league = false;
    if (!state.country.isEmpty() && (state.country.toInt(&league) <= 0 || !league))
        read.fail(
            QCoreApplication::translate("WindowState", "country %1 is not a league id").arg(state.country));

    if (ini.contains(QStringLiteral("window/x")) || ini.contains(QStringLiteral("window/y"))) {
        const std::optional<long long> x = read.whole("window/x");
        const std::optional<long long> y = read.whole("window/y");
        if (x && y) {
            if (std::abs(*x) > 1000000 || std::abs(*y) > 1000000)
                read.fail(QCoreApplication::translate("WindowState", "the window's place is off any screen"));
            state.position = QPoint(static_cast<int>(*x), static_cast<int>(*y));
        }
    }
    if (!read.problem.isEmpty()) return refused(read.problem);
    return std::optional<WindowState>(state);
}

Result<bool> WriteWindowState(const QString& path, const WindowState& state) {
    using Written = Result<bool>;
    const QFileInfo target(path);
    auto failed = [&](const QString& why) {
        return Written::failure(
            QCoreApplication::translate("WindowState", "The layout could not be kept in %1: %2")
                .arg(QDir::toNativeSeparators(path), why));
    };
    if (!QDir().mkpath(target.absolutePath()))
        return failed(QCoreApplication::translate("WindowState", "its folder cannot be made"));
    QTemporaryFile temporary(QDir(target.absolutePath()).filePath(QStringLiteral(".window.ini.XXXXXX")));
    if (!temporary.open()) return failed(temporary.errorString());
    temporary.close();
    {
        QSettings ini(temporary.fileName(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("version"), kWindowStateVersion);
        QStringList indices;
        QStringList widths;
        for (const WindowState::Column& column : state.shown) {
            indices << QString::number(column.index);
            widths << QString::number(column.width, 'g', 9);
        }
        ini.setValue(QStringLiteral("players/shown"), indices.join(QLatin1Char(' ')));
        ini.setValue(QStringLiteral("players/widths"), widths.join(QLatin1Char(' ')));
        ini.setValue(QStringLiteral("players/sort_column"), QString::number(state.sortKey));
        ini.setValue(QStringLiteral("players/sort_order"), state.sortDescending ? kDescending : kAscending);
        ini.setValue(QStringLiteral("players/sorted"), QLatin1String(state.sorted ? "true" : "false"));
        ini.setValue(QStringLiteral("statistics/mode"), state.statsMode);
        ini.setValue(QStringLiteral("statistics/column"), state.column);
        ini.setValue(QStringLiteral("statistics/column2"), state.column2);
        ini.setValue(QStringLiteral("statistics/expression"), state.expression);
        ini.setValue(QStringLiteral("statistics/condition"), state.condition);
        ini.setValue(QStringLiteral("add/kind"), state.kindToAdd);
        ini.setValue(QStringLiteral("add/id"), state.idText);
        ini.setValue(QStringLiteral("add/country"), state.country);
        if (state.position) {
            ini.setValue(QStringLiteral("window/x"), QString::number(state.position->x()));
            ini.setValue(QStringLiteral("window/y"), QString::number(state.position->y()));
        }
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return failed(QCoreApplication::translate("WindowState", "it could not be written"));
    }
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    temporary.setAutoRemove(false);
    return true;
}

}  // namespace brantolo::app
