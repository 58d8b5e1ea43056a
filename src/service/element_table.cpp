#include "service/element_table.h"

#include "service/element_scan.h"
#include "service/service_error.h"

#include <QHash>

#include <algorithm>
#include <string>
#include <utility>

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

namespace {

struct Collected {
    QHash<QStringView, int> bucketOfName;
    ScannedElements found;
};

// The elements of every asked-for name, collected in one pass in document order; a name asked
// for twice shares one bucket. Throws ServiceError as GetElements does.
Collected collect(const QString& text, const QString& spNode, const QStringList& names) {
    if (names.isEmpty()) throw ServiceError("no element names asked for");
    if (hasInternalSubset(text)) throw ServiceError("the answer declares a document type of its own");
    Collected c;
    c.bucketOfName.reserve(names.size());
    for (const QString& name : names)
        if (!c.bucketOfName.contains(QStringView(name)))
            c.bucketOfName.insert(QStringView(name), int(c.bucketOfName.size()));
    const QString rootName = spNode.trimmed();
    std::optional<ScannedElements> found = ScanElements(text, rootName, c.bucketOfName);
    if (!found) found = DomElements(text, rootName, c.bucketOfName);
    if (!found->rootFound) throw ServiceError("the answer holds no " + rootName.toStdString() + " element");
    c.found = std::move(*found);
    return c;
}

}  // namespace

ElementTable GetElements(const QString& spXMLDocumentText, const QString& spNode,
                         const QStringList& vpElements, bool withTagNames) {
    const Collected c = collect(spXMLDocumentText, spNode, vpElements);
    const auto column = [&](qsizetype k) -> const QStringList& {
        return c.found.texts[std::size_t(c.bucketOfName.value(QStringView(vpElements[k])))];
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

ElementTable GetRecordElements(const QString& spXMLDocumentText, const QString& spNode,
                               const QStringList& vpElements) {
    const Collected c = collect(spXMLDocumentText, spNode, vpElements);
    const std::size_t keyBucket = std::size_t(c.bucketOfName.value(QStringView(vpElements[0])));
    const QStringList& keys = c.found.texts[keyBucket];
    const std::vector<int>& keyParents = c.found.parents[keyBucket];
    const int rows = int(keys.size());
    ElementTable table(rows, int(vpElements.size()));

    // The records by the number of the parent that holds their key, the first record of a parent
    // first: a parent holding two keys gives its values to the first.
    std::vector<std::pair<int, int>> recordOfParent;  // parent, row
    recordOfParent.reserve(std::size_t(rows));
    for (int i = 0; i < rows; ++i) recordOfParent.emplace_back(keyParents[std::size_t(i)], i + 1);
    std::stable_sort(recordOfParent.begin(), recordOfParent.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<bool> filled(std::size_t(rows) + 1);
    for (qsizetype k = 0; k < vpElements.size(); ++k) {
        const std::size_t bucket = std::size_t(c.bucketOfName.value(QStringView(vpElements[k])));
        const QStringList& texts = c.found.texts[bucket];
        if (bucket == keyBucket) {
            for (int i = 0; i < rows; ++i) table.setCell(i + 1, int(k + 1), texts[i]);
            continue;
        }
        const std::vector<int>& parents = c.found.parents[bucket];
        std::fill(filled.begin(), filled.end(), false);
        for (qsizetype j = 0; j < texts.size(); ++j) {
            const int parent = parents[std::size_t(j)];
            const auto at = std::lower_bound(recordOfParent.begin(), recordOfParent.end(), parent,
                                             [](const auto& entry, int p) { return entry.first < p; });
            if (at == recordOfParent.end() || at->first != parent)
                throw ServiceError("element " + vpElements[k].toStdString() + " stands beside no " +
                                   vpElements[0].toStdString());
            if (filled[std::size_t(at->second)])
                throw ServiceError("element " + vpElements[k].toStdString() + " twice in one record");
            filled[std::size_t(at->second)] = true;
            table.setCell(at->second, int(k + 1), texts[j]);
        }
    }
    return table;
}

}  // namespace brantolo::service
