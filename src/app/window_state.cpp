/*
 * Keeps the window's layout in an ini file and brings it back, checking each value against what
 * the window offers now. One table, kKeys, drives both directions: its entries pair a key's name
 * and form with a function that reads it and one that writes it. Reading goes through the table in
 * order and stops at the first problem, which refuses the whole file rather than part of it. That
 * order matters: widths need the shown columns, the second column and the expression need the
 * mode, and y needs x. Writing fills a temporary file that takes the target's place only at the
 * commit.
 */
#include "app/window_state.h"

#include "base/file_replacement.h"
#include "grid/twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>

#include <cmath>

namespace brantolo::app {

namespace {

// 10 000 pixels, wider than an 8K screen (7 680): a width beyond it is not one a user dragged.
constexpr double kMostWidthTwips = grid::kTwipsPerPixel * 10000;
// Further than any screen reaches.
constexpr long long kMostPlace = 1000000;

// These words are the file's own content, so they are not translated. Values are compared with
// them exactly: "True" is refused where "true" is taken, and changing a word here would refuse
// layouts already kept.
const QString kVersionKey = QStringLiteral("version");
const QString kAscending = QStringLiteral("ascending");
const QString kDescending = QStringLiteral("descending");
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// The form a key's value takes in the file.
enum class Form {
    Text,   // one text (a hand-edited list is refused)
    Whole,  // a whole number
    Place,  // a whole number, present with the window's place only
};

// A file being read: what the window offers, the state read so far and the values of the keys
// before the one being read.
struct Reading {
    // Only a reference: the caller's choices must live as long as the reading does.
    const WindowChoices& choices;
    WindowState state;
    // Filled by ReadWindowState once a key has passed its check, so a later key's function sees
    // accepted values only.
    QHash<QString, QString> values;

