// frmMain: the program's one window. It has the controls (main_window_controls.h), owns the two
// service clients and the four grids, wires every event to its procedure and applies the results
// to the controls.
#pragma once

#include "app/grid_view.h"
#include "app/main_window_controls.h"
#include "app/scan_journal.h"
#include "collect/division_import.h"
#include "collect/import_progress.h"
#include "collect/import_tally.h"
#include "collect/league_levels.h"
#include "collect/work_left.h"
#include "grid/grid.h"
#include "grid/number_text.h"
#include "grid/sorting.h"
#include "service/chattrick.h"
#include "service/cls_ht_comm.h"
#include "service/http_session.h"
#include "service/oauth_client.h"
#include "service/service_settings.h"
#include "service/token_store.h"
#include "service/transfer_engine.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QComboBox;
class QShortcut;
class QTimer;

namespace brantolo::app {

class AuthorizationDialog;
struct WindowChoices;
struct WindowState;

// The text the closed Country box shows for a name: the name, or as much of it as fits and "…".
QString CountryCaption(const QComboBox& box, const QString& name);

class frmMain final : public QWidget, private MainWindowControls {
    Q_OBJECT

public:
    // The places are where the settings file and the team list are looked for.
    explicit frmMain(service::FilePlaces places = service::StandardFilePlaces(), QWidget* parent = nullptr);
    ~frmMain() override;
    Q_DISABLE_COPY_MOVE(frmMain)

    // Where a control was placed, in twips, relative to its container.
    using MainWindowControls::twipsGeometry;

    grid::Grid& playersGrid() { return players_; }
    grid::Grid& groupGrid() { return group_; }
    grid::Grid& teamsGrid() { return teams_; }
    grid::Grid& columnsGrid() { return columnList_; }
    // Whether a header click's order is still being worked out.
    bool sortingPlayers() const { return playersSort_.busy(); }
    // Whether the rows of a Delete all are still being given back.
    bool releasingRows() const { return releasing_.load(); }
    service::clsHTComm* dataClient() { return comm_.get(); }
    service::CHattrick* loginClient() { return hattrick_.get(); }
    const QStringList& specialtyNames() const { return vSpecialtyNames_; }

    // Whether the kept scan is still coming back; waits until what was kept so far is written.
    bool keptScanRestoring() const;
    void keptScanFlush();

    // Whether a filter, a grouping or a save still runs off the window's thread, or a header
    // click's order is still being worked out and put in place (a pass's thread would read rows
    // that it changes).
    bool passRunning() const { return pass_ != nullptr || playersSort_.busy(); }

    // The name tidying of division imports, public as a window operation.
    static QString ConvertTeamName(const QString& name);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Start-up.
    void wireEvents();
    void Load();
    void InitPlayerGrid();
    void InitSpecialties();

    // Event procedures.
    void LoginButtonRule();
    void DoLogin();
    void DoLogout();
    void enableImports();
    // The OAuth profile (main_window_oauth.cpp).
    bool oauthProfile() const { return protocol_ == service::ServiceProtocol::OAuth; }
    void setUpServiceProfile();
    void DoAuthorizedLogin();
    void cmdForgetAuthorization_Click();
    void cboTypeToAdd_Click();
    void cmdExecute_Click();
    void importDivisions(const collect::DivisionIds& divisions);
    // Whole levels of a country, the OAuth profile only (main_window_levels.cpp).
    void createCountryList();
    bool levelChosen() const;
    void showCountries();
    bool fillCountries(const collect::FetchAndWait& fetch);
    void selectOwnLeague();
    void addLevels();
    std::optional<std::vector<std::int32_t>> divisionsOfLevels();
    void cmdTeamlist_Click();
    // Stop and Continue, and the status line while an import runs (main_window_import.cpp).
    class ImportRun;
    void setUpImportControls();
    void runImport(const collect::WorkLeft& plan);
    void cmdContinue_Click();
    void requestStop();
    void showProgressLine();
    void forgetWorkLeft();
    void lvwPlayers_ColumnClick(int column);
    void lvwGroup_ColumnClick(int column);
    void ToggleColumn(int row);
    void cmdHideGroup_Click();
    void cmdDeleteAll_Click();
    void SetStatsMode();
    void cmdFilter_Click();
    void FilterPlayers();
    void GroupPlayers();
    // A long pass over the grids (a filter, a grouping, a save) runs off the window's thread
    // (window_pass.h): the controls that would change the grids are off and the views hold their
    // columns until `ended` has applied its result, in one step on the window's thread; what
    // `ended` returns (a message) runs once the controls are back. A close meanwhile stops a pass
    // that is `stoppable` (nothing of it is applied) and waits for one that is not; the window
    // closes when it has ended.
    struct RunningPass;
    using PassEnd = std::function<std::function<void()>()>;
    // A pass over fewer rows than a few thousand runs at once, on the window's thread.
    void runPass(int rows, bool stoppable, std::function<void(const std::atomic<bool>& stop)> work,
                 PassEnd ended);
    void passEnded(const PassEnd& ended);
    void stopPassOnClose();

