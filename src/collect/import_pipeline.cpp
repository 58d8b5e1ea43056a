#include "collect/import_pipeline.h"

#include "base/event_wait.h"
#include "collect/answer_readers.h"
#include "collect/service_answer.h"
#include "service/transfer_engine.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>

namespace brantolo::collect {
namespace {

using service::ElementTable;
using service::TransferEngine;
using service::TransferFailure;

// League details fetched ahead of the first division whose teams are not known yet, so that a
// range never waits for a league answer before the squads of the division before it are in.
constexpr std::size_t kLeaguesAhead = 2;
// Downloads sent and not yet turned into rows, per download in flight. Less room leaves the
// downloads waiting for the rows of earlier answers still being read.
constexpr int kRoomPerDownload = 8;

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
    std::int32_t division = 0;  // the division whose league table listed it; 0 for the team list
    // It failed in an earlier import, whose row of it stays: it is downloaded again though
    // listed, and its players go under that row.
    bool retry = false;
    bool validId = true;  // false: the league table named no team id; nothing is downloaded
    std::optional<TransferEngine::Result> answer;  // of the download sent for this place
    std::optional<ReadTeam> read;                  // that answer, read into rows
};

struct DivisionPlace {
    std::int32_t id = 0;
    bool hasLeague = true;  // false for the team list, whose teams are known from the start
    bool leagueIssued = false;
    bool leagueIn = false;     // the league answer has come and been read
    bool failed = false;       // it gave no league table
    bool waitTooLong = false;  // the service asked for a wait longer than is waited for
    AnswerVerdict verdict = AnswerVerdict::Data;
    std::optional<service::ServiceRefusal> refusal;
    std::vector<TeamPlace> teams;
    std::size_t nextToIssue = 0;  // the teams before it are issued or need no download
    std::size_t taken = 0;        // the teams before it are turned into rows (or counted)
};

class Pipeline final {
public:
    Pipeline(ImportContext& context, std::function<bool()> stopRequested,
             std::function<bool()> keepArriving = {},
             std::function<void(const ImportProgress&)> progressed = {})
        : context_(context),
          stop_(std::move(stopRequested)),
          keepArriving_(std::move(keepArriving)),
          progressed_(std::move(progressed)),
          readers_(ReadingOf(context)) {
        graceTimer_.setSingleShot(true);
        graceTimer_.setTimerType(Qt::PreciseTimer);
        if (!context.transfers) own_ = std::make_unique<TransferEngine>(context.comm.session());
        engine_ = context.transfers ? context.transfers : own_.get();
        width_ = std::clamp(context.maxParallel, 1, 8);
        context.comm.session().gate().setWidest(width_);
        // Downloads sent and not yet turned into rows. With one at a time the next request waits
        // for the rows; with more, room for the leagues fetched ahead and for answers that came
        // before an earlier one or whose rows are still being read, without letting a stalled
        // answer draw the whole range in behind it. A halt cannot cost squads before it for the
        // room: the squads go out in import order, never past a division whose teams are not
        // known yet (issueNext), so every squad before a halting answer was sent before it.
        bound_ = width_ == 1 ? 1 : kRoomPerDownload * width_;
    }
    ~Pipeline() { engine_->cancelAll(); }
    Q_DISABLE_COPY_MOVE(Pipeline)

    void planDivisions(const DivisionIds& divisions) {
        divisions_ = &divisions;
        total_ += divisions.size();
    }

    void planTeams(const std::vector<TeamListEntry>& entries) {
        std::vector<WorkItem> items;
        items.reserve(entries.size());
        for (const TeamListEntry& entry : entries)
            items.push_back({WorkItem::Kind::Team, entry.id, entry.name, 0, WorkWhy::Left, {}});
        planTeams(items);
    }

    void planTeams(const std::vector<WorkItem>& items) {
        teamList_ = true;
        DivisionPlace& list = places_.emplace_back();
        list.hasLeague = false;
        list.leagueIn = true;
        list.teams.reserve(items.size());
        for (const WorkItem& item : items) {
            TeamPlace& team = list.teams.emplace_back();
            team.id = item.id;
            team.name = item.name;
            team.retry = item.why != WorkWhy::Left;
        }
        total_ = static_cast<std::int64_t>(items.size());
    }

