#include "collect/import_pipeline.h"

#include "service/service_error.h"
#include "service/transfer_engine.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>

namespace brantolo::collect {
namespace {

using service::ElementTable;
using service::ServiceError;
using service::TransferEngine;

// League details fetched ahead of the first division whose teams are not known yet, so that a
// range never waits for a league answer before the squads of the division before it are in.
constexpr std::size_t kLeaguesAhead = 2;

template <typename Hook, typename... Args>
void call(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

bool asked(const std::function<bool()>& question) {
    return question && question();
}

struct TeamPlace {
    std::int32_t id = 0;
    QString name;
    bool validId = true;    // false: the league table named no team id; nothing is downloaded
    bool decided = false;   // whether it needs a download has been settled
    bool download = false;  // false: listed already (or earlier in this import), or no id
    bool issued = false;
    std::optional<TransferEngine::Result> answer;
};

struct DivisionPlace {
    std::int32_t id = 0;
    bool hasLeague = true;  // false for the team list, whose teams are known from the start
    bool leagueIssued = false;
    bool leagueIn = false;  // the league answer has come and been read
    bool failed = false;    // it gave no league table
    std::vector<TeamPlace> teams;
    std::size_t nextToIssue = 0;  // the teams before it are issued or need no download
};

class Pipeline final {
public:
    Pipeline(ImportContext& context, std::function<bool()> stopRequested)
        : context_(context), stop_(std::move(stopRequested)) {
        if (!context.transfers) own_ = std::make_unique<TransferEngine>(context.comm.session());
        engine_ = context.transfers ? context.transfers : own_.get();
        width_ = std::clamp(context.maxParallel, 1, 8);
        // Downloads sent and not yet turned into rows. With one at a time the next request waits
        // for the rows, as it always did; with more, room for the leagues fetched ahead and for
        // answers that overtook an earlier one, without letting a stalled answer draw the whole
        // range in behind it.
        bound_ = width_ == 1 ? 1 : 3 * width_;
    }
    ~Pipeline() { engine_->cancelAll(); }
    Q_DISABLE_COPY_MOVE(Pipeline)

    void planDivisions(const DivisionIds& divisions) { divisions_ = &divisions; }

    void planTeams(const std::vector<TeamListEntry>& entries) {
        DivisionPlace& list = places_.emplace_back();
        list.hasLeague = false;
        list.leagueIn = true;
        list.teams.reserve(entries.size());
        for (const TeamListEntry& entry : entries) {
            TeamPlace& team = list.teams.emplace_back();
            team.id = entry.id;
            team.name = entry.name;
        }
    }

    // Whether another division is left to import.
    bool divisionLeft() { return !places_.empty() || appendDivision(); }

    // Returns false when the import is to end.
    bool importDivision(const DivisionHooks& hooks, ImportTally& tally) {
        DivisionPlace& division = places_.front();
        if (!waitFor([&division] { return division.leagueIn; })) return false;
        --outstanding_;
        if (division.failed) {
            ++tally.divisionsFailed;
            call(hooks.enableDeleteAll);
            // A long range of failing divisions still lets the window answer, and be closed.
            call(hooks.processEvents);
            places_.pop_front();
            return true;
        }

        const std::size_t n = division.teams.size();
        call(hooks.setProgress, 0);
        call(hooks.showProgress);
        call(hooks.processEvents);
        bool goOn = true;
        double total = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double step =
                (hooks.progressMaximum ? hooks.progressMaximum() : 0) / static_cast<double>(n);
            TeamPlace& team = division.teams[i];
            if (team.validId) {
                const std::optional<TeamOutcome> outcome = takeTeam(team);
                if (!outcome) {
                    goOn = false;
                    break;
                }
                CountTeam(tally, *outcome);
            } else {
                ++tally.teamsFailed;  // a league table entry that names no team id
            }
            total += step;
            call(hooks.setProgress, grid::RoundToWholeSaturating(total));
            call(hooks.teamDone);
            call(hooks.processEvents);
            if (asked(stop_)) {
                goOn = false;
                break;
            }
        }
        call(hooks.enableDeleteAll);
        if (goOn) places_.pop_front();
        return goOn;
    }

    void importTeams(ImportTally& tally) {
        for (TeamPlace& team : places_.front().teams) {
            const std::optional<TeamOutcome> outcome = takeTeam(team);
            if (!outcome) return;
            CountTeam(tally, *outcome);
            if (asked(stop_)) return;
        }
    }

private:
    // The team's outcome once its answer is in; no value when the import is to end first.
    std::optional<TeamOutcome> takeTeam(TeamPlace& team) {
        decide(team);
        if (!team.download) return TeamOutcome::AlreadyListed;
        if (!waitFor([&team] { return team.answer.has_value(); })) return std::nullopt;
        --outstanding_;
        const TransferEngine::Result answer = std::move(*team.answer);
        team.answer.reset();
        return AddTeamFromAnswer(context_, team.id, team.name, [&answer] {
            if (answer.failure) throw ServiceError(*answer.failure);
            return answer.text;
        });
    }

    // A team listed before the import, or earlier in it, is not downloaded: when its turn
    // comes it is listed, as one download at a time would find it.
    void decide(TeamPlace& team) {
        if (team.decided) return;
        team.decided = true;
        if (!team.validId) return;
        const QString key = TeamKey(team.id);
        team.download = !context_.teams.hasKey(key) && !keys_.contains(key);
        if (team.download) keys_.insert(key);
    }

    // Lets events run until the answer is there. False when a stop is asked for meanwhile (the
    // import ends at once, what is in flight is dropped with the pipeline), or when nothing is in
    // flight that could bring the answer, which would otherwise be a wait for ever.
    bool waitFor(const std::function<bool()>& ready) {
        while (!ready()) {
            issue();
            if (ready()) break;
            if (engine_->inFlight() == 0) return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (!ready() && asked(stop_)) return false;
        }
        return true;
    }

    void issue() {
        while (engine_->inFlight() < width_ && outstanding_ < bound_)
            if (!issueNext()) return;
    }

    // Sends the earliest download of the import that is known and not sent yet. The teams of a
    // division whose league answer has not come are not known; later leagues may go first.
    bool issueNext() {
        std::optional<std::size_t> firstUnknown;
        for (std::size_t k = 0;; ++k) {
            if (k == places_.size() && !appendDivision()) return false;
            DivisionPlace& division = places_[k];
            if (division.hasLeague && !division.leagueIssued) {
                if (firstUnknown && k > *firstUnknown + kLeaguesAhead) return false;
                sendLeague(division);
                return true;
            }
            if (!division.leagueIn) {
                if (!firstUnknown) firstUnknown = k;
                continue;
            }
            while (division.nextToIssue < division.teams.size()) {
                TeamPlace& team = division.teams[division.nextToIssue++];
                decide(team);
                if (team.download && !team.issued) {
                    sendTeam(team);
                    return true;
                }
            }
        }
    }

    bool appendDivision() {
        if (!divisions_ || nextDivision_ >= divisions_->size()) return false;
        places_.emplace_back().id = (*divisions_)[nextDivision_++];
        return true;
    }

    void sendLeague(DivisionPlace& division) {
        division.leagueIssued = true;
        ++outstanding_;
        try {
            // The request is built now, so that a signed one carries a fresh signature.
            engine_->start(context_.comm.DivisionDetailsRequest(division.id),
                           context_.comm.exchange().limits(),
                           [this, &division](TransferEngine::Result answer) {
                               leagueArrived(division, answer);
                               issue();
                           });
        } catch (const ServiceError& error) {
            leagueArrived(division, {{}, 0, error.what()});
        }
    }

    void leagueArrived(DivisionPlace& division, const TransferEngine::Result& answer) {
        const std::optional<ElementTable> table =
            answer.failure ? std::nullopt : LeagueTeamsFromAnswer(context_.comm, answer.text);
        division.leagueIn = true;
        division.failed = !table;
        if (!table) return;
        division.teams.reserve(table->rows());
        for (int i = 1; i <= table->rows(); ++i) {
            TeamPlace& team = division.teams.emplace_back();
            const std::optional<std::int32_t> id = ConvertId(table->cell(i, 1), context_.numbers);
            team.validId = id.has_value();
            team.id = id.value_or(0);
            team.name = ConvertTeamName(table->cell(i, 2));
        }
    }

    void sendTeam(TeamPlace& team) {
        team.issued = true;
        ++outstanding_;
        try {
            engine_->start(context_.comm.PlayersRequest(team.id), context_.comm.exchange().limits(),
                           [this, &team](TransferEngine::Result answer) {
                               team.answer = std::move(answer);
                               issue();
                           });
        } catch (const ServiceError& error) {
            team.answer = TransferEngine::Result{{}, 0, error.what()};
        }
    }

    ImportContext& context_;
    std::function<bool()> stop_;
    std::unique_ptr<TransferEngine> own_;
    TransferEngine* engine_ = nullptr;
    int width_ = 1;
    int bound_ = 1;
    // From the division being turned into rows on; a deque keeps the places the callbacks hold.
    std::deque<DivisionPlace> places_;
    const DivisionIds* divisions_ = nullptr;  // none for the team list
    std::int64_t nextDivision_ = 0;           // the index of the next division to plan
    int outstanding_ = 0;                     // downloads sent whose answer has not been turned into rows yet
    QSet<QString> keys_;                      // teams downloaded by this import
};

}  // namespace

void RunDivisionImport(ImportContext& context, const DivisionIds& divisions, const DivisionHooks& hooks,
                       ImportTally& tally) {
    if (divisions.empty()) return;
    Pipeline pipeline(context, hooks.stopRequested);
    pipeline.planDivisions(divisions);
    while (pipeline.divisionLeft()) {
        if (!pipeline.importDivision(hooks, tally)) return;
        // A division without teams asks nothing after its teams; a long range still ends.
        if (asked(hooks.stopRequested)) return;
    }
}

void RunTeamListImport(ImportContext& context, const std::vector<TeamListEntry>& entries, ImportTally& tally,
                       const std::function<bool()>& stopRequested) {
    Pipeline pipeline(context, stopRequested);
    pipeline.planTeams(entries);
    pipeline.importTeams(tally);
}

}  // namespace brantolo::collect
