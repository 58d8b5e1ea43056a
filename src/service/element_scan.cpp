/*
 * Collects the texts of named elements below a root element, with the number of each one's parent,
 * by either of two readers that number elements alike. ScanElements makes one pass over the UTF-16
 * text without building a tree and gives nullopt on a form it does not read; DomElements parses
 * with Qt's DOM and walks the tree. In the Scanner, run() picks a method by the next characters,
 * the method moves p_ past what it reads, and openElement, deliver and closeElement keep the stack
 * and the results. A false from the picked method ends the scan, so p_ need not be restored.
 */
#include "service/element_scan.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>
#include <cstring>
#include <utility>

namespace brantolo::service {

namespace {

// ASCII only, and without the colon: a name with a prefix or an accented letter is left to the
// DOM.
bool isNameStart(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}
bool isNameChar(char16_t c) {
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}
bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}
// The characters XML 1.0 allows. Surrogate halves, U+FFFE and U+FFFF fall in the gaps, so a
// numeric reference to one is refused.
bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// One pass, with a stack of open elements. Every "return false" hands the text to the DOM: the
// form is beyond what this pass reads, or the text is not well formed, and the DOM decides which.
class Scanner final {
public:
    Scanner(QStringView text, QStringView rootName, const QHash<QStringView, int>& bucketOfName)
        : p_(text.utf16()),
          end_(text.utf16() + text.size()),
          rootName_(rootName),
          bucketOfName_(bucketOfName) {
        int buckets = 0;
        // Buckets are sized by the largest number, not by the count of names: numbers 0 and 3 give
        // four buckets, two of them staying empty. Several names may share a bucket.
        for (auto it = bucketOfName.cbegin(); it != bucketOfName.cend(); ++it) {
            buckets = std::max(buckets, it.value() + 1);
            names_.push_back({it.key(), it.value()});
        }
        result_.texts.resize(std::size_t(buckets));
        result_.parents.resize(std::size_t(buckets));
    }
    Q_DISABLE_COPY_MOVE(Scanner)

    std::optional<ScannedElements> run() {
        if (!declaration()) return std::nullopt;
        while (p_ < end_) {
            bool ok = false;
            if (*p_ != u'<')
                ok = text();
            else if (at(u"</"))
                ok = endTag();
            else if (at(u"<!--"))
                ok = comment();
            else if (at(u"<![CDATA["))
                ok = cdata();
            else if (p_ + 1 < end_ && isNameStart(p_[1]))
                ok = startTag();
            // Processing instructions, document types and anything else go to the DOM.
            if (!ok) return std::nullopt;
        }
        // Tags still open at the end, or no element at all, are for the DOM to judge. The result
        // is moved out below, so run() is good for one call.
        if (!documentElementSeen_ || !open_.empty()) return std::nullopt;
        return std::move(result_);
    }

private:
    struct Open {
        QStringView name;
        bool collecting = false;
        int serial = 0;  // below the root, in document order; 0 for the root and what is outside it
    };
    struct Name {
        QStringView name;
        int bucket;
    };
    // An open element whose text is being gathered, found by bucket and index. The index stays
    // right when a nested element of the same bucket makes the list grow, where a pointer to the
    // string could dangle.
    struct Collector {
        int bucket;
        qsizetype index;
    };

    bool at(const char16_t* literal) const {
        const char16_t* q = p_;
        for (; *literal; ++literal, ++q)
            if (q >= end_ || *q != *literal) return false;
        return true;
    }
    // Moves p_ only on a full match, which lets declaration() try an optional part and go on
    // without it.
    bool skipLiteral(const char16_t* literal) {
        if (!at(literal)) return false;
        while (*literal++) ++p_;
        return true;
    }
    int skipSpaces() {
        int count = 0;
        while (p_ < end_ && isSpace(*p_)) ++p_, ++count;
        return count;
    }
    // An ASCII name without colons; the character after it must be one of follow.
    bool name(QStringView& out, const char16_t* follow) {
        // A name that runs into the end of the text or a character outside follow fails: "a:b"
        // stops at the colon, which no caller lists.
        const char16_t* start = p_;
        if (p_ >= end_ || !isNameStart(*p_)) return false;
        while (p_ < end_ && isNameChar(*p_)) ++p_;
        if (p_ >= end_) return false;
        bool followed = false;
        for (const char16_t* f = follow; *f; ++f) followed = followed || *p_ == *f;
        if (!followed) return false;
        out = QStringView(start, p_);
        return true;
    }
    bool quoted(QStringView& out) {
        if (p_ >= end_ || (*p_ != u'"' && *p_ != u'\'')) return false;
        const char16_t quote = *p_++;
        const char16_t* start = p_;
        while (p_ < end_ && *p_ != quote) ++p_;
        if (p_ >= end_) return false;
        out = QStringView(start, p_++);
        return true;
    }
    bool equals() {
        skipSpaces();
        if (p_ >= end_ || *p_ != u'=') return false;
        ++p_;
        skipSpaces();
        return true;
    }

