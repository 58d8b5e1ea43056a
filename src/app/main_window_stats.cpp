// frmMain: the statistics bar (mode, filter, grouping) and the two clipboard buttons. The rules
// live in the stats and export layers; these handlers read the controls and apply the results.
#include "app/main_window.h"

#include "app/running_pass.h"
#include "app/scan_journal.h"

#include "export/clipboard.h"
#include "stats/filter.h"
#include "stats/group.h"
#include "stats/stats_mode.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace brantolo::app {

namespace {

QColor buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

// Below this many rows a pass is over within a few milliseconds: it runs on the window's thread
// at once, without a thread of its own.
constexpr int kRowsOffTheWindowsThread = 20000;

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

// The rows to remove are found off the window's thread, with the keys the kept scan loses; the
// removal itself is one step on it.
void frmMain::FilterPlayers() {
    if (passRunning()) return;
    const stats::FilterRequest request{cmdFilterColumn->currentIndex(), cmdFilterColumn->currentText(),
                                       cmdFilterExpression->currentText(), txtFilterCondition->text()};
    const grid::NumberSettings settings = numbers();
    const bool withKeys = journal_ != nullptr;
    auto plan = std::make_shared<stats::FilterPlan>();
    runPass(
        players_.count(), true,
        [this, request, settings, withKeys, plan](const std::atomic<bool>& stop) {
            *plan = stats::PlanFilter(players_, request, settings, withKeys, &stop);
        },
        [this, plan]() -> std::function<void()> {
            if (plan->stopped || closeWhenIdle_) return {};
            const stats::FilterResult result = stats::ApplyFilter(players_, *plan);
            // The rows the filter removed leave the kept scan too.
            if (journal_ && result.removed > 0) journal_->playersRemoved(std::move(plan->removedKeys));
            if (result.condition != txtFilterCondition->text()) txtFilterCondition->setText(result.condition);
            // The old row list and index the removal now holds are given back away from here.
            LetGoElsewhere(std::move(*plan));
            return [this, message = result.message] { showInformation(tr("Filter"), message); };
        });
}

// The groups are built off the window's thread into a grid of their own, which then takes the
// group view's place in one step: the old groups stay shown until the new ones are whole.
void frmMain::GroupPlayers() {
    if (passRunning()) return;
    const stats::GroupRequest request{cmdFilterColumn->currentIndex(), cmdFilterColumn->currentText(),
                                      cmdFilterColumn2->currentIndex(), cmdFilterColumn2->currentText(),
                                      cmdFilterExpression->currentText()};
    const grid::NumberSettings settings = numbers();
    auto built = std::make_shared<grid::Grid>();
    // A group grid the user has sorted keeps its order for the new rows.
    built->setSortState(group_.sortKey(), group_.sortOrder(), group_.isSorted());
    auto made = std::make_shared<bool>(false);
    runPass(
        players_.count(), true,
        [this, request, settings, built, made](const std::atomic<bool>& stop) {
            *made = stats::GroupPlayers(players_, *built, request, settings, &stop);
        },
        [this, built, made]() -> std::function<void()> {
            if (!*made || closeWhenIdle_) return {};
            group_.swapContents(*built);
            if (lvwGroup->isHidden()) {
                const QRect players = twips_.value(lvwPlayers);
                const int playersHeight = players.height() - kGroupRoom;
                lvwGroup->setVisible(true);
                setHeightTwips(lvwPlayers, playersHeight);
                setHeightTwips(lvwGroup, kGroupHeight);
                setTopTwips(lvwGroup, players.top() + playersHeight + kGroupGap);
                cmdHideGroup->setEnabled(true);
            }
            return {};
        });
}

void frmMain::runPass(int rows, bool stoppable, std::function<void(const std::atomic<bool>& stop)> work,
                      PassEnd ended) {
    if (rows < kRowsOffTheWindowsThread) {
        const std::atomic<bool> never{false};
        work(never);
        if (const std::function<void()> then = ended()) then();
        return;
    }
    auto pass = std::make_unique<RunningPass>();
    pass->busy = std::make_unique<BusyScope>(*this);
    pass->stoppable = stoppable;
    for (GridView* view : {lvwPlayers, lvwGroup}) view->holdColumns(true);
    // The column list's check marks change the player grid's columns.
    lvwColumns->setEnabled(false);
    pass_ = std::move(pass);
    pass_->work = std::make_unique<WindowPass>(this, std::move(work),
                                               [this, ended = std::move(ended)] { passEnded(ended); });
}

void frmMain::passEnded(const PassEnd& ended) {
    std::unique_ptr<RunningPass> pass = std::move(pass_);
    pass->work.reset();  // the thread has ended: joined at once
    const std::function<void()> then = ended();
    lvwColumns->setEnabled(true);
    for (GridView* view : {lvwPlayers, lvwGroup}) view->holdColumns(false);
    // The controls come back, and a close asked for meanwhile goes ahead.
    pass.reset();
    if (then) then();
}

void frmMain::stopPassOnClose() {
    if (pass_ && pass_->stoppable && pass_->work) pass_->work->askStop();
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