    // The items of an earlier division import's work left, before its rest: a division as a
    // division, the teams of one division together as that division with its league known.
    void planItems(const std::vector<WorkItem>& items) {
        for (const WorkItem& item : items) {
            if (item.kind == WorkItem::Kind::Division) {
                places_.emplace_back().id = item.id;
                ++total_;
                continue;
            }
            if (places_.empty() || places_.back().hasLeague || places_.back().id != item.division) {
                DivisionPlace& division = places_.emplace_back();
                division.id = item.division;
                division.hasLeague = false;
                division.leagueIn = true;
                ++total_;
            }
            TeamPlace& team = places_.back().teams.emplace_back();
            team.id = item.id;
            team.name = item.name;
            team.division = item.division;
            team.retry = item.why != WorkWhy::Left;
        }
    }

    // Whether a stop was asked; the first time, nothing more is sent from then on, and a user's
    // stop gives the answers in flight kStopGrace to come.
    bool stopAsked() {
        if (stopped_) return true;
        if (!asked(stop_)) return false;
        stopped_ = true;
        engine_->sendNoMore();
        userStop_ = asked(keepArriving_);
        graceEnd_ =
            std::chrono::steady_clock::now() + (userStop_ ? kStopGrace : std::chrono::milliseconds(0));
        // Wakes the wait for answers when the grace is over, should none come.
        if (userStop_) graceTimer_.start(kStopGrace);
        return true;
    }
    // A stop was asked and the answers in flight have had their time.
    bool stopOver() const { return stopped_ && std::chrono::steady_clock::now() >= graceEnd_; }

    // Whether another division is left to import.
    bool divisionLeft() { return !places_.empty() || appendDivision(); }

    // Returns false when the import is to end.
    bool importDivision(const DivisionHooks& hooks, ImportTally& tally) {
        DivisionPlace& division = places_.front();
        if (!waitFor([&division] { return division.leagueIn; },
                     [&division] { return division.leagueIssued; }))
            return false;
        if (division.hasLeague) --outstanding_;
        if (width_ > 1) issue();
        if (EndsImport(division.verdict)) return false;
        if (division.failed) {
            countFailedDivision(division, tally);
            call(hooks.enableDeleteAll);
            places_.pop_front();
            ++divisionsDone_;
            tellProgress(0.0);
            // A long range of failing divisions still lets the window answer, and be closed.
            call(hooks.eventPass);
            return true;
        }

        const std::size_t n = division.teams.size();
        // The bar shows the share of the whole import: the divisions done and this one's teams.
        const auto bar = [&hooks, this, n](std::size_t teamsTaken) {
            const double max = hooks.progressMaximum ? hooks.progressMaximum() : 0;
            return grid::RoundToWholeSaturating(max * share(n == 0 ? 0.0 : double(teamsTaken) / double(n)));
        };
        call(hooks.setProgress, bar(0));
        call(hooks.showProgress);
        call(hooks.eventPass);
        bool goOn = true;
        for (std::size_t i = division.taken; i < n; ++i) {
            TeamPlace& team = division.teams[i];
            if (team.validId) {
                if (!takeTeam(team, tally)) {
                    goOn = false;
                    break;
                }
            } else {
                ++tally.teamsFailed;  // a league table entry that names no team id
            }
            division.taken = i + 1;
            call(hooks.setProgress, bar(i + 1));
            tellProgress(double(i + 1) / double(n));
            call(hooks.teamDone);
            call(hooks.eventPass);
            // A division whose last team is in is done, stopped or not.
            if (i + 1 < n && stopAsked() && stopOver()) {
                goOn = false;
                break;
            }
        }
        call(hooks.enableDeleteAll);
        if (goOn) {
            places_.pop_front();
            ++divisionsDone_;
            tellProgress(0.0);
        }
        return goOn;
    }

    void importTeams(ImportTally& tally, const DivisionHooks& hooks) {
        DivisionPlace& list = places_.front();
        const auto bar = [&hooks, this] {
            const double max = hooks.progressMaximum ? hooks.progressMaximum() : 0;
            call(hooks.setProgress, grid::RoundToWholeSaturating(max * share(0.0)));
        };
        bar();
        call(hooks.showProgress);
        for (std::size_t i = list.taken; i < list.teams.size(); ++i) {
            if (!takeTeam(list.teams[i], tally)) return;
            list.taken = i + 1;
            ++teamsDone_;
            bar();
            tellProgress(0.0);
            call(hooks.teamDone);
            if (stopAsked() && stopOver()) return;
        }
    }

