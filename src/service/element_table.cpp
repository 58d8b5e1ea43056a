#include "service/element_table.h"

#include "service/service_error.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>

#include <string>

namespace brantolo {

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

// The next element after node in document order (pre-order) that lies inside scope.
QDomElement nextInDocumentOrder(const QDomElement& node, const QDomNode& scope) {
    QDomElement child = node.firstChildElement();
    if (!child.isNull()) return child;
    for (QDomNode at = node; !at.isNull() && at != scope; at = at.parentNode()) {
        const QDomElement sibling = at.nextSiblingElement();
        if (!sibling.isNull()) return sibling;
    }
    return {};
}

QDomElement firstElementNamed(const QDomDocument& document, const QString& name) {
    for (QDomElement at = document.documentElement(); !at.isNull(); at = nextInDocumentOrder(at, document))
        if (at.tagName() == name) return at;
    return {};
}

// An answer of the service never carries a document type with an internal subset; one that does
// could declare entities that expand without bound, so it is refused before it is parsed.
bool hasInternalSubset(const QString& text) {
    const qsizetype doctype = text.indexOf(QLatin1String("<!DOCTYPE"));
    if (doctype < 0) return false;
    QChar quote;
    for (qsizetype i = doctype + 9; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            return true;
        } else if (c == u'>') {
            return false;
        }
    }
    return false;
}

}  // namespace

ElementTable GetElements(const QString& spXMLDocumentText, const QString& spNode, const QStringList& vpElements,
                         bool withTagNames) {
    if (vpElements.isEmpty()) throw ServiceError("no element names asked for");
    if (hasInternalSubset(spXMLDocumentText)) throw ServiceError("the answer declares a document type of its own");

    // A text that does not parse counts as an empty document, even where the parser got far
    // enough to build part of one.
    QDomDocument document;
    const QString rootName = spNode.trimmed();
    QDomElement root;
    if (document.setContent(spXMLDocumentText)) root = firstElementNamed(document, rootName);
    if (root.isNull()) throw ServiceError("the answer holds no " + rootName.toStdString() + " element");

    // One walk below the root collects the elements of every asked-for name at once, in document
    // order; a name asked for twice shares one bucket.
    QHash<QString, int> bucketOfName;
    bucketOfName.reserve(vpElements.size());
    for (const QString& name : vpElements)
        if (!bucketOfName.contains(name)) bucketOfName.insert(name, int(bucketOfName.size()));
    std::vector<QStringList> texts(std::size_t(bucketOfName.size()));
    for (QDomElement at = nextInDocumentOrder(root, root); !at.isNull(); at = nextInDocumentOrder(at, root)) {
        const auto bucket = bucketOfName.constFind(at.tagName());
        if (bucket != bucketOfName.cend()) texts[std::size_t(*bucket)].append(at.text());
    }

    const auto found = [&](qsizetype k) -> const QStringList& {
        return texts[std::size_t(bucketOfName.value(vpElements[k]))];
    };
    const int rows = int(found(0).size());
    ElementTable table(rows, int(vpElements.size()));
    for (qsizetype k = 0; k < vpElements.size(); ++k) {
        const QStringList& column = found(k);
        if (column.size() > rows)
            throw ServiceError("element " + vpElements[k].toStdString() + ": index out of range");
        for (qsizetype i = 0; i < column.size(); ++i) table.setCell(int(i + 1), int(k + 1), column[i]);
        // The tag name of the first element found equals the name asked for.
        if (withTagNames && !column.isEmpty()) table.setCell(0, int(k + 1), vpElements[k]);
    }
    return table;
}

}  // namespace brantolo
