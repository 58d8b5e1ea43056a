// The window's layout kept between runs: what the user set up (the player grid's columns, widths
// and sort, the statistics choices, what to add, the window's place), read from and written to
// window.ini in the state folder. A file is read into a WindowState and checked whole against
// what the window offers, so that the window applies all of it or none. Rows are never kept.
#pragma once

#include "base/result.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace brantolo::app {

struct WindowState {
    struct Column {
        int index = 0;       // player-grid column, 0-based
        float width = 0.0F;  // twips, above 0
    };
    std::vector<Column> shown;  // the shown columns in column order; every other one is hidden
    int sortKey = 0;
    bool sortDescending = false;
    bool sorted = false;
    // Chosen entries as their texts; empty for none.
    QString statsMode;
    QString column;
    QString column2;  // only in Group mode
    QString expression;
    QString condition;
    QString kindToAdd;
    QString idText;
    QString country;  // the league id of the levels' Country list, as text
    std::optional<QPoint> position;
};

// What the window offers, which a kept state must name.
struct WindowChoices {
    int columns = 0;
    QStringList modes;           // cboStats
    QStringList columnEntries;   // cmdFilterColumn
    QStringList column2Entries;  // cmdFilterColumn2
    QStringList operators;       // cmdFilterExpression without a mode and in Filter mode
    QStringList aggregates;      // in Group mode
    QStringList kinds;           // cboTypeToAdd
};

// The state file's format; a file of another is not read.
inline constexpr int kWindowStateVersion = 1;

// window.ini in the folder; empty for an empty folder (nothing is kept then).
QString WindowStatePath(const QString& stateFolder);

// No value when there is no file; a failure, with the line for the status bar, when the file
// cannot be read, is of another version or names what the window does not offer.
Result<std::optional<WindowState>> ReadWindowState(const QString& path, const WindowChoices& choices);

// Writes the state to a temporary file beside the path and renames it over the path, making the
// folder when it is missing. A failure's reason says why.
Result<void> WriteWindowState(const QString& path, const WindowState& state);

}  // namespace brantolo::app