    // What the import leaves undone: what failed, then every place not finished (the teams of
    // one whose league table came, else the division), then the divisions never planned.
    WorkLeft workLeft() const {
        WorkLeft left;
        left.kind = teamList_ ? WorkLeft::Kind::Teams : WorkLeft::Kind::Divisions;
        left.total = total_;
        left.items = failed_;
        for (const DivisionPlace& division : places_) {
            if (!division.leagueIn || division.failed) {
                left.items.push_back({WorkItem::Kind::Division, division.id, {}, 0, WorkWhy::Left, {}});
                continue;
            }
            for (std::size_t i = division.taken; i < division.teams.size(); ++i) {
                const TeamPlace& team = division.teams[i];
                // A league entry without a team id is counted failed when its turn comes.
                if (!team.validId) continue;
                // One that failed before stays one to download again.
                left.items.push_back({WorkItem::Kind::Team,
                                      team.id,
                                      team.name,
                                      team.division,
                                      team.retry ? WorkWhy::Failed : WorkWhy::Left,
                                      {}});
            }
        }
        if (divisions_) left.rest = divisions_->from(nextDivision_);
        return left;
    }

    // Why the import ended early, and what that left out.
    void tellStop(ImportTally& tally) const {
        tally.byAuthorization = context_.comm.Answers().byAuthorization;
        tally.planned = total_;
        tally.plannedTeams = teamList_;
        const std::int64_t notDone = total_ - (teamList_ ? teamsDone_ : divisionsDone_);
        if (!halt_ && userStop_ && notDone > 0) {
            tally.stop = ImportStop::Stopped;
            (teamList_ ? tally.teamsNotImported : tally.divisionsNotImported) = notDone;
            return;
        }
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
        (teamList_ ? tally.teamsNotImported : tally.divisionsNotImported) = notDone;
    }

private:
    // Turns the team's answer into rows and counts it; false when the import is to end first.
    bool takeTeam(TeamPlace& team, ImportTally& tally) {
        // A team listed before the import, or earlier in it, is listed when its turn comes, as one
        // download at a time finds it; the first place of a team in import order adds it.
        if (!team.retry && context_.teams.hasKey(TeamKey(team.id))) {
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
        const TeamOutcome outcome =
            team.retry ? addRetried(team, read) : AddReadTeam(context_, team.id, team.name, read);
        // The room this answer held goes to the next download now, not once the parked answers
        // behind it are all turned into rows. One at a time, the next request waits for the
        // hooks (and a stop asked there).
        if (width_ > 1) issue();
        if (outcome == TeamOutcome::Failed && verdict == AnswerVerdict::Missing) {
            ++tally.teamsMissing;
        } else if (outcome == TeamOutcome::Failed && verdict == AnswerVerdict::Refused) {
            CountRefusal(tally, *answer.refusal, false);
            failed_.push_back(
                {WorkItem::Kind::Team, team.id, team.name, team.division, WorkWhy::Refused, answer.refusal});
        } else {
            CountTeam(tally, outcome);
            if (outcome == TeamOutcome::Failed && answer.waitTooLong) ++tally.waitsTooLong;
            if (outcome == TeamOutcome::Failed)
                failed_.push_back({WorkItem::Kind::Team,
                                   team.id,
                                   team.name,
                                   team.division,
                                   answer.waitTooLong ? WorkWhy::WaitedTooLong : WorkWhy::Failed,
                                   {}});
        }
        return true;
    }

    // A team that failed before: its row is there (unless it went meanwhile), its players go
    // under it now.
    TeamOutcome addRetried(const TeamPlace& team, const ReadTeam& read) {
        if (!context_.teams.hasKey(TeamKey(team.id))) return AddReadTeam(context_, team.id, team.name, read);
        if (read.failed) return TeamOutcome::Failed;
        try {
            context_.players.appendRows(read.rows);
            return TeamOutcome::Added;
        } catch (...) {
            return TeamOutcome::Failed;
        }
    }

    void countFailedDivision(const DivisionPlace& division, ImportTally& tally) {
        const bool refused = division.verdict == AnswerVerdict::Refused && division.refusal;
        if (division.verdict == AnswerVerdict::Missing)
            ++tally.divisionsMissing;
        else if (refused)
            CountRefusal(tally, *division.refusal, true);
        else
            ++tally.divisionsFailed;
        if (division.waitTooLong) ++tally.waitsTooLong;
        if (division.verdict != AnswerVerdict::Missing)
            failed_.push_back({WorkItem::Kind::Division,
                               division.id,
                               {},
                               0,
                               refused                ? WorkWhy::Refused
                               : division.waitTooLong ? WorkWhy::WaitedTooLong
                                                      : WorkWhy::Failed,
                               division.refusal});
    }

    // The share of the import done, with the current division's teams as part of one.
    double share(double ofCurrent) const {
        if (total_ <= 0) return 1.0;
        const std::int64_t done = teamList_ ? teamsDone_ : divisionsDone_;
        return std::clamp((double(done) + ofCurrent) / double(total_), 0.0, 1.0);
    }

    void tellProgress(double ofCurrent) const {
        if (!progressed_) return;
        ImportProgress progress;
        progress.unit = teamList_ ? ImportProgress::Unit::Teams : ImportProgress::Unit::Divisions;
        progress.done = teamList_ ? teamsDone_ : divisionsDone_;
        progress.total = total_;
        progress.share = share(ofCurrent);
        progressed_(progress);
    }

    // Lets events run until the answer is there. False when a stop is asked for meanwhile (the
    // import ends at once, what is in flight is dropped with the pipeline), or when nothing is in
    // flight or being read that could bring the answer, which would otherwise be a wait for ever.
    // The room for answers ahead never holds back the download waited for: the leagues of later
    // divisions may fill it while a league answer waits for its next attempt.
    // After a stop nothing more is sent: an answer in flight is waited for until the stop's
    // grace is over.
    bool waitFor(const std::function<bool()>& ready, const std::function<bool()>& sent) {
        while (!ready()) {
            if (stopped_ && (stopOver() || !sent())) return false;
            issue();
            while (!halt_ && !stopped_ && !sent())
                if (!issueNext()) break;
            if (ready()) break;
            if (engine_->inFlight() == 0 && readers_.pending() == 0) return false;
            if (stopped_ && !graceTimer_.isActive()) {
                const auto rest = std::chrono::ceil<std::chrono::milliseconds>(
                    graceEnd_ - std::chrono::steady_clock::now());
                graceTimer_.start(std::max(rest, std::chrono::milliseconds(1)));
            }
            AwaitEvents();
            if (!ready() && stopAsked() && (stopOver() || !sent())) return false;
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
        // Asked here too: a stop asked while answers were handled sends nothing more from them.
        if (stopAsked()) return false;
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
            // A squad never goes ahead of the teams of a division before it that are not known
            // yet: an answer that halts the import would otherwise leave them out, which one
            // download at a time never does. Later leagues still go.
            if (firstUnknown) continue;
            if (division.nextToIssue < division.teams.size() && sendLeagueAhead(k)) return true;
            while (division.nextToIssue < division.teams.size()) {
                TeamPlace& team = division.teams[division.nextToIssue++];
                // No download for a team listed already or being downloaded for another place.
                if (!team.validId || (!team.retry && context_.teams.hasKey(TeamKey(team.id))) ||
                    downloads_.count(team.id))
                    continue;
                sendTeam(team);
                return true;
            }
        }
    }

    // With several downloads at once, the leagues of the kLeaguesAhead divisions after the one
    // whose squads go out are asked before its squads, so that their teams are known when its
    // last squad has gone and the downloads never wait for a league between two divisions.
    bool sendLeagueAhead(std::size_t current) {
        if (width_ == 1) return false;
        for (std::size_t k = current + 1; k <= current + kLeaguesAhead; ++k) {
            if (k == places_.size() && !appendDivision()) return false;
            DivisionPlace& division = places_[k];
            if (division.hasLeague && !division.leagueIssued) {
                sendLeague(division);
                return true;
            }
        }
        return false;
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
        // The request is built now, so that a signed one carries a fresh signature.
        if (std::optional<TransferFailure> refused = engine_->start(
                context_.comm.DivisionDetailsRequest(division.id), context_.comm.exchange().limits(),
                [this, &division](TransferEngine::Result answer) {
                    leagueArrived(division, answer);
                    issue();
                }))
            leagueArrived(division, {.failure = std::move(*refused)});
    }

    void leagueArrived(DivisionPlace& division, const TransferEngine::Result& answer) {
        division.verdict = JudgeAnswer(answer);
        division.refusal = answer.refusal;
        division.waitTooLong = answer.waitTooLong;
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
            team.division = division.id;
            team.name = ConvertTeamName(table->cell(i, 2));
        }
    }