    // Group mode is known by its place, the last entry of the offered modes, so that list must
    // keep it last. The empty check comes first because last() must not be called on an empty
    // list. The answer holds only after statistics/mode has been read.
    bool groupMode() const { return !choices.modes.isEmpty() && state.statsMode == choices.modes.last(); }
};

// Checks a key's value and takes it into the state; the problem found, or the empty text.
using ReadValue = QString (*)(const char* key, const QString& value, Reading& reading);
// The key's value as the file holds it; none when the state has nothing under the key.
using WriteValue = std::optional<QString> (*)(const WindowState& state);

struct Key {
    // The part before the slash becomes the ini section: "players/shown" is the key shown under
    // [players].
    const char* name;
    Form form;
    // Called after valueOf has checked the form, so a whole number can be converted here without
    // asking again whether it is one.
    ReadValue read;
    WriteValue write;
};

// A text kept as it is.
template <QString WindowState::*field>
QString readText(const char*, const QString& value, Reading& reading) {
    // Nothing is checked: whatever text the file holds is taken, the empty one included.
    reading.state.*field = value;
    return {};
}

// Gives a value even when the field is empty, so the key is written with an empty text instead of
// being left out.
template <QString WindowState::*field>
std::optional<QString> writeText(const WindowState& state) {
    return state.*field;
}

// The empty text passes as "nothing chosen". In the message both texts go in with one arg() call,
// so a "%2" inside a hand-edited value is shown as it is and not replaced.
QString offered(const char* key, const QString& value, const QStringList& entries) {
    if (value.isEmpty() || entries.contains(value)) return {};
    return QCoreApplication::translate("WindowState", "%1 \"%2\" is not offered")
        .arg(QLatin1String(key), value);
}

// An entry of a list the window offers, or the empty text for none.
template <QString WindowState::*field, QStringList WindowChoices::*entries>
QString readEntry(const char* key, const QString& value, Reading& reading) {
    // Taken before it is checked, which does no harm: when a problem is returned, ReadWindowState
    // drops the whole state.
    reading.state.*field = value;
    return offered(key, value, reading.choices.*entries);
}

// The shown columns from their indices and widths, the two lists read together.
QString readColumns(const QString& indicesText, const QString& widthsText, Reading& reading) {
    // Empty parts are skipped, so an empty text gives no columns at all, which is also how
    // joined() writes a state without shown columns.
    const QStringList indices = indicesText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList widths = widthsText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The loop below uses one position for both lists. Indices "0 2 5" with widths "900 1200" are
    // three against two and are refused.
    if (indices.size() != widths.size())
        return QCoreApplication::translate("WindowState",
                                           "the shown columns and their widths do not pair up");
    std::vector<WindowState::Column>& shown = reading.state.shown;
    for (qsizetype i = 0; i < indices.size(); ++i) {
        bool wholeIndex = false;
        bool number = false;
        const int index = indices[i].toInt(&wholeIndex);
        const double width = widths[i].toDouble(&number);
        if (!wholeIndex || index < 0 || index >= reading.choices.columns)
            return QCoreApplication::translate("WindowState", "column %1 does not exist").arg(indices[i]);
        // Each index must be greater than the one before, which also rules out duplicates: "0 2 2"
        // is refused at its third entry.
        if (!shown.empty() && index <= shown.back().index)
            return QCoreApplication::translate("WindowState", "the shown columns are not in column order");
        if (!number || !std::isfinite(width) || width <= 0 || width > kMostWidthTwips)
            return QCoreApplication::translate("WindowState", "column %1 has the width %2")
                .arg(indices[i], widths[i]);
        shown.push_back({index, static_cast<float>(width)});
    }
    return {};
}

QString joined(const WindowState& state, QString (*part)(const WindowState::Column&)) {
    QStringList parts;
    for (const WindowState::Column& column : state.shown) parts << part(column);
    return parts.join(QLatin1Char(' '));
}

// Every key of the file but the version, in the order a file is read and checked: the first
// problem found is the one told.
const Key kKeys[] = {
    {"players/shown", Form::Text, [](const char*, const QString&, Reading&) { return QString(); },
     [](const WindowState& state) -> std::optional<QString> {
         return joined(state, [](const WindowState::Column& c) { return QString::number(c.index); });
     }},
    {"players/widths", Form::Text,
     [](const char*, const QString& value, Reading& reading) {
         // The indices were only remembered when their own key was read; the two lists are checked
         // and paired here.
         return readColumns(reading.values.value(QStringLiteral("players/shown")), value, reading);
     },
     [](const WindowState& state) -> std::optional<QString> {
         // Nine significant digits are enough for a float to come back from its text with exactly
         // the same value.
         return joined(state, [](const WindowState::Column& c) { return QString::number(c.width, 'g', 9); });
     }},
    {"players/sort_column", Form::Whole,
     [](const char*, const QString& value, Reading& reading) {
         // A number too large for an int becomes 0 here, but the check below uses the full value
         // and refuses it.
         reading.state.sortKey = value.toInt();
         if (value.toLongLong() >= 0 && value.toLongLong() < reading.choices.columns) return QString();
         return QCoreApplication::translate("WindowState", "column %1 does not exist")
             .arg(value.toLongLong());
     },
     [](const WindowState& state) -> std::optional<QString> { return QString::number(state.sortKey); }},
    {"players/sort_order", Form::Text,
     [](const char*, const QString& value, Reading& reading) {
         reading.state.sortDescending = value == kDescending;
         return value == kAscending || value == kDescending
                    ? QString()
                    : QCoreApplication::translate("WindowState", "the sort order is unknown");
     },
     [](const WindowState& state) -> std::optional<QString> {
         return state.sortDescending ? kDescending : kAscending;
     }},
    {"players/sorted", Form::Text,
     [](const char*, const QString& value, Reading& reading) {
         reading.state.sorted = value == kTrue;
         return value == kTrue || value == kFalse
                    ? QString()
                    : QCoreApplication::translate("WindowState", "sorted is neither true nor false");
     },
     [](const WindowState& state) -> std::optional<QString> { return state.sorted ? kTrue : kFalse; }},
    {"statistics/mode", Form::Text, readEntry<&WindowState::statsMode, &WindowChoices::modes>,
     writeText<&WindowState::statsMode>},
    {"statistics/column", Form::Text, readEntry<&WindowState::column, &WindowChoices::columnEntries>,
     writeText<&WindowState::column>},
    {"statistics/column2", Form::Text,
     [](const char* key, const QString& value, Reading& reading) {
         const QString problem =
             readEntry<&WindowState::column2, &WindowChoices::column2Entries>(key, value, reading);
         // A problem with the entry itself is told first. An empty second column is fine in any
         // mode; a filled one is accepted in Group mode alone.
         if (!problem.isEmpty() || reading.groupMode() || value.isEmpty()) return problem;
         return QCoreApplication::translate("WindowState", "a second column is chosen outside Group mode");
     },
     writeText<&WindowState::column2>},
    {"statistics/expression", Form::Text,
     [](const char* key, const QString& value, Reading& reading) {
         reading.state.expression = value;
         // The same key holds an aggregate in Group mode and an operator otherwise, so the mode
         // read earlier picks the list to check against.
         return offered(key, value,
                        reading.groupMode() ? reading.choices.aggregates : reading.choices.operators);
     },
     writeText<&WindowState::expression>},
    {"statistics/condition", Form::Text, readText<&WindowState::condition>,
     writeText<&WindowState::condition>},
    {"add/kind", Form::Text, readEntry<&WindowState::kindToAdd, &WindowChoices::kinds>,
     writeText<&WindowState::kindToAdd>},
    {"add/id", Form::Text, readText<&WindowState::idText>, writeText<&WindowState::idText>},
    // The countries are asked of the service only once levels are added, so a kept country is
    // checked against the list when it comes.
    {"add/country", Form::Text,
     [](const char*, const QString& value, Reading& reading) {
         reading.state.country = value;
         bool league = false;
         // toInt sets the flag before it is read on the right. The empty text means no country;
         // "0", "-3" and "abc" are refused.
         if (value.isEmpty() || (value.toInt(&league) > 0 && league)) return QString();
         return QCoreApplication::translate("WindowState", "country %1 is not a league id").arg(value);
     },
     writeText<&WindowState::country>},
    {"window/x", Form::Place, [](const char*, const QString&, Reading&) { return QString(); },
     [](const WindowState& state) {
         return state.position ? std::optional(QString::number(state.position->x())) : std::nullopt;
     }},
    {"window/y", Form::Place,
     [](const char*, const QString& value, Reading& reading) {
         // x did nothing on its own turn beyond being remembered; the place is put together here,
         // once both halves are known.
         const long long x = reading.values.value(QStringLiteral("window/x")).toLongLong();
         const long long y = value.toLongLong();
         reading.state.position = QPoint(static_cast<int>(x), static_cast<int>(y));
         return std::abs(x) > kMostPlace || std::abs(y) > kMostPlace
                    ? QCoreApplication::translate("WindowState", "the window's place is off any screen")
                    : QString();
     },
     [](const WindowState& state) {
         // Without a position neither x nor y is written, and the next read then skips both.
         return state.position ? std::optional(QString::number(state.position->y())) : std::nullopt;
     }},
};

// The key's value in the file if it has the key's form (an absent key reads as the empty text);
// else the problem.
Result<QString> valueOf(const QSettings& ini, const Key& key) {
    const QString name = QLatin1String(key.name);
    const QVariant value = ini.value(name);
    // QSettings reads a value with an unquoted comma as a list, so a hand-written 1, 2 is no text.
    // Texts with commas that QSettings wrote itself are quoted and come back whole.
    if (value.isValid() && value.typeId() != QMetaType::QString)
        return Result<QString>::failure(
            QCoreApplication::translate("WindowState", "%1 is not a text").arg(name));
    const QString text = value.isValid() ? value.toString() : QString();
    bool whole = false;
    // The comma runs the conversion first, then looks at the flag it set. An absent key is an
    // empty text and fails here, so numbers are required where texts may be missing.
    if (key.form != Form::Text && (text.toLongLong(&whole), !whole))
        return Result<QString>::failure(
            QCoreApplication::translate("WindowState", "%1 is not a whole number").arg(name));
    return text;
}

}  // namespace

QString WindowStatePath(const QString& stateFolder) {
    if (stateFolder.isEmpty()) return {};
    return QDir(stateFolder).filePath(QStringLiteral("window.ini"));
}

// There are three outcomes: no value when there is nothing to read, a failure with a sentence for
// the user when the file is refused, or the complete state.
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
    QFile file(path);
    if (!QFileInfo(path).isReadable() || !file.open(QIODevice::ReadOnly))
        return refused(QCoreApplication::translate("WindowState", "it cannot be read"));
    // A file cut to nothing (a full disk, a crash of another program) is told for what it is.
    if (file.readAll().trimmed().isEmpty())
        return refused(QCoreApplication::translate("WindowState", "it is empty"));
    file.close();
    const QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return refused(QCoreApplication::translate("WindowState", "it cannot be read"));
    const QVariant version = ini.value(kVersionKey);
    bool whole = false;
    // The version is written as a number, but an ini file gives it back as text. A missing version
    // has no type and is refused too.
    if (version.typeId() != QMetaType::QString ||
        version.toString().toLongLong(&whole) != kWindowStateVersion || !whole)
        return refused(QCoreApplication::translate("WindowState", "it is not of format version %1")
                           .arg(kWindowStateVersion));

