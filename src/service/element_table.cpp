#include "service/element_table.h"

#include "service/element_scan.h"
#include "service/service_error.h"

#include <QHash>

#include <string>

namespace brantolo::service {

ElementTable::ElementTable(int rows, int columns) : rows_(rows), columns_(columns) {
    if (rows < 0 || columns < 0) throw ServiceError("element table with a negative size");
    cells_.resize(std::size_t(rows + 1) * std::size_t(columns + 1));
}

const QString& ElementTable::cell(int i, int k) const {
    if (i < 0 || i > rows_ || k < 0 || k > columns_) throw ServiceError("element table: index out of range");
    return cells_[std::size_t(i) * std::size_t(columns_ + 1) + std::size_t(k)];
}

void ElementTable::setCell(int i, int k, const QString& text) {
    if (i < 0 || i > rows_ || k < 0 || k > columns_) throw ServiceError("element table: index out of range");
    cells_[std::size_t(i) * std::size_t(columns_ + 1) + std::size_t(k)] = text;
}

namespace {

// An answer of the service never carries a document type with an internal subset; one that does
// could declare entities that expand without bound, so it is refused before it is parsed.
bool hasInternalSubset(const QString& text) {
    if (!text.contains(QLatin1String("<!DOCTYPE"))) return false;
    // Whatever the quoting around it, an entity declaration is only read inside a document type.
    if (text.contains(QLatin1String("<!ENTITY"))) return true;
    // Every occurrence counts: the first may sit harmlessly in a comment ahead of the real one.
    // Each search goes on from where the last declaration ended, so the check stays linear.
    const QLatin1String opening("<!DOCTYPE");
    for (qsizetype at = text.indexOf(opening); at >= 0; at = text.indexOf(opening, at)) {
        QChar quote;
        qsizetype i = at + opening.size();
        for (; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'[') {
                return true;
            } else if (c == u'>') {
                break;
            }
        }
        // A declaration that never ends leaves the text unparsable whatever follows.
        if (i >= text.size()) return false;
        at = i;
    }
    return false;
}

}  // namespace

ElementTable GetElements(const QString& spXMLDocumentText, const QString& spNode,
                         const QStringList& vpElements, bool withTagNames) {
    if (vpElements.isEmpty()) throw ServiceError("no element names asked for");
    if (hasInternalSubset(spXMLDocumentText))
        throw ServiceError("the answer declares a document type of its own");

    // The elements of every asked-for name are collected in one pass, in document order; a name
    // asked for twice shares one bucket.
    QHash<QStringView, int> bucketOfName;
    bucketOfName.reserve(vpElements.size());
    for (const QString& name : vpElements)
        if (!bucketOfName.contains(QStringView(name)))
            bucketOfName.insert(QStringView(name), int(bucketOfName.size()));
    const QString rootName = spNode.trimmed();
    std::optional<ScannedElements> found = ScanElements(spXMLDocumentText, rootName, bucketOfName);
    if (!found) found = DomElements(spXMLDocumentText, rootName, bucketOfName);
    if (!found->rootFound) throw ServiceError("the answer holds no " + rootName.toStdString() + " element");

    const auto column = [&](qsizetype k) -> const QStringList& {
        return found->texts[std::size_t(bucketOfName.value(QStringView(vpElements[k])))];
    };
    const int rows = int(column(0).size());
    ElementTable table(rows, int(vpElements.size()));
    for (qsizetype k = 0; k < vpElements.size(); ++k) {
        const QStringList& texts = column(k);
        if (texts.size() > rows)
            throw ServiceError("element " + vpElements[k].toStdString() + ": index out of range");
        for (qsizetype i = 0; i < texts.size(); ++i) table.setCell(int(i + 1), int(k + 1), texts[i]);
        // The tag name of the first element found equals the name asked for.
        if (withTagNames && !texts.isEmpty()) table.setCell(0, int(k + 1), vpElements[k]);
    }
    return table;
}

}  // namespace brantolo::service