    void sendTeam(TeamPlace& team) {
        downloads_.emplace(team.id, &team);
        ++outstanding_;
        if (std::optional<TransferFailure> refused =
                engine_->start(context_.comm.PlayersRequest(team.id), context_.comm.exchange().limits(),
                               [this, &team](TransferEngine::Result answer) {
                                   arrived(team.answer, std::move(answer));
                                   readers_.read(team.name, *team.answer, [this, &team](ReadTeam read) {
                                       team.read = std::move(read);
                                       issue();
                                   });
                                   issue();
                               })) {
            team.answer = TransferEngine::Result{.failure = std::move(*refused)};
            team.read = ReadTeam{.failed = true, .rows = {}};
        }
    }

    ImportContext& context_;
    std::function<bool()> stop_;
    std::function<bool()> keepArriving_;
    std::function<void(const ImportProgress&)> progressed_;
    bool stopped_ = false;   // a stop was asked: nothing more is sent
    bool userStop_ = false;  // a user's stop, which the tally tells
    std::chrono::steady_clock::time_point graceEnd_{};
    QTimer graceTimer_;  // its timeout wakes the wait for answers; nothing is connected to it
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
    std::int64_t total_ = 0;                  // divisions (teams of the team list) planned
    bool teamList_ = false;
    std::vector<WorkItem> failed_;  // in import order
    int outstanding_ = 0;           // downloads sent whose answer has not been turned into rows yet
    // The place each team's download was sent for, until its answer is turned into rows.
    std::unordered_map<std::int32_t, TeamPlace*> downloads_;
    std::optional<AnswerVerdict> halt_;  // the answer the import stops for
    std::optional<std::chrono::seconds> haltWait_;
};

}  // namespace

