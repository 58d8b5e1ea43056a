// The text of an HTTP answer's body: its bytes decoded by the charset the answer names.
#pragma once

#include <QByteArray>
#include <QString>

namespace brantolo::service {

// Body text by the charset of the Content-Type, else a byte-order mark, else the XML
// declaration, else UTF-8. A name the converter does not know falls through to the next source.
QString DecodeText(const QByteArray& body, const QByteArray& contentType);

}  // namespace brantolo::service
