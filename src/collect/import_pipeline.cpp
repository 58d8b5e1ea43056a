#include "collect/import_pipeline.h"

#include "service/service_error.h"
#include "service/transfer_engine.h"

#include <QCoreApplication>
#include <QSet>
#include <QThread>
#include <QThreadPool>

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
    std::optional<ReadTeam> read;  // its answer, read into rows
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

// Reads players answers on worker threads as soon as they arrive; each team's rows come back to
// the thread that made the readers as a queued call, so that no grid is touched off that thread.
class AnswerReaders final {
public:
    explicit AnswerReaders(AnswerReading reading)
        : reading_(std::make_shared<const AnswerReading>(std::move(reading))) {
        // The window's thread adds the rows and drives the downloads; a few readers keep up with
        // the answers of several downloads at once.
        pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
    }
    // Readers still running finish first; their results, and those still queued, are dropped
    // with the receiver.
    ~AnswerReaders() {
        pool_.clear();
        pool_.waitForDone();
    }
    Q_DISABLE_COPY_MOVE(AnswerReaders)

    // Reads the answer of the named team; done(read) is called later on this thread, never from
    // within read().
    void read(const QString& teamName, TransferEngine::Result answer, std::function<void(ReadTeam)> done) {
        ++pending_;
        done = [this, done = std::move(done)](ReadTeam read) {
            --pending_;
            done(std::move(read));
        };
        pool_.start([reading = reading_, teamName, answer = std::move(answer), done = std::move(done),
                     receiver = &receiver_]() mutable {
            ReadTeam read = ReadPlayersAnswer(*reading, teamName, [&answer] {
                if (answer.failure) throw ServiceError(*answer.failure);
                return std::move(answer.text);
            });
            QMetaObject::invokeMethod(
                receiver,
                [done = std::move(done), read = std::move(read)]() mutable { done(std::move(read)); },
                Qt::QueuedConnection);
        });
    }

    // Answers handed over whose rows have not come back yet.
    int pending() const { return pending_; }

private:
    std::shared_ptr<const AnswerReading> reading_;
    int pending_ = 0;   // on the readers' own thread only
    QObject receiver_;  // outlives the pool: a reader never posts to a receiver that is gone
    QThreadPool pool_;
};

class Pipeline final {
public:
    Pipeline(ImportContext& context, std::function<bool()> stopRequested)
        : context_(context), stop_(std::move(stopRequested)), readers_(ReadingOf(context)) {
        if (!context.transfers) own_ = std::make_unique<TransferEngine>(context.comm.session());
        engine_ = context.transfers ? context.transfers : own_.get();
        width_ = std::clamp(context.maxParallel, 1, 8);
        // Downloads sent and not yet turned into rows. With one at a time the next request waits
        // for the rows, as it always did; with more, room for the leagues fetched ahead, for
        // answers that overtook an earlier one and for answers being read on the workers (with
        // only 3 per download in flight the downloads waited for the readers a third of the
        // time), without letting a stalled answer draw the whole range in behind it.
        bound_ = width_ == 1 ? 1 : 8 * width_;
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
        if (!waitFor([&team] { return team.read.has_value(); })) return std::nullopt;
        --outstanding_;
        const ReadTeam read = std::move(*team.read);
        team.read.reset();
        return AddReadTeam(context_, team.id, team.name, read);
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

    // Lets events run until the answer is there. A stop asked for meanwhile is seen once the team
    // being waited for is added, as with one download at a time. False only when nothing is in
    // flight or being read that could bring the answer, which would otherwise be a wait for ever.
    bool waitFor(const std::function<bool()>& ready) {
        while (!ready()) {
            issue();
            if (ready()) break;
            if (engine_->inFlight() == 0 && readers_.pending() == 0) return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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
                           context_.comm.request().limits(),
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
            engine_->start(context_.comm.PlayersRequest(team.id), context_.comm.request().limits(),
                           [this, &team](TransferEngine::Result answer) {
                               readers_.read(team.name, std::move(answer), [this, &team](ReadTeam read) {
                                   team.read = std::move(read);
                                   issue();
                               });
                               issue();
                           });
        } catch (const ServiceError&) {
            team.read = ReadTeam{true, {}};
        }
    }

    ImportContext& context_;
    std::function<bool()> stop_;
    AnswerReaders readers_;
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