WorkLeft RunDivisionImport(ImportContext& context, const DivisionIds& divisions, const DivisionHooks& hooks,
                           ImportTally& tally) {
    WorkLeft left;
    left.kind = WorkLeft::Kind::Divisions;
    left.rest = divisions;
    return ContinueImport(context, left, hooks, tally);
}

WorkLeft RunTeamListImport(ImportContext& context, const std::vector<TeamListEntry>& entries,
                           ImportTally& tally, const std::function<bool()>& stopRequested,
                           const std::function<void()>& teamDone) {
    DivisionHooks hooks;
    hooks.stopRequested = stopRequested;
    hooks.teamDone = teamDone;
    return RunTeamListImport(context, entries, hooks, tally);
}

WorkLeft RunTeamListImport(ImportContext& context, const std::vector<TeamListEntry>& entries,
                           const DivisionHooks& hooks, ImportTally& tally) {
    Pipeline pipeline(context, hooks.stopRequested, hooks.keepArriving, hooks.progressed);
    pipeline.planTeams(entries);
    pipeline.importTeams(tally, hooks);
    pipeline.tellStop(tally);
    return pipeline.workLeft();
}

WorkLeft ContinueImport(ImportContext& context, const WorkLeft& left, const DivisionHooks& hooks,
                        ImportTally& tally) {
    if (left.kind == WorkLeft::Kind::Teams) {
        Pipeline pipeline(context, hooks.stopRequested, hooks.keepArriving, hooks.progressed);
        pipeline.planTeams(left.items);
        pipeline.importTeams(tally, hooks);
        pipeline.tellStop(tally);
        return pipeline.workLeft();
    }
    if (left.empty()) return {};
    Pipeline pipeline(context, hooks.stopRequested, hooks.keepArriving, hooks.progressed);
    pipeline.planItems(left.items);
    pipeline.planDivisions(left.rest);
    while (pipeline.divisionLeft()) {
        if (!pipeline.importDivision(hooks, tally)) break;
        // A division without teams asks nothing after its teams; a long range still ends.
        if (pipeline.stopAsked() && pipeline.stopOver()) break;
    }
    pipeline.tellStop(tally);
    return pipeline.workLeft();
}

}  // namespace brantolo::collect
