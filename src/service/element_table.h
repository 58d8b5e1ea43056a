// ElementTable and GetElements: the texts of chosen elements of one XML answer, one row per
// occurrence of the first name, one column per name; row 0 and column 0 hold no data (the login
// client's tables keep the tag names in row 0).
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace brantolo::service {

class ElementTable final {
public:
    ElementTable(int rows, int columns);

    // R: the number of elements found for the first name (rows 1..R hold data).
    int rows() const { return rows_; }
    // K: the number of names asked for (columns 1..K).
    int columns() const { return columns_; }
    // Cell (i, k) for 0 <= i <= R, 0 <= k <= K; throws ServiceError outside the table.
    const QString& cell(int i, int k) const;
    void setCell(int i, int k, const QString& text);

private:
    int rows_;
    int columns_;
    std::vector<QString> cells_;
};

// Parses the text and collects the elements below the first element named spNode (trimmed).
// withTagNames puts the tag name of each name's first element into row 0.
// Throws ServiceError when the text does not parse, holds no such root, or a later name is found
// more often than the first, and refuses (the same way) a text whose document type declares
// entities or has an internal subset, which no answer of the service carries.
ElementTable GetElements(const QString& spXMLDocumentText, const QString& spNode,
                         const QStringList& vpElements, bool withTagNames = false);

// The same texts read record by record: one row per element of the first name (the record's key),
// and in row i the text of each other name's element that stands beside the i-th first-name
// element, in the same parent; empty where that parent holds none. So an answer that leaves out
// one record's value never moves another record's value into its row. Throws as GetElements
// does, and where a record holds a name twice or an element of a later name stands beside no
// first-name element: which record such a value belongs to cannot be known.
ElementTable GetRecordElements(const QString& spXMLDocumentText, const QString& spNode,
                               const QStringList& vpElements);

}  // namespace brantolo::service
