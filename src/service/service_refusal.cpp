/*
 * Picks the service's error fields out of an answer in one forward pass over its XML, and gives no
 * value when the answer holds no error.
 */
#include "service/service_refusal.h"

#include <QXmlStreamReader>

namespace brantolo::service {

std::optional<ServiceRefusal> ReadServiceRefusal(const QString& answer) {
    if (!answer.contains(QLatin1String("<Error"))) return std::nullopt;
    QXmlStreamReader xml(answer);
    bool inData = false;
    bool found = false;
    ServiceRefusal refusal;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (!inData) {
            // The first element decides: any other root, such as that of an HTML page, ends the
            // reading at once.
            if (xml.name() != QLatin1String("HattrickData")) return std::nullopt;
            inData = true;
            continue;
        }
        if (xml.name() == QLatin1String("ErrorCode")) {
            bool whole = false;
            const int code =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toInt(&whole);
            // A code that is not a number leaves code empty, yet the document still counts as a
            // refusal.
            if (whole) refusal.code = code;
            found = true;
        } else if (xml.name() == QLatin1String("Error")) {
            refusal.text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            found = true;
        } else if (xml.name() == QLatin1String("ErrorGUID")) {
            // This and the elements below only add detail; without ErrorCode or Error they make no
            // refusal.
            refusal.guid = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (xml.name() == QLatin1String("Server")) {
            refusal.server = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (xml.name() == QLatin1String("Request")) {
            refusal.request = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (xml.name() == QLatin1String("LineNumber")) {
            refusal.lineNumber = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        }
    }
    // A document cut short still says what it said up to the cut.
    if (!found) return std::nullopt;
    // Where an element comes twice, the later text has replaced the earlier.
    return refusal;
}

}  // namespace brantolo::service
