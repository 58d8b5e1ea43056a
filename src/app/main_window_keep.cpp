// frmMain: the remembered layout, read at start and written at an accepted close
// (window_state.*). The grids' menus and saving are in main_window_grid_menus.cpp.
#include "app/main_window.h"

#include "app/program_name.h"
#include "app/window_state.h"
#include "grid/fixed_lists.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace brantolo::app {

namespace {

// An entry as the kept layout names it: the English name kept as its data where the list shows
// a translated text (the mode, the kind to add), else its text. The file reads the same in
// every language.
QString keyOf(const QComboBox* box, int index) {
    const QVariant key = box->itemData(index);
    return key.isValid() ? key.toString() : box->itemText(index);
}

QStringList entriesOf(const QComboBox* box) {
    QStringList entries;
    for (int i = 0; i < box->count(); ++i) entries << keyOf(box, i);
    return entries;
}

// The chosen entry's name; empty for none.
QString choiceOf(const QComboBox* box) {
    return box->currentIndex() < 0 ? QString() : keyOf(box, box->currentIndex());
}

void choose(QComboBox* box, const QString& entry) {
    int index = -1;
    for (int i = 0; i < box->count() && !entry.isEmpty(); ++i) {
        if (keyOf(box, i) == entry) {
            index = i;
            break;
        }
    }
    box->setCurrentIndex(index);
}

}  // namespace

WindowChoices frmMain::windowChoices() const {
    WindowChoices choices;
    choices.columns = players_.columns();
    choices.modes = entriesOf(cboStats);
    choices.columnEntries = grid::FilterColumnEntries();
    choices.column2Entries = grid::FilterColumn2Entries();
    choices.operators = grid::GetArray(grid::OperatorList).value_or(QStringList());
    choices.aggregates = grid::GetArray(grid::AggregateList).value_or(QStringList());
    choices.kinds = entriesOf(cboTypeToAdd);
    return choices;
}

WindowState frmMain::currentWindowState() const {
    WindowState state;
    for (int column = 0; column < players_.columns(); ++column) {
        if (players_.columnWidth(column) > 0) state.shown.push_back({column, players_.columnWidth(column)});
    }
    state.sortKey = players_.sortKey();
    state.sortDescending = players_.sortOrder() == grid::Grid::Descending;
    state.sorted = players_.isSorted();
    if (keptSort_) {
        // The kept layout's order, while the kept rows are still sorted into it.
        state.sortKey = keptSort_->key;
        state.sortDescending = keptSort_->order == grid::Grid::Descending;
        state.sorted = true;
    }
    state.statsMode = choiceOf(cboStats);
    state.column = choiceOf(cmdFilterColumn);
    state.column2 = choiceOf(cmdFilterColumn2);
    state.expression = choiceOf(cmdFilterExpression);
    state.condition = txtFilterCondition->text();
    state.kindToAdd = choiceOf(cboTypeToAdd);
    state.idText = txtDivisionID->text();
    const int league = cboCountry && cboCountry->currentIndex() >= 0 ? cboCountry->currentData().toInt()
                                                                     : rememberedCountry_;
    if (league > 0) state.country = QString::number(league);
    state.position = pos();
    return state;
}

void frmMain::restoreWindowState() {
    const Result<std::optional<WindowState>> kept =
        ReadWindowState(WindowStatePath(places_.stateFolder), windowChoices());
    if (!kept) {
        const QString before = statusPanel->text();
        showStatus(before == QLatin1String(kProgramName) ? kept.error()
                                                         : before + QStringLiteral("  ") + kept.error());
        return;
    }
    if (!kept->has_value()) return;
    const WindowState& state = **kept;

    std::vector<float> widths(static_cast<std::size_t>(players_.columns()), 0.0F);
    for (const WindowState::Column& column : state.shown)
        widths[static_cast<std::size_t>(column.index)] = column.width;
    for (int column = 0; column < players_.columns(); ++column) {
        players_.setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
        columnList_.setChecked(column, widths[static_cast<std::size_t>(column)] > 0);
    }
    players_.setSortState(
        state.sortKey, state.sortDescending ? grid::Grid::Descending : grid::Grid::Ascending, state.sorted);

    if (!state.statsMode.isEmpty()) {
        choose(cboStats, state.statsMode);
        SetStatsMode();
        // The condition box and the second column stay off, as at every start, until an import
        // brings rows.
        txtFilterCondition->setEnabled(false);
        cmdFilterColumn2->setEnabled(false);
    }
    choose(cmdFilterColumn, state.column);
    choose(cmdFilterColumn2, state.column2);
    choose(cmdFilterExpression, state.expression);
    txtFilterCondition->setText(state.condition);
    if (!state.kindToAdd.isEmpty()) {
        // Chosen without its event: choosing Level asks the service for the countries, and at
        // start nothing is downloaded that the user did not ask for. The list is filled at the
        // login.
        const QSignalBlocker quiet(cboTypeToAdd);
        choose(cboTypeToAdd, state.kindToAdd);
        cmdExecute->setText(levelChosen() ? tr("Add level") : tr("Add division"));
        showLevelControls();
    }
    txtDivisionID->setText(state.idText);
    rememberedCountry_ = state.country.toInt();

    // A place on a screen that is gone leaves the window centred.
    if (state.position && QGuiApplication::screenAt(*state.position + QPoint(width() / 2, 10)) != nullptr)
        move(*state.position);
}

// A kept country is chosen when the list comes, over the own team's league: it was the user's choice.
void frmMain::selectRememberedCountry() {
    const int kept = cboCountry && rememberedCountry_ > 0 ? cboCountry->findData(rememberedCountry_) : -1;
    if (kept >= 0) cboCountry->setCurrentIndex(kept);
}

void frmMain::saveWindowState() {
    const QString path = WindowStatePath(places_.stateFolder);
    if (path.isEmpty()) return;
    const Result<void> written = WriteWindowState(path, currentWindowState());
    if (!written) qWarning("%s", qPrintable(written.error()));
}

}  // namespace brantolo::app
