#include "collect/answer_readers.h"

#include <QThread>

#include <algorithm>

namespace brantolo::collect {

AnswerReaders::AnswerReaders(AnswerReading reading)
    : reading_(std::make_shared<const AnswerReading>(std::move(reading))) {
    // The window's thread adds the rows and drives the downloads; a few readers keep up with
    // the answers of several downloads at once.
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
}

AnswerReaders::~AnswerReaders() {
    pool_.clear();
    pool_.waitForDone();
}

void AnswerReaders::read(const QString& teamName, const service::TransferEngine::Result& answer,
                         std::function<void(ReadTeam)> done) {
    ++pending_;
    done = [this, done = std::move(done)](ReadTeam read) {
        --pending_;
        done(std::move(read));
    };
    pool_.start([reading = reading_, teamName, answer, done = std::move(done),
                 receiver = &receiver_]() mutable {
        // A download that failed is a team whose players could not be read.
        ReadTeam read = answer.failure ? ReadTeam{.failed = true, .rows = {}}
                                       : ReadPlayersAnswer(*reading, teamName,
                                                           [&answer] { return std::move(answer.text); });
        QMetaObject::invokeMethod(
            receiver, [done = std::move(done), read = std::move(read)]() mutable { done(std::move(read)); },
            Qt::QueuedConnection);
    });
}

}  // namespace brantolo::collect
