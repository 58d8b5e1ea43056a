// Undoing the content encoding of an HTTP answer (gzip, deflate, identity), refusing a stream
// that is cut short or corrupt rather than handing back part of it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace brantolo::service {

// Decodes body by the Content-Encoding value (codings applied in the order listed, so undone in
// reverse). Throws ServiceError for an unknown coding, a corrupt or truncated stream, or a
// decoded size above limit bytes.
QByteArray DecodeContent(const QByteArray& body, QByteArrayView contentEncoding, qsizetype limit);

}  // namespace brantolo::service
