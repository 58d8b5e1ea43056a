// Reading the division id field, and tidying the team names of a league table.
#include "collect/division_import.h"

#include "common/division_id_texts.h"
#include "common/test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>

namespace brantolo {
namespace {

// The view's own length is passed on, so a name with a null character inside keeps what follows it
// and an empty view gives an empty string.
QString text(std::u16string_view view) {
    return QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size()));
}

TEST(ConvertTeamName, TidiesEveryExampleName) {
    using namespace std::literals;
    // The sv literals carry their length past the embedded \0. A word begins at the start or after
    // an underscore or white space, not after a hyphen, dot or apostrophe: "st.john united" gives
    // "St.john United". An fc that opens a word goes to capitals and later letters go to lower
    // case, so "FCB" ends as "FCb" while "AFC" ends as "Afc".
    const struct {
        std::u16string_view name;
        std::u16string_view tidied;
    } cases[] = {
        {u"fc_riverside"sv, u"FC Riverside"sv},
        {u"fc_hilltop"sv, u"FC Hilltop"sv},
        {u"sc FCB"sv, u"Sc FCb"sv},
        {u"AFC lakeside"sv, u"Afc Lakeside"sv},
        {u"the-fcs"sv, u"The-fcs"sv},
        {u"st.john united"sv, u"St.john United"sv},
        {u"FC_FC"sv, u"FC FC"sv},
        {u""sv, u""sv},
        {u"o'NEILL's 11"sv, u"O'neill's 11"sv},
        {u"2nd team"sv, u"2nd Team"sv},  // a digit begins no word
        {u"a\tb\nc\vd\fe\rf\0g"sv, u"A\tB\nC\vD\fE\rF\0G"sv},
        {u"__x__"sv, u"  X  "sv},
        {u"\u00C9LAN fc"sv, u"\u00C9lan FC"sv},
        {u"\U00010428\U00010400 x"sv, u"\U00010400\U00010428 X"sv},  // letters outside the BMP
        {u"fcfc"sv, u"FCfc"sv},
    };
    for (const auto& c : cases)
        EXPECT_EQ(collect::ConvertTeamName(text(c.name)), text(c.tidied)) << text(c.name).toStdString();
}

TEST(ConvertId, OneNumberInTheUsersSettings) {
    const auto point = grid::NumberSettings::pointDecimal();
    const auto comma = grid::NumberSettings::commaDecimal();
    EXPECT_EQ(collect::ConvertId(u" 12 ", point), 12);
    EXPECT_EQ(collect::ConvertId(u"2.5", point), 2);  // halves to even
    EXPECT_EQ(collect::ConvertId(u"3.5", point), 4);
    // The comma is the decimal sign here, so this is two and a half and rounds to the even 2;
    // under point settings a comma groups digits, as in the next case.
    EXPECT_EQ(collect::ConvertId(u"2,5", comma), 2);
    EXPECT_EQ(collect::ConvertId(u"1,234", point), 1234);
    EXPECT_EQ(collect::ConvertId(u"-7", point), -7);
    EXPECT_EQ(collect::ConvertId(u"2147483647", point), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(collect::ConvertId(u"-2147483648", point), std::numeric_limits<std::int32_t>::min());
    // One past the largest 32-bit id gives no value instead of wrapping to a negative one.
    EXPECT_EQ(collect::ConvertId(u"2147483648", point), std::nullopt);
    EXPECT_EQ(collect::ConvertId(u"", point), std::nullopt);
    // A stray letter refuses the whole text; the leading 12 is not taken alone.
    EXPECT_EQ(collect::ConvertId(u"12a", point), std::nullopt);
}

TEST(ParseDivisionIds, EveryTextOfTheTableInBothSettings) {
    for (const test::DivisionIdText& c : test::DivisionIdTexts()) {
        SCOPED_TRACE(c.name);
        for (const auto& numbers :
             {grid::NumberSettings::pointDecimal(), grid::NumberSettings::commaDecimal()}) {
            // "12.5" is 125 where "." groups digits; checked below.
            if (numbers.decimal == QLatin1Char(',') && c.text.contains(QLatin1Char('.'))) continue;
            const auto range = collect::ParseDivisionIds(c.text, numbers);
            // Both must agree on having a range before either is dereferenced; a mismatch ends the
            // test here, and the next line then skips rows where both are empty.
            ASSERT_EQ(range.has_value(), c.range.has_value()) << numbers.decimal.toLatin1();
            if (!range) continue;
            EXPECT_EQ(range->first, c.range->first);
            EXPECT_EQ(range->last, c.range->second);
        }
    }
    const auto grouped =
        collect::ParseDivisionIds(QStringLiteral("12.5"), grid::NumberSettings::commaDecimal());
    // Stops the test before an empty result is dereferenced.
    ASSERT_TRUE(grouped.has_value());
    EXPECT_EQ(grouped->first, 125);
}

}  // namespace
}  // namespace brantolo
