// The two roads of GetElements. The quick one makes one pass over an answer written in the plain
// XML the service sends (elements, attributes, text, the five named and numeric references, CDATA,
// comments), with no document tree; anything beyond that form, or not well formed, it leaves to
// the DOM, which reads everything and has the last word.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace brantolo::service {

struct ScannedElements {
    bool rootFound = false;
    // texts[b]: the texts of the elements of bucket b below the root, in document order.
    std::vector<QStringList> texts;
    // parents[b][j]: the element that holds the j-th element of bucket b, numbered in document
    // order below the root (the root 0, its first descendant 1, ...), so that elements with the
    // same number stand side by side in one parent.
    std::vector<std::vector<int>> parents;
};

// Collects, below the first element named rootName, the text of every element whose tag name
// has a bucket, exactly as the DOM would give it. Returns no result when the text is not in the
// plain form or not well formed; the caller then asks the DOM, which has the last word.
std::optional<ScannedElements> ScanElements(QStringView text, QStringView rootName,
                                            const QHash<QStringView, int>& bucketOfName);

// The same through a QDomDocument. A text that does not parse gives no root.
ScannedElements DomElements(const QString& text, QStringView rootName,
                            const QHash<QStringView, int>& bucketOfName);

}  // namespace brantolo::service
