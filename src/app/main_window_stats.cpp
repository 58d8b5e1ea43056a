// frmMain: the statistics bar (mode, filter, grouping) and the two clipboard buttons. The rules
// live in the stats and export layers; these handlers read the controls and apply the results.
#include "app/main_window.h"

#include "base/event_wait.h"
#include "export/clipboard.h"
#include "stats/filter.h"
#include "stats/group.h"
#include "stats/stats_mode.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace brantolo::app {

namespace {

QColor buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

}  // namespace

void frmMain::SetStatsMode() {
    const stats::StatsModeState state =
        stats::SetStatsMode(cboStats->currentData().toString(), cboStats->currentIndex());
    cmdFilterColumn2->setEnabled(state.column2Enabled);
    if (state.clearColumn2) cmdFilterColumn2->setCurrentIndex(-1);
    setBackground(cmdFilterColumn2, state.column2White ? QColor(Qt::white) : buttonFace());
    txtFilterCondition->setEnabled(state.conditionEnabled);
    setBackground(txtFilterCondition, state.conditionWhite ? QColor(Qt::white) : buttonFace());
    // The caption is the mode as the list shows it, its first letter the access key.
    cmdFilter->setText(cboStats->currentIndex() < 0 ? state.filterCaption
                                                    : QLatin1Char('&') + cboStats->currentText());
    cmdFilterExpression->clear();
    cmdFilterExpression->addItems(state.expressionEntries);
    cmdFilterExpression->setCurrentIndex(-1);
}

void frmMain::cmdFilter_Click() {
    switch (
        stats::ChooseFilterAction(cboStats->currentData().toString(), cmdFilterExpression->currentText())) {
        case stats::FilterButtonAction::Filter:
            FilterPlayers();
            break;
        case stats::FilterButtonAction::Group:
            GroupPlayers();
            break;
        case stats::FilterButtonAction::Matrix:
            stats::GroupMatrix();
            break;
        case stats::FilterButtonAction::Nothing:
            break;
    }
}

void frmMain::FilterPlayers() {
    const stats::FilterRequest request{cmdFilterColumn->currentIndex(), cmdFilterColumn->currentText(),
                                       cmdFilterExpression->currentText(), txtFilterCondition->text()};
    stats::FilterResult result;
    // The rows the filter removes leave the kept scan too.
    keptScanFiltered([&](const std::function<void(int row)>& removing) {
        result = stats::FilterPlayers(players_, request, numbers(), removing);
    });
    if (result.condition != txtFilterCondition->text()) txtFilterCondition->setText(result.condition);
    showInformation(tr("Filter"), result.message);
}

void frmMain::GroupPlayers() {
    const stats::GroupRequest request{cmdFilterColumn->currentIndex(), cmdFilterColumn->currentText(),
                                      cmdFilterColumn2->currentIndex(), cmdFilterColumn2->currentText(),
                                      cmdFilterExpression->currentText()};
    if (!stats::GroupPlayers(players_, group_, request, numbers())) return;
    if (lvwGroup->isHidden()) {
        const QRect players = twips_.value(lvwPlayers);
        const int playersHeight = players.height() - kGroupRoom;
        lvwGroup->setVisible(true);
        setHeightTwips(lvwPlayers, playersHeight);
        setHeightTwips(lvwGroup, kGroupHeight);
        setTopTwips(lvwGroup, players.top() + playersHeight + kGroupGap);
        cmdHideGroup->setEnabled(true);
    }
    HandlePendingEvents();
}

void frmMain::copyGrid(const grid::Grid& grid, bool confirm) {
    if (grid.count() == 0) return;
    exporting::CopyListviewToClipboard(grid, QStringLiteral("-"), numbers());
    if (confirm)
        // The box's text breaks its line with CR LF, in every language.
        showInformation(tr("Clipboard"), tr("The data in the grid has been\ncopied to the clipboard.")
                                             .replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}

}  // namespace brantolo::app
