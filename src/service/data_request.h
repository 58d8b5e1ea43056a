// DataRequest: one GET of the game service as a client builds it: the address, and the headers it
// needs beyond the four that every exchange sends (the signed profile's "Authorization: OAuth ...").
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace brantolo::service {

struct DataRequest {
    QString url;
    QList<QByteArray> headers;  // whole header lines, "Name: value"
};

}  // namespace brantolo::service