    // Copies the grid as its clipboard button does; the button's message box only when asked.
    void copyGrid(const grid::Grid& grid, bool confirm = true);

    // The layout between runs (main_window_keep.cpp).
    WindowChoices windowChoices() const;
    WindowState currentWindowState() const;
    void restoreWindowState();
    void saveWindowState();
    void selectRememberedCountry();
    std::int32_t rememberedCountry_ = 0;  // the league the kept layout chose, 0 for none
    // The grids' menus and files (main_window_grid_menus.cpp).
    void setUpGridMenus();
    void setUpGridMenu(GridView* view);
    void showGridMenu(GridView* view, const QPoint& globalPlace);
    void saveGrid(GridView* view);
    QString saveFolder_;  // where the last file was saved in this run

    // The kept scan (main_window_scan.cpp): the grids' rows kept as they come, back at the start.
    void startKeptScan();
    void keptScanRestored(const ScanJournal::Restored& restored);
    void keptScanReady(const ScanJournal::Restored& restored);
    void keptScanLoggedIn();
    void keptScanWorkBegun(const collect::WorkLeft& plan);
    void keptScanWorkEnded(const collect::WorkLeft& left);
    void keptScanCleared();
    void keptScanImportEnded();
    void showStatusBeside(const QString& text);
    bool importsHeld_ = false;  // logged in while the kept scan came back: the imports wait for it
    // The order the kept layout sorts by, while the kept rows are sorted into it off the window's
    // thread (the grid shows them in the order they were kept meanwhile).
    struct KeptSort {
        int key;
        grid::Grid::SortOrder order;
    };
    std::optional<KeptSort> keptSort_;

    void EndImport(int state);
    void fillOwnDivision(const QString& division);
    void showLevelControls();
    // Puts rows added to a sorted grid in their place and writes the position numbers; with an
    // event pass, in steps that let the window answer between them.
    void numberRows(const std::function<void()>& eventPass);
    // After the rows are numbered: the kept scan told, EndImport, the summary line.
    void finishImport(const collect::ImportTally& tally);
    void updateHeaderCounts(bool teamsAdded, bool playersAdded);
    void renewPlayersView();
    // Gives rows taken out of a grid back on a thread of their own, and the heap's free room to
    // the system after them.
    void releaseInBackground(std::unique_ptr<grid::TakenRows> taken);
    void showStatus(const QString& text);
    void showInformation(const QString& title, const QString& text);

    // Controls that start an import, log in or out, or clear the grids are off while one runs.
    class BusyScope;
    class ImportPainting;
    bool busy_ = false;
    bool closeWhenIdle_ = false;
    bool loginRulePending_ = false;  // a text changed while busy
    bool importing_ = false;         // an import runs: cmdExecute reads "Stop"
    bool stopAsked_ = false;         // by cmdExecute or Escape, during the import that runs
    // What the last import left undone, while Continue is offered.
    std::optional<collect::WorkLeft> workLeft_;
    collect::ImportProgress progress_;  // of the import that runs, as the pipeline last told it
    collect::ImportPace pace_;
    QTimer* progressTimer_ = nullptr;    // redraws the status line a few times a second
    QShortcut* stopShortcut_ = nullptr;  // Escape, while an import runs
    // The dialog of a first authorization while it is up, and whether its Cancel was pressed.
    QPointer<AuthorizationDialog> authorizationDialog_;
    bool authorizationCancelled_ = false;

    grid::NumberSettings numbers() const { return grid::NumberSettings::system(); }
    int maxParallelRequests() const { return settings_ ? settings_->maxParallelRequests : 1; }

    // The clients live for the whole window; the session's cookie store outlives both.
    service::HttpSession session_;
    service::FilePlaces places_;
    Result<service::ServiceSettings> settings_;
    service::ServiceProtocol protocol_ = service::ServiceProtocol::Password;  // also when settings_ failed
    std::unique_ptr<service::clsHTComm> comm_;
    std::unique_ptr<service::CHattrick> hattrick_;
    std::unique_ptr<service::OAuthClient> oauth_;  // the OAuth profile's exchanges and stored token
    std::unique_ptr<service::TokenStore> tokens_;
    // The imports' downloads in flight together; it keeps its connections between imports.
    std::unique_ptr<service::TransferEngine> transfers_;
    QStringList vSpecialtyNames_;
    // The leagues of the world and their levels, asked of the service once per run.
    collect::LeagueWorld world_;
    std::int32_t ownLeague_ = 0;  // the own team's league, from the last login
    QString importNote_;          // told before the summary of the import that comes next

    grid::Grid teams_;
    grid::Grid players_;
    grid::Grid group_;
    grid::Grid columnList_;
    // The player grid's header clicks; a big grid keeps its order until the new one is ready.
    grid::HeaderSort playersSort_{players_, grid::HeaderSort::Numbering::Positions};
    // After the grids: it records their rows until it is gone.
    std::unique_ptr<ScanJournal> journal_;
    // Where the rows of a Delete all are given back.
    std::thread release_;
    std::atomic<bool> releasing_{false};
    // Last: the pass's thread reads the grids, and ends before they go.
    std::unique_ptr<RunningPass> pass_;
};

}  // namespace brantolo::app