    // One of the two is enough to have both read: a file with x but no y is then refused, because
    // the absent y is not a whole number.
    const bool placed = ini.contains(QStringLiteral("window/x")) || ini.contains(QStringLiteral("window/y"));
    Reading reading{choices, {}, {}};
    for (const Key& key : kKeys) {
        if (key.form == Form::Place && !placed) continue;
        const Result<QString> value = valueOf(ini, key);
        if (!value) return refused(value.error());
        const QString problem = key.read(key.name, *value, reading);
        if (!problem.isEmpty()) return refused(problem);
        reading.values.insert(QLatin1String(key.name), *value);
    }
    return std::optional<WindowState>(std::move(reading.state));
}

Result<void> WriteWindowState(const QString& path, const WindowState& state) {
    using Written = Result<void>;
    const QFileInfo target(path);
    auto failed = [&](const QString& why) {
        return Written::failure(
            QCoreApplication::translate("WindowState", "The layout could not be kept in %1: %2")
                .arg(QDir::toNativeSeparators(path), why));
    };
    // Missing parent folders are made as well, and a folder that already exists counts as success.
    if (!QDir().mkpath(target.absolutePath()))
        return failed(QCoreApplication::translate("WindowState", "its folder cannot be made"));
    FileReplacement file(path);
    if (!file.open()) return failed(file.error());
    {
        // The inner block makes the settings object go before the commit, so it no longer has a
        // hold on the temporary file when that takes the target's place.
        QSettings ini(file.temporaryPath(), QSettings::IniFormat);
        ini.setValue(kVersionKey, kWindowStateVersion);
        for (const Key& key : kKeys) {
            if (const std::optional<QString> value = key.write(state))
                ini.setValue(QLatin1String(key.name), *value);
        }
        // setValue only changes memory. Without this sync the writing would wait for the
        // destructor, after the status had been checked, and a full disk would go unnoticed.
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return failed(QCoreApplication::translate("WindowState", "it could not be written"));
    }
    if (!file.commit()) return failed(file.error());
    return Written::success();
}

}  // namespace brantolo::app
