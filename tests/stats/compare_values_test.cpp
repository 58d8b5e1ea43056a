/*
 * Checks the text rule that decides whether a cell meets a condition, and the function that takes
 * number separators out of a text. The tables feed both functions directly, with no grid involved,
 * so a failure points at the rule itself and not at row handling.
 */
#include "stats/compare_values.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

namespace brantolo {
namespace {

// The cell stands to the left of the operator. {">", "10", "9"} asks whether cell "9" sorts after
// "10", which holds because '9' follows '1'.
struct Comparison {
    const char16_t* op;
    const char16_t* condition;
    const char16_t* cell;
    bool expected;
};

TEST(CompareValues, OrdersAndMatchesTextsByCodeUnits) {
    // "<<" and ">>" differ from "<" and ">" in accepting equal texts, as the four "abc" rows show.
    const Comparison cases[] = {
        {u">", u"10", u"9", true},  // text order, not numeric
        {u">", u"10", u"09", false},
        {u"=", u"quick", u"Quick", false},
        {u"!=", u"quick", u"Quick", true},
        {u"<", u"25.123", u"25", true},  // a leading part sorts first
        {u"<", u"25", u"25.123", false},
        {u"<<", u"abc", u"abc", true},
        {u"<", u"abc", u"abc", false},
        {u">>", u"abc", u"abc", true},
        {u">", u"abc", u"abc", false},
        {u"=", u"abc", u"abc", true},
        {u">", u"B", u"a", true},                 // no case folding
        {u">", u"a ", u"a", false},               // no trimming
        {u">", u"\uE000", u"\U0001F600", false},  // a surrogate unit sorts below U+E000
        {u">", u"\u00E9", u"\uFF41", true},
        {u"LIKE", u"ick", u"Quick", true},
        {u"LIKE", u"ICK", u"Quick", false},
        {u"LIKE", u"Q*", u"Quick", false},  // no wildcards
        {u"LIKE", u"Q*", u"Q*x", true},
        {u"LIKE", u"[a]", u"x[a]y", true},
        {u"LIKE", u"", u"Quick", true},
        {u"LIKE", u"", u"", false},  // an empty cell contains nothing
        {u"!LIKE", u"", u"Quick", false},
        {u"!LIKE", u"", u"", true},
        {u"!LIKE", u"son", u"Johnson", false},
        {u"!LIKE", u"son", u"Smith", true},
        {u"", u"", u"", false},  // no operator chosen
        {u"", u"x", u"x", false},
        {u"like", u"x", u"x", false},  // symbols match exactly
        {u" =", u"x", u"x", false},
        {u"MATRIX", u"x", u"x", false},
    };
    for (const Comparison& c : cases) {
        EXPECT_EQ(stats::CompareValues(QStringView(c.op), QStringView(c.condition), QStringView(c.cell)),
                  c.expected)
            << QString::fromUtf16(c.op).toStdString() << " '" << QString::fromUtf16(c.condition).toStdString()
            << "' cell '" << QString::fromUtf16(c.cell).toStdString() << "'";
    }
}

// Both characters go, whichever of them is the decimal separator. "1.234,56" therefore becomes
// "123456", its fraction digits joining the whole part, while spaces and minus signs stay.
TEST(StripSeparators, RemovesEveryPointAndComma) {
    const std::pair<QString, QString> cases[] = {
        {"001,234", "001234"}, {"25.123", "25123"},  {"1.234,56", "123456"}, {"-", "-"}, {"", ""},
        {",.,", ""},           {"a.b,c d", "abc d"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(stats::StripSeparators(text), expected) << text.toStdString();
}

}  // namespace
}  // namespace brantolo
