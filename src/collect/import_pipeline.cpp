#include "collect/import_pipeline.h"

#include "collect/service_answer.h"
#include "service/service_error.h"
#include "service/transfer_engine.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>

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
    bool validId = true;  // false: the league table named no team id; nothing is downloaded
    std::optional<TransferEngine::Result> answer;  // of the download sent for this place
    std::optional<ReadTeam> read;                  // that answer, read into rows
};

struct DivisionPlace {
    std::int32_t id = 0;
    bool hasLeague = true;  // false for the team list, whose teams are known from the start
    bool leagueIssued = false;
    bool leagueIn = false;  // the league answer has come and been read
    bool failed = false;    // it gave no league table
    AnswerVerdict verdict = AnswerVerdict::Data;
    std::optional<service::ServiceRefusal> refusal;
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
    void read(const QString& teamName, const TransferEngine::Result& answer,
              std::function<void(ReadTeam)> done) {
        ++pending_;
        done = [this, done = std::move(done)](ReadTeam read) {
            --pending_;
            done(std::move(read));
        };
        pool_.start(
            [reading = reading_, teamName, answer, done = std::move(done), receiver = &receiver_]() mutable {
                ReadTeam read = ReadPlayersAnswer(*reading, teamName, [&answer] {
                    if (answer.failure) throw ServiceError(*answer.failure, answer.kind);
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
        context.comm.session().gate().setWidest(width_);
        // Downloads sent and not yet turned into rows. With one at a time the next request waits
        // for the rows; with more, room for the leagues fetched ahead and for
        // answers that overtook an earlier one, without letting a stalled answer draw the whole
        // range in behind it. (More room, 8 per download in flight, halves the time of a whole
        // country on loopback, but lets an answer that halts the import overtake squads before
        // it, which the halt then drops.)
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
        if (!waitFor([&division] { return division.leagueIn; },
                     [&division] { return division.leagueIssued; }))
            return false;
        --outstanding_;
        if (width_ > 1) issue();
        if (EndsImport(division.verdict)) return false;
        if (division.failed) {
            countFailedDivision(division, tally);
            call(hooks.enableDeleteAll);
            // A long range of failing divisions still lets the window answer, and be closed.
            call(hooks.processEvents);
            places_.pop_front();
            ++divisionsDone_;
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
                if (!takeTeam(team, tally)) {
                    goOn = false;
                    break;
                }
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
        if (goOn) {
            places_.pop_front();
            ++divisionsDone_;
        }
        return goOn;
    }

    void importTeams(ImportTally& tally, const std::function<void()>& teamDone) {
        for (TeamPlace& team : places_.front().teams) {
            if (!takeTeam(team, tally)) return;
            ++teamsDone_;
            call(teamDone);
            if (asked(stop_)) return;
        }
    }

    // Why the import ended early, and what that left out.
    void tellStop(ImportTally& tally) const {
        tally.byAuthorization = context_.comm.Answers().byAuthorization;
        if (!halt_) return;
        switch (*halt_) {
            case AnswerVerdict::LoginRefused:
                tally.stop = ImportStop::LoginRefused;
                break;
            case AnswerVerdict::Maintenance:
                tally.stop = ImportStop::Maintenance;
                break;
            default:
                tally.stop = ImportStop::NotAnswering;
                tally.stopWait = haltWait_;
                break;
        }
        if (divisions_)
            tally.divisionsNotImported = int(divisions_->size() - divisionsDone_);
        else if (!places_.empty())
            tally.teamsNotImported = int(places_.front().teams.size()) - teamsDone_;
    }

private:
    // Turns the team's answer into rows and counts it; false when the import is to end first.
    bool takeTeam(TeamPlace& team, ImportTally& tally) {
        // A team listed before the import, or earlier in it, is listed when its turn comes, as one
        // download at a time finds it; the first place of a team in import order adds it.
        if (context_.teams.hasKey(TeamKey(team.id))) {
            ++tally.teamsAlreadyListed;
            return true;
        }
        // The team's download may have been sent for a later place of it in the import.
        const auto answered = [this, &team] {
            const auto found = downloads_.find(team.id);
            return found != downloads_.end() && found->second->answer.has_value() &&
                   found->second->read.has_value();
        };
        if (!waitFor(answered, [this, &team] { return downloads_.count(team.id) > 0; })) return false;
        const auto found = downloads_.find(team.id);
        TeamPlace& source = *found->second;
        downloads_.erase(found);
        --outstanding_;
        const TransferEngine::Result answer = std::move(*source.answer);
        source.answer.reset();
        const ReadTeam read = std::move(*source.read);
        source.read.reset();
        const AnswerVerdict verdict = JudgeAnswer(answer);
        if (EndsImport(verdict)) {
            halt(verdict, answer);
            return false;
        }
        const TeamOutcome outcome = AddReadTeam(context_, team.id, team.name, read);
        // The room this answer held goes to the next download now, not once the parked answers
        // behind it are all turned into rows. One at a time, the next request waits for the
        // hooks (and a stop asked there).
        if (width_ > 1) issue();
        if (outcome == TeamOutcome::Failed && verdict == AnswerVerdict::Missing) {
            ++tally.teamsMissing;
        } else if (outcome == TeamOutcome::Failed && verdict == AnswerVerdict::Refused) {
            CountRefusal(tally, *answer.refusal, false);
        } else {
            CountTeam(tally, outcome);
            if (outcome == TeamOutcome::Failed && answer.waitTooLong) ++tally.waitsTooLong;
        }
        return true;
    }

    static void countFailedDivision(const DivisionPlace& division, ImportTally& tally) {
        if (division.verdict == AnswerVerdict::Missing)
            ++tally.divisionsMissing;
        else if (division.verdict == AnswerVerdict::Refused && division.refusal)
            CountRefusal(tally, *division.refusal, true);
        else
            ++tally.divisionsFailed;
    }

    // Lets events run until the answer is there. False when a stop is asked for meanwhile (the
    // import ends at once, what is in flight is dropped with the pipeline), or when nothing is in
    // flight or being read that could bring the answer, which would otherwise be a wait for ever.
    // The room for answers ahead never holds back the download waited for: answers of later
    // divisions may fill it while a league answer waits for its next attempt.
    bool waitFor(const std::function<bool()>& ready, const std::function<bool()>& sent) {
        while (!ready()) {
            issue();
            while (!halt_ && !sent())
                if (!issueNext()) break;
            if (ready()) break;
            if (engine_->inFlight() == 0 && readers_.pending() == 0) return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (!ready() && asked(stop_)) return false;
        }
        return true;
    }

    // A request waiting for its next attempt (or at the service's shut gate) keeps its place:
    // no more requests are out at once than the width, and the room for answers ahead stays
    // what it is while one waits, so that a service that asked us to wait gets no more requests.
    void issue() {
        while (!halt_ && engine_->inFlight() < width_ && outstanding_ < bound_)
            if (!issueNext()) return;
    }

    // Sends the earliest download of the import that is known and not sent yet. The teams of a
    // division whose league answer has not come are not known; later leagues may go first.
    bool issueNext() {
        std::optional<std::size_t> firstUnknown;
        const std::size_t leaguesAhead = kLeaguesAhead;
        for (std::size_t k = 0;; ++k) {
            if (k == places_.size() && !appendDivision()) return false;
            DivisionPlace& division = places_[k];
            if (division.hasLeague && !division.leagueIssued) {
                if (firstUnknown && k > *firstUnknown + leaguesAhead) return false;
                sendLeague(division);
                return true;
            }
            if (!division.leagueIn) {
                if (!firstUnknown) firstUnknown = k;
                continue;
            }
            while (division.nextToIssue < division.teams.size()) {
                TeamPlace& team = division.teams[division.nextToIssue++];
                // No download for a team listed already or being downloaded for another place.
                if (!team.validId || context_.teams.hasKey(TeamKey(team.id)) || downloads_.count(team.id))
                    continue;
                sendTeam(team);
                return true;
            }
        }
    }

    bool appendDivision() {
        if (!divisions_ || nextDivision_ >= divisions_->size()) return false;
        places_.emplace_back().id = (*divisions_)[nextDivision_++];
        return true;
    }

    // An answer that ends the import ends the sending at once: nothing more goes out, not even
    // another attempt. What is in flight still comes (the service has the requests already),
    // and the answers are turned into rows in import order up to the first one that cannot come.
    void halt(AnswerVerdict verdict, const TransferEngine::Result& answer) {
        if (halt_) return;
        halt_ = verdict;
        haltWait_ = answer.retryAfter;
        engine_->sendNoMore();
    }

    void arrived(std::optional<TransferEngine::Result>& slot, TransferEngine::Result answer) {
        const AnswerVerdict verdict = JudgeAnswer(answer);
        slot = std::move(answer);
        if (EndsImport(verdict)) halt(verdict, *slot);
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
            leagueArrived(division, {{}, 0, error.what(), error.kind()});
        }
    }

    void leagueArrived(DivisionPlace& division, const TransferEngine::Result& answer) {
        division.verdict = JudgeAnswer(answer);
        division.refusal = answer.refusal;
        const std::optional<ElementTable> table = division.verdict == AnswerVerdict::Data
                                                      ? LeagueTeamsFromAnswer(context_.comm, answer.text)
                                                      : std::nullopt;
        division.leagueIn = true;
        division.failed = !table;
        if (EndsImport(division.verdict)) halt(division.verdict, answer);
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
        downloads_.emplace(team.id, &team);
        ++outstanding_;
        try {
            engine_->start(context_.comm.PlayersRequest(team.id), context_.comm.exchange().limits(),
                           [this, &team](TransferEngine::Result answer) {
                               arrived(team.answer, std::move(answer));
                               readers_.read(team.name, *team.answer, [this, &team](ReadTeam read) {
                                   team.read = std::move(read);
                                   issue();
                               });
                               issue();
                           });
        } catch (const ServiceError& error) {
            team.answer = TransferEngine::Result{{}, 0, error.what(), error.kind()};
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
    std::int64_t divisionsDone_ = 0;          // divisions turned into rows (or counted failed)
    int teamsDone_ = 0;                       // teams of the team list taken
    int outstanding_ = 0;                     // downloads sent whose answer has not been turned into rows yet
    // The place each team's download was sent for, until its answer is turned into rows.
    std::unordered_map<std::int32_t, TeamPlace*> downloads_;
    std::optional<AnswerVerdict> halt_;  // the answer the import stops for
    std::optional<std::chrono::seconds> haltWait_;
};

}  // namespace

void RunDivisionImport(ImportContext& context, const DivisionIds& divisions, const DivisionHooks& hooks,
                       ImportTally& tally) {
    if (divisions.empty()) return;
    Pipeline pipeline(context, hooks.stopRequested);
    pipeline.planDivisions(divisions);
    while (pipeline.divisionLeft()) {
        if (!pipeline.importDivision(hooks, tally)) break;
        // A division without teams asks nothing after its teams; a long range still ends.
        if (asked(hooks.stopRequested)) break;
    }
    pipeline.tellStop(tally);
}

void RunTeamListImport(ImportContext& context, const std::vector<TeamListEntry>& entries, ImportTally& tally,
                       const std::function<bool()>& stopRequested, const std::function<void()>& teamDone) {
    Pipeline pipeline(context, stopRequested);
    pipeline.planTeams(entries);
    pipeline.importTeams(tally, teamDone);
    pipeline.tellStop(tally);
}

}  // namespace brantolo::collect
