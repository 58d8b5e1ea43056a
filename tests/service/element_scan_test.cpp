// The quick road of GetElements against the DOM: wherever the quick scan gives an answer, it is
// the DOM's answer; and the answers the service really sends take the quick road.
#include "service/element_scan.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

namespace brantolo {
namespace {

// The keys are views into the strings of names, not copies, so the list has to outlive the hash; a
// temporary list as argument would leave the keys dangling.
QHash<QStringView, int> bucketsFor(const QStringList& names) {
    QHash<QStringView, int> buckets;
    // A repeated name keeps the number of its first appearance, and the size before the insertion
    // is the next free number. So the numbers run from 0 without gaps: kNames gives X 0, Y 1,
    // TeamID 2 and HattrickData 3.
    for (const QString& name : names)
        if (!buckets.contains(name)) buckets.insert(name, int(buckets.size()));
    return buckets;
}

// The root's own name is asked for too, so that an element of that name nested below the root is
// compared as well. The list lives as long as the program, which the views in the hash need.
const QStringList kNames{"X", "Y", "TeamID", "HattrickData"};

struct Document {
    const char* name;
    QString text;
    // Checked in both directions: true demands an answer from the quick scan, false demands that
    // it gives none.
    bool plain;  // in the form the quick scan reads itself
};

// A name loses everything but letters and digits when it becomes a test name, so two entries must
// still differ after that. An entry marked false may be well formed all the same, such as the one
// with a processing instruction; it only has to be left to the DOM.
const Document kDocuments[] = {
    {"Plain answer",
     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<HattrickData>\r\n  <TeamID>1</TeamID>\r\n"
     "  <Team a=\"1\" b='&amp;'><X>x &lt; y</X><Y/></Team>\r\n</HattrickData>\r\n",
     true},
    {"No declaration", "<HattrickData><X>1</X></HattrickData>", true},
    {"Standalone declaration", "<?xml version='1.0' standalone='yes'?><HattrickData><X>1</X></HattrickData>",
     true},
    {"Line ends in text", "<HattrickData><X>a\r\nb\rc\nd</X><Y>\r\n</Y></HattrickData>", true},
    {"Line ends in CDATA", "<HattrickData><X><![CDATA[a\r\nb]]></X></HattrickData>", true},
    {"References", "<HattrickData><X>&#65;&#x42;&quot;&apos;&gt;&#x1F600;</X></HattrickData>", true},
    {"Referenced space alone", "<HattrickData><X>&#32;</X><Y> &#x20;\t</Y></HattrickData>", true},
    {"Space around a reference", "<HattrickData><X> &amp; </X></HattrickData>", true},
    {"Comments split text", "<HattrickData><X>a<!-- c --> <!----> b</X></HattrickData>", true},
    {"Nested names",
     "<HattrickData><X>1<X>2</X><Y>3</Y>4</X><HattrickData><X>5</X></HattrickData></HattrickData>", true},
    {"Root deeper down", "<Outer><X>0</X><HattrickData><X>1</X></HattrickData><X>2</X></Outer>", true},
    {"No root", "<Outer><X>0</X></Outer>", true},
    {"Non-ASCII text", "<HattrickData><X>J\u00fcrgen \U0001F600 \u4e2d</X></HattrickData>", true},
    {"Greater-than in text", "<HattrickData><X>a > b ]> ]]</X></HattrickData>", true},
    // Beyond the plain form or not well formed: the DOM decides.
    {"Byte-order mark", QChar(0xFEFF) + QStringLiteral("<HattrickData><X>1</X></HattrickData>"), false},
    {"Processing instruction", "<HattrickData><?pi x?><X>1</X></HattrickData>", false},
    {"Document type", "<!DOCTYPE HattrickData><HattrickData><X>1</X></HattrickData>", false},
    {"Prefixed name", "<HattrickData><h:X>1</h:X></HattrickData>", false},
    {"Non-ASCII name", "<HattrickData><\u00c4>1</\u00c4></HattrickData>", false},
    {"Namespace attribute", "<HattrickData xmlns=\"urn:x\"><X>1</X></HattrickData>", false},
    {"Unknown encoding", "<?xml version=\"1.0\" encoding=\"koi8-r\"?><HattrickData/>", false},
    {"Version 1.1", "<?xml version=\"1.1\"?><HattrickData/>", false},
    {"Declaration not first", " <?xml version=\"1.0\"?><HattrickData/>", false},
    {"Referenced carriage return", "<HattrickData><X>a&#13;b</X></HattrickData>", false},
    {"Mismatched end tag", "<HattrickData><X>1</Y></HattrickData>", false},
    {"Unclosed", "<HattrickData><X>1</X>", false},
    {"Two document elements", "<HattrickData/><HattrickData/>", false},
    {"Text after the end", "<HattrickData/>x", false},
    {"Duplicate attribute", "<HattrickData a='1' a='2'/>", false},
    {"Attributes not apart", "<HattrickData a='1'b='2'/>", false},
    {"Less-than in attribute", "<HattrickData a='<'/>", false},
    {"Unknown entity", "<HattrickData><X>&nbsp;</X></HattrickData>", false},
    {"Bare ampersand", "<HattrickData><X>a & b</X></HattrickData>", false},
    {"Reference to nothing", "<HattrickData><X>&#0;</X></HattrickData>", false},
    {"CDATA end in text", "<HattrickData><X>]]></X></HattrickData>", false},
    {"Control character", "<HattrickData><X>a\u000bb</X></HattrickData>", false},
    {"Lone surrogate",
     QStringLiteral("<HattrickData><X>a") + QChar(0xD800) + QStringLiteral("</X></HattrickData>"), false},
    {"Noncharacter", "<HattrickData><X>\uFFFF</X></HattrickData>", false},
    {"Double hyphen in comment", "<HattrickData><!-- a -- b --></HattrickData>", false},
    {"HTML page", "<html><body><br></body></html>", false},
    {"Empty", "", false},
    {"Only a declaration", "<?xml version=\"1.0\"?>", false},
};

class ElementScan : public ::testing::TestWithParam<Document> {};

TEST_P(ElementScan, AgreesWithTheDomOrLeavesItToTheDom) {
    const Document& d = GetParam();
    const QHash<QStringView, int> buckets = bucketsFor(kNames);
    // Both readers get the same text, root name and buckets, so their texts can be compared
    // directly.
    const std::optional<service::ScannedElements> quick =
        service::ScanElements(d.text, u"HattrickData", buckets);
    // An expectation rather than an assertion: if the scan answers a document marked false, the
    // test goes on and also shows whether that answer differs from the DOM's.
    EXPECT_EQ(quick.has_value(), d.plain);
    if (!quick) return;
    const service::ScannedElements dom = service::DomElements(d.text, u"HattrickData", buckets);
    EXPECT_EQ(quick->rootFound, dom.rootFound);
    // Without a root only the two flags have to agree, and the texts are left out of the
    // comparison. "No root" ends here, although its X holds a text.
    if (dom.rootFound) {
        EXPECT_EQ(quick->texts, dom.texts);
    }
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Document. Without it a failure would show the bytes of the struct.
void PrintTo(const Document& d, std::ostream* os) {
    *os << d.name;
}

INSTANTIATE_TEST_SUITE_P(Documents, ElementScan, ::testing::ValuesIn(kDocuments),
                         [](const ::testing::TestParamInfo<Document>& info) {
                             std::string name = info.param.name;
                             // GoogleTest takes only ASCII letters, digits and underscores in a
                             // parameter's name: "Version 1.1" becomes "Version11". The cast is
                             // needed because isalnum is undefined for a negative char.
                             std::erase_if(
                                 name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name;
                         });

}  // namespace
}  // namespace brantolo