    // <?xml version="1.0" encoding="..." standalone="..."?> at the very start, with an encoding
    // this program reads answers in.
    bool declaration() {
        // True without moving p_ means there is no declaration. An "xml-stylesheet" instruction
        // comes here too, as no space follows the "xml", and run() then refuses it.
        if (!at(u"<?xml") || p_ + 5 >= end_ || !isSpace(p_[5])) return true;
        p_ += 5;
        QStringView value;
        if (!skipSpaces() || !skipLiteral(u"version") || !equals() || !quoted(value) || value != u"1.0")
            return false;
        // Each optional part needs white space before it. Without any, the part is not tried and
        // the final "?>" does not match.
        bool spaced = skipSpaces() > 0;
        if (spaced && skipLiteral(u"encoding")) {
            if (!equals() || !quoted(value)) return false;
            // The text is already UTF-16, so the name is only checked, not used to decode.
            static constexpr QStringView known[] = {u"utf-8", u"iso-8859-1", u"windows-1252", u"us-ascii"};
            bool ok = false;
            for (const QStringView k : known) ok = ok || value.compare(k, Qt::CaseInsensitive) == 0;
            if (!ok) return false;
            spaced = skipSpaces() > 0;
        }
        if (spaced && skipLiteral(u"standalone")) {
            if (!equals() || !quoted(value) || (value != u"yes" && value != u"no")) return false;
            skipSpaces();
        }
        return skipLiteral(u"?>");
    }

    // Checks one raw character (a surrogate pair counts as one) and steps over it.
    bool rawChar() {
        // Callers make sure that p_ is before end_. Below 0x20 only tab, line feed and carriage
        // return pass; a high surrogate needs its low half right after it, and both are stepped
        // over together.
        const char16_t c = *p_;
        if (c >= 0x20 && c < 0xD800) return ++p_, true;
        if (c < 0x20) return isXmlChar(c) ? (++p_, true) : false;
        if (QChar::isHighSurrogate(c)) {
            if (p_ + 1 >= end_ || !QChar::isLowSurrogate(p_[1])) return false;
            p_ += 2;
            return true;
        }
        if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF) return false;
        return ++p_, true;
    }

