// The rules of the statistics bar: what choosing a mode ("Filter" or "Group") does to the other
// controls, and which action the Filter/Group button runs.
#pragma once

#include <QString>
#include <QStringList>

namespace brantolo::stats {

// What the window applies to its statistics controls after a mode was chosen.
struct StatsModeState {
    bool column2Enabled = false;    // cmdFilterColumn2
    bool clearColumn2 = false;      // its choice is cleared (no entry chosen)
    bool column2White = false;      // white background, else the button-face colour
    bool conditionEnabled = false;  // txtFilterCondition
    bool conditionWhite = false;
    QString filterCaption;          // cmdFilter, "&" and the mode, e.g. "&Filter"
    QStringList expressionEntries;  // the new entries of cmdFilterExpression, none chosen
};

// The state for the chosen cboStats entry: its text decides the controls, its index the list
// (0 the operators, 1 the aggregates; any other index leaves the expression list empty).
StatsModeState SetStatsMode(const QString& modeText, int modeIndex);

enum class FilterButtonAction { Nothing, Filter, Group, Matrix };

// What a click of cmdFilter runs, by the text of cboStats and of cmdFilterExpression.
FilterButtonAction ChooseFilterAction(const QString& statsText, const QString& aggregateText);

// What "MATRIX" runs: nothing at all.
void GroupMatrix();

}  // namespace brantolo::stats
