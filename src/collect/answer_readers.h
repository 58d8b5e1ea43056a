// AnswerReaders: the worker threads that read players answers into rows while the import goes
// on. Each team's rows come back to the thread that made the readers as a queued call, so that
// no grid is touched off that thread.
#pragma once

#include "collect/team_import.h"
#include "service/transfer_engine.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace brantolo::collect {

class AnswerReaders final {
public:
    explicit AnswerReaders(AnswerReading reading);
    // Readers still running finish first; their results, and those still queued, are dropped
    // with the receiver.
    ~AnswerReaders();
    Q_DISABLE_COPY_MOVE(AnswerReaders)

    // Reads the answer of the named team; done(read) is called later on this thread, never from
    // within read().
    void read(const QString& teamName, const service::TransferEngine::Result& answer,
              std::function<void(ReadTeam)> done);
    // Answers handed over whose rows have not come back yet.
    int pending() const { return pending_; }

private:
    std::shared_ptr<const AnswerReading> reading_;
    int pending_ = 0;   // on the readers' own thread only
    QObject receiver_;  // outlives the pool: a reader never posts to a receiver that is gone
    QThreadPool pool_;
};

}  // namespace brantolo::collect