    // A reference at p_: the five named ones and numeric ones. Others need a document type.
    bool reference(QString& out) {
        static constexpr std::pair<QStringView, char16_t> named[] = {
            {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&amp;", u'&'}, {u"&apos;", u'\''}, {u"&quot;", u'"'}};
        for (const auto& [literal, c] : named) {
            if (QStringView(p_, end_).startsWith(literal)) {
                p_ += literal.size();
                out.append(QChar(c));
                return true;
            }
        }
        if (!at(u"&#")) return false;
        p_ += 2;
        const bool hex = p_ < end_ && *p_ == u'x';
        if (hex) ++p_;
        char32_t value = 0;
        int digits = 0;
        for (; p_ < end_ && *p_ != u';'; ++p_, ++digits) {
            const char16_t c = *p_;
            int digit = -1;
            if (c >= u'0' && c <= u'9')
                digit = c - u'0';
            else if (hex && c >= u'a' && c <= u'f')
                digit = c - u'a' + 10;
            else if (hex && c >= u'A' && c <= u'F')
                digit = c - u'A' + 10;
            // At most eight digits keep value within 32 bits, which eight hexadecimal digits fill
            // exactly. "&#x41;" gives 4 * 16 + 1 = 65, the letter A.
            if (digit < 0 || digits >= 8) return false;
            value = value * (hex ? 16 : 10) + char32_t(digit);
        }
        // A referenced carriage return escapes line-end handling; the DOM knows what to make of it.
        if (p_ >= end_ || digits == 0 || !isXmlChar(value) || value == 0xD) return false;
        ++p_;
        const char32_t ucs4[] = {value};
        out.append(QString::fromUcs4(ucs4, 1));
        return true;
    }

    // Character data up to the next markup. Line ends become "\n"; a run that is only white
    // space once its references are read is no text, as in the DOM.
    bool text() {
        // Text without references or carriage returns is delivered as a view, uncopied. The first
        // reference switches to decoded: for "a&amp;b", "a" is copied, "&" appended, chunk moved
        // to "b", and the rest appended at the end, giving "a&b".
        const char16_t* start = p_;
        const char16_t* chunk = p_;  // raw characters not yet copied into decoded
        QString decoded;
        bool rewritten = false;
        bool blank = true;
        bool lineEnd = false;
        const auto rewrite = [&] {
            if (!rewritten) decoded.reserve(end_ - start < 256 ? end_ - start : 256), rewritten = true;
            decoded.append(QStringView(chunk, p_));
        };
        while (p_ < end_) {
            const char16_t c = *p_;
            // The common case first: a plain character of the Basic Multilingual Plane.
            if (c >= 0x20 && c < 0xD800 && c != u'<' && c != u'&' && c != u'>') {
                blank = blank && c == u' ';
                ++p_;
                continue;
            }
            if (c == u'<') break;
            if (c == u'&') {
                rewrite();
                const qsizetype before = decoded.size();
                if (!reference(decoded)) return false;
                // A reference to white space does not make the run count as text: "&#32;" alone
                // stays blank.
                for (qsizetype i = before; i < decoded.size(); ++i)
                    blank = blank && isSpace(decoded[i].unicode());
                chunk = p_;
                continue;
            }
            if (c == u'>') {
                // XML forbids "]]>" in character data. The length test keeps the look-back inside
                // this run.
                if (p_ - start >= 2 && p_[-1] == u']' && p_[-2] == u']') return false;
                blank = false;
                ++p_;
                continue;
            }
            lineEnd = lineEnd || c == u'\r';
            blank = blank && isSpace(c);
            if (!rawChar()) return false;
        }
        // Comes before the test of open_, since white space is allowed outside the document
        // element.
        if (blank) return true;
        if (open_.empty()) return false;  // text outside the document element
        if (!rewritten && !lineEnd) {
            deliver(QStringView(start, p_));
            return true;
        }
        decoded.append(QStringView(chunk, p_));
        // References never give a carriage return (see reference()), so every one left is raw.
        if (lineEnd) decoded.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        deliver(decoded);
        return true;
    }

    // The content is taken without reading references, and white space alone is delivered too,
    // unlike in text().
    bool cdata() {
        if (open_.empty()) return false;
        p_ += 9;
        const char16_t* start = p_;
        QString normalised;
        bool rewritten = false;
        while (p_ < end_ && !at(u"]]>")) {
            if (*p_ == u'\r') {
                // The first carriage return copies what came before it; from then on each
                // character is appended. "a", CR, LF, "b" becomes "a", LF, "b", as the line feed
                // after a carriage return is skipped.
                if (!rewritten) normalised = QStringView(start, p_).toString(), rewritten = true;
                normalised.append(u'\n');
                ++p_;
                if (p_ < end_ && *p_ == u'\n') ++p_;
                continue;
            }
            const char16_t* from = p_;
            if (!rawChar()) return false;
            if (rewritten) normalised.append(QStringView(from, p_));
        }
        if (p_ >= end_) return false;
        deliver(rewritten ? QStringView(normalised) : QStringView(start, p_));
        p_ += 3;
        return true;
    }

    bool comment() {
        p_ += 4;
        // Stops at the first "--", which XML allows only as part of the closing "-->"; a comment
        // with "--" in its middle goes to the DOM.
        while (p_ < end_ && !at(u"--"))
            if (!rawChar()) return false;
        if (!skipLiteral(u"-->")) return false;
        return true;
    }

    bool startTag() {
        ++p_;
        QStringView element;
        if (documentElementClosed_ || !name(element, u" \t\r\n/>")) return false;
        // Left uninitialised on purpose: this runs for every element, and zeroing costs more
        // than the rest of the tag.
        const char16_t* attributeStart[16];
        qsizetype attributeLength[16];
        int attributeCount = 0;
        for (;;) {
            const int spaces = skipSpaces();
            if (p_ >= end_) return false;
            if (*p_ == u'>') {
                ++p_;
                openElement(element);
                return true;
            }
            if (at(u"/>")) {
                p_ += 2;
                openElement(element);
                // An empty element is opened and closed at once, so inside the root it still gets
                // its number, and an empty text if its name is asked for.
                closeElement();
                return true;
            }
            QStringView attribute;
            // Names starting with "xml", such as "xmlns", concern namespaces or are reserved, so
            // the DOM takes them.
            if (!spaces || !name(attribute, u" \t\r\n=") || attribute.startsWith(u"xml")) return false;
            for (int i = 0; i < attributeCount; ++i)
                if (QStringView(attributeStart[i], attributeLength[i]) == attribute) return false;
            if (attributeCount == int(std::size(attributeStart))) return false;
            attributeStart[attributeCount] = attribute.utf16();
            attributeLength[attributeCount++] = attribute.size();
            if (!equals() || p_ >= end_ || (*p_ != u'"' && *p_ != u'\'')) return false;
            const char16_t quote = *p_++;
            // Attribute values are checked for form only; what their references decode to lands
            // here and is dropped.
            QString ignored;
            while (p_ < end_ && *p_ != quote) {
                if (*p_ == u'<') return false;
                if (*p_ == u'&') {
                    if (!reference(ignored)) return false;
                } else if (!rawChar()) {
                    return false;
                }
            }
            if (p_ >= end_) return false;
            ++p_;
        }
    }

    bool endTag() {
        p_ += 2;
        QStringView element;
        if (!name(element, u" \t\r\n>")) return false;
        skipSpaces();
        // The innermost open element must carry the same name, which catches crossed tags, such as
        // an end of a while b inside it is still open.
        if (p_ >= end_ || *p_ != u'>' || open_.empty() || open_.back().name != element) return false;
        ++p_;
        closeElement();
        return true;
    }

    // Only elements below the first match of rootName are numbered and gathered. rootDepth_ does
    // not go back to -1, so a later element of that name starts no second root, and one inside the
    // root is treated like any other.
    void openElement(QStringView element) {
        documentElementSeen_ = true;
        Open entry{element, false, 0};
        if (rootDepth_ >= 0 && !rootClosed_) {
            entry.serial = ++serial_;
            const int bucket = bucketOf(element);
            if (bucket >= 0) {
                QStringList& texts = result_.texts[std::size_t(bucket)];
                texts.append(QString());
                // The new entry is pushed last, so open_.back() is still the parent here; a child
                // of the root records 0.
                result_.parents[std::size_t(bucket)].push_back(open_.back().serial);
                collectors_.push_back({bucket, texts.size() - 1});
                entry.collecting = true;
            }
        } else if (rootDepth_ < 0 && element == rootName_) {
            // The stack size before the push: closing the root brings the size back to this
            // number, which closeElement() looks for.
            rootDepth_ = qsizetype(open_.size());
            result_.rootFound = true;
        }
        open_.push_back(entry);
    }

    // A handful of names are asked for; comparing lengths first beats hashing every tag.
    int bucketOf(QStringView element) const {
        if (names_.size() > 32) return bucketOfName_.value(element, -1);
        for (const Name& n : names_)
            if (n.name.size() == element.size() && n.name.front() == element.front() &&
                std::memcmp(n.name.utf16(), element.utf16(),
                            std::size_t(element.size()) * sizeof(char16_t)) == 0)
                return n.bucket;
        return -1;
    }

    void closeElement() {
        // Elements close in the reverse order of opening, so the last collector is this element's
        // own.
        if (open_.back().collecting) collectors_.pop_back();
        open_.pop_back();
        if (rootDepth_ >= 0 && qsizetype(open_.size()) == rootDepth_) rootClosed_ = true;
        if (open_.empty()) documentElementClosed_ = true;
    }

    // Each open collector gets the piece, so an outer element's text includes that of the elements
    // inside it, as with the DOM's text(). When A holds "x" and then an element B with "y", and
    // both are asked for, A gets "xy" and B gets "y".
    void deliver(QStringView piece) {
        for (const Collector& c : collectors_) result_.texts[std::size_t(c.bucket)][c.index].append(piece);
    }

    const char16_t* p_;
    const char16_t* end_;
    QStringView rootName_;
    const QHash<QStringView, int>& bucketOfName_;
    ScannedElements result_;
    std::vector<Open> open_;
    std::vector<Collector> collectors_;
    std::vector<Name> names_;
    // -1 until the root is found, then the number of elements around it.
    qsizetype rootDepth_ = -1;
    int serial_ = 0;
    bool rootClosed_ = false;
    bool documentElementSeen_ = false;
    bool documentElementClosed_ = false;
};

// The next element after node in document order (pre-order) that lies inside scope.
QDomElement nextInDocumentOrder(const QDomElement& node, const QDomNode& scope) {
    QDomElement child = node.firstChildElement();
    if (!child.isNull()) return child;
    // Climbs until an ancestor has a next sibling; reaching scope ends the walk, so nothing
    // outside it is returned.
    for (QDomNode at = node; !at.isNull() && at != scope; at = at.parentNode()) {
        const QDomElement sibling = at.nextSiblingElement();
        if (!sibling.isNull()) return sibling;
    }
    return {};
}

QDomElement firstElementNamed(const QDomDocument& document, QStringView name) {
    for (QDomElement at = document.documentElement(); !at.isNull(); at = nextInDocumentOrder(at, document))
        if (at.tagName() == name) return at;
    return {};
}

}  // namespace

ScannedElements DomElements(const QString& text, QStringView rootName,
                            const QHash<QStringView, int>& bucketOfName) {
    int buckets = 0;
    for (const int bucket : bucketOfName) buckets = std::max(buckets, bucket + 1);
    ScannedElements found;
    // A text that does not parse counts as an empty document, even where the parser got far
    // enough to build part of one.
    QDomDocument document;
    if (!document.setContent(text)) return found;
    // Up to here the result has no buckets at all, so a caller must check rootFound before
    // indexing into texts or parents.
    const QDomElement root = firstElementNamed(document, rootName);
    if (root.isNull()) return found;
    found.rootFound = true;
    found.texts.resize(std::size_t(buckets));
    found.parents.resize(std::size_t(buckets));
    // Pre-order below the root, with the numbers of the open ancestors (the root's is 0).
    std::vector<int> path{0};
    int serial = 0;
    QDomElement at = root.firstChildElement();
    while (!at.isNull()) {
        // With A and C right below the root and B inside A, A is 1, B is 2 and C is 3; their
        // parents are 0, 1 and 0.
        const int mine = ++serial;
        const QString tag = at.tagName();
        if (const auto bucket = bucketOfName.constFind(QStringView(tag)); bucket != bucketOfName.cend()) {
            found.texts[std::size_t(*bucket)].append(at.text());
            found.parents[std::size_t(*bucket)].push_back(path.back());
        }
        if (const QDomElement child = at.firstChildElement(); !child.isNull()) {
            path.push_back(mine);
            at = child;
            continue;
        }
        for (;;) {
            const QDomElement sibling = at.nextSiblingElement();
            if (!sibling.isNull()) {
                at = sibling;
                break;
            }
            if (path.size() == 1) {  // at stands right below the root: the walk is done
                at = QDomElement();
                break;
            }
            // The number dropped is that of the element the walk climbs to, so path.back() is
            // again the number of the parent of at.
            path.pop_back();
            at = at.parentNode().toElement();
        }
    }
    return found;
}

// A nullopt means that the form was not read, not that the root is absent: a text that scans but
// lacks the root gives a result with rootFound false. The strings in the result are copies and do
// not depend on text afterwards.
std::optional<ScannedElements> ScanElements(QStringView text, QStringView rootName,
                                            const QHash<QStringView, int>& bucketOfName) {
    Scanner scanner(text, rootName, bucketOfName);
    return scanner.run();
}

}  // namespace brantolo::service
