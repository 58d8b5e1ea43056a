// DataRequest: one GET of the game service as a client builds it: the address, and the headers it
// needs beyond the four that every exchange sends (the signed profile's "Authorization: OAuth ...").
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace brantolo::service {

struct DataRequest {
    QString url;
    QList<QByteArray> headers{};  // whole header lines, "Name: value"
    // How the request is built anew for another attempt: a signed request signs itself again,
    // with its own nonce and time. Empty: the request is sent again as it is.
    std::function<DataRequest()> signAgain{};

    // The request for the next attempt.
    DataRequest again() const { return signAgain ? signAgain() : *this; }
};

}  // namespace brantolo::service
