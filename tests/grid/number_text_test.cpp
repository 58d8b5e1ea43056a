/*
 * Holds the reading, writing and rounding of numbers to tables of inputs with their exact results.
 * Two readers are kept apart: LeadingNumber gives a double for any text in its tables, 0 when no
 * number starts it, while LocaleNumber gives nothing unless the whole text is a number. The tables
 * for LocaleNumber, NumberText and FormatByPattern are written once with a decimal point, and
 * swapSeparators turns each text so that the same row also runs under the comma setting. What the
 * writers produce is compared as text and, for chosen values, read back with LocaleNumber.
 */
#include "grid/number_text.h"

#include "common/test_support.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace brantolo {
namespace {

// The largest finite double, which the readers give, with the sign of the text, for a number too
// big to hold.
constexpr double kMax = std::numeric_limits<double>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Both settings are fixed here, so the tables give the same results whatever the locale of the
// machine.
const grid::NumberSettings kPoint = grid::NumberSettings::pointDecimal();  // "1,234.5"
const grid::NumberSettings kComma = grid::NumberSettings::commaDecimal();  // "1.234,5"

// The same text with "." and "," swapped: how a point-decimal text reads under the other setting.
QString swapSeparators(QString text) {
    // One pass with an either-or, so a character just swapped is not swapped back: "1,234.5"
    // becomes "1.234,5". Two replacements over the whole text, one after the other, would leave a
    // single kind of separator.
    for (QChar& c : text) {
        if (c == QLatin1Char('.')) {
            c = QLatin1Char(',');
        } else if (c == QLatin1Char(',')) {
            c = QLatin1Char('.');
        }
    }
    return text;
}

// --- LeadingNumber ---

struct LeadingRow {
    const char* text;
    double value;
};

// Reading stops at the first character that no longer fits, and what came before counts: "1.2.3"
// gives 1.2, and "1e+" gives 1 because the unfinished exponent is dropped. Blanks go first, so " -
// 5" reads as "-5". With no digit before the stop, as in "+-1" or "e5", the result is 0. A zero
// stays zero however large its exponent.
TEST(LeadingNumber, ReadsTheNumberAtTheStartOfAText) {
    const LeadingRow rows[] = {
        {"001,234", 1},  // a comma ends the number
        {"25.123", 25.123},
        {"12,5", 12},
        {"1 234", 1234},  // blanks, tabs and line feeds are ignored anywhere
        {"\t1\n2 3\t", 123},
        {" - 5", -5},
        {"+7x", 7},
        {"-12.5kg", -12.5},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"1.2.3", 1.2},
        {"1e3", 1000},
        {"1E3", 1000},
        {"1d3", 1000},
        {"1D-2", 0.01},
        {"2.5e+2", 250},
        {"1.e1", 10},
        {"1 e 2", 100},
        {"1e", 1},  // an exponent needs a digit
        {"1e+", 1},
        {"1ex", 1},
        {"12345678901234567890", 12345678901234567890.0},
        {"0.1", 0.1},
        {"", 0},
        {"-", 0},
        {".", 0},
        {"+-1", 0},
        {"Quick", 0},
        {"e5", 0},
        {"0e999999999", 0},
    };
    for (const LeadingRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(grid::LeadingNumber(QString::fromUtf8(row.text)), row.value);
    }
}

// Too large clamps to the largest double with its sign, too small becomes 0. The longest exponents
// here do not fit a 64-bit integer, so they must not wrap round while being read. As 0 and -0
// compare equal, the sign of a vanished number is not checked.
TEST(LeadingNumber, ValuesOutsideTheDoubleRangeStayFinite) {
    const LeadingRow rows[] = {
        {"1e400", kMax},
        {"-1e400", -kMax},
        {"1e99999999999999999999999", kMax},
        {"1e-400", 0},
        {"-1e-400", 0},
        {"0.0000000001e-99999999999999", 0},
        {"1.79769313486232E+308", kMax},  // the 15-digit text of the largest double reads back
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
    };
    for (const LeadingRow& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(grid::LeadingNumber(QString::fromUtf8(row.text)), row.value);
    }
    // Overflow without an exponent: 400 nines are almost 1e400, past the largest double at about
    // 1.8e308.
    EXPECT_EQ(grid::LeadingNumber(QString(400, QLatin1Char('9'))), kMax);
    // The only non-zero digit is at decimal place 401, so the value is 1e-401, below the smallest
    // subnormal of about 4.9e-324.
    EXPECT_EQ(
        grid::LeadingNumber(QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1")),
        0.0);
    // The smallest normal double is about 2.2e-308, so 1e-310 is held with less precision but must
    // not be flushed to 0.
    EXPECT_GT(grid::LeadingNumber(QStringLiteral("1e-310")), 0.0) << "subnormal values are kept";
}

// --- LocaleNumber ---

struct LocaleRow {
    const char* text;  // written for the point-decimal setting
    double value;
};

TEST(LocaleNumber, ReadsNumbersUnderBothSettings) {
    const LocaleRow rows[] = {
        {"012,345", 12345},  {"25.123", 25.123},
        {"1,23", 123},  // groups between any two digits, whatever their size
        {"1,2,3,4", 1234},   {"1,234,567.5", 1234567.5},
        {" 42 ", 42},        {"\t-1,234.5\t", -1234.5},
        {"+7", 7},           {".5", 0.5},
        {"-0", 0},           {"1.5e3", 1500},
        {"1.5E-2", 0.015},   {"1e+2", 100},
        {"1,000e2", 100000}, {"0007500.00", 7500},
        {"1e400", kMax},     {"-1e400", -kMax},
        {"1e-400", 0},
    };
    for (const LocaleRow& row : rows) {
        const QString point = QString::fromUtf8(row.text);
        SCOPED_TRACE(row.text);
        // The expected value is wrapped in an optional, so a refused text fails here instead of
        // passing for a 0.
        EXPECT_EQ(grid::LocaleNumber(point, kPoint), std::optional<double>(row.value));
        EXPECT_EQ(grid::LocaleNumber(swapSeparators(point), kComma), std::optional<double>(row.value));
    }
}

TEST(LocaleNumber, TheSameTextReadsByTheSetting) {
    // Under the comma setting the point only groups digits, and groups may have any size. So "1.5"
    // is not refused but reads as 15, just as "1,5" does under the point setting.
    EXPECT_EQ(grid::LocaleNumber(u"012.345", kComma), 12345.0);
    EXPECT_EQ(grid::LocaleNumber(u"1,23", kComma), 1.23);
    EXPECT_EQ(grid::LocaleNumber(u"1.5", kComma), 15.0);
    EXPECT_EQ(grid::LocaleNumber(u"1,5", kPoint), 15.0);
    // A cell text can read differently under the two readers.
    EXPECT_EQ(grid::LeadingNumber(u"001,234"), 1.0);
    // LeadingNumber stops at the comma and gives 1; LocaleNumber takes it as a group separator and
    // gives 1234.
    EXPECT_EQ(grid::LocaleNumber(u"001,234", kPoint), 1234.0);
}

// Group separators must stand between two digits of the whole part: not first, last or doubled,
// nor in the fraction or the exponent. Blanks and tabs are accepted around a number, but not
// inside it, and a line feed is refused even at the end. "1." is refused here although
// LeadingNumber reads "5." as 5. Digits other than 0 to 9 do not count.
TEST(LocaleNumber, RefusesTextsThatAreNotNumbers) {
    const char* const refused[] = {
        "",      " ",       "abc",   "42x", "x42",       "1.2.3", "1..2", ",123", "123,", "1,,2",
        "1,.5",  "1.",      ".",     "+",   "-",         "+-1",   "1 2",  "1e",   "1e+",  "e5",
        "1.5,3", "1.2e3.4", "1e2,0", "--1", "1,234.5,6", "١٢٣",   "1\n",  "0x10",
    };
    for (const char* text : refused) {
        const QString point = QString::fromUtf8(text);
        SCOPED_TRACE(text);
        EXPECT_EQ(grid::LocaleNumber(point, kPoint), std::nullopt);
        EXPECT_EQ(grid::LocaleNumber(swapSeparators(point), kComma), std::nullopt);
    }
}

// --- NumberText ---

struct NumberTextRow {
    double number;
    const char* text;  // with a point as decimal separator
};

// Rounding to 15 significant digits comes before the choice of form: 999999999999999.9 becomes
// 1E+15 although it lies below that. The exponent form is used from 1E+15 upwards and for the
// small values below 0.0001, with at least two exponent digits, while 0.0001 itself is written
// out. Negative zero loses its sign.
TEST(NumberText, WritesTheShortestTextOfAtMostFifteenDigits) {
    const NumberTextRow rows[] = {
        {7500, "7500"},
        {12500.5, "12500.5"},
        {-3.25, "-3.25"},
        {0, "0"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {25.123, "25.123"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-2.0 / 3, "-0.666666666666667"},
        {123456789012345, "123456789012345"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {1234567890123456, "1.23456789012346E+15"},
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {1e100, "1E+100"},
        {kMax, "1.79769313486232E+308"},
        {2147483647, "2147483647"},
    };
    for (const NumberTextRow& row : rows) {
        const QString expected = QString::fromUtf8(row.text);
        SCOPED_TRACE(row.text);
        EXPECT_EQ(grid::NumberText(row.number, kPoint), expected);
        EXPECT_EQ(grid::NumberText(row.number, kComma), swapSeparators(expected));
    }
    // There is no text for NaN or an infinity; the result is empty, and LocaleNumber would refuse
    // it.
    EXPECT_EQ(grid::NumberText(kNaN, kPoint), "");
    EXPECT_EQ(grid::NumberText(kInf, kPoint), "");
    EXPECT_EQ(grid::NumberText(-kInf, kComma), "");
}

TEST(NumberText, ReadsBackWithLocaleNumber) {
    // These values survive 15 digits, so exact equality holds. A value such as 1.0 / 3 would not
    // do here: its text 0.333333333333333 reads back as a different double.
    const double values[] = {0.1, 12500.5, -3.25, 1e-5, 1.5e-7, 123456789012345, 1e15, 1e300, 5e-324, 25.123};
    for (const double value : values) {
        SCOPED_TRACE(value);
        for (const grid::NumberSettings& settings : {kPoint, kComma}) {
            EXPECT_EQ(grid::LocaleNumber(grid::NumberText(value, settings), settings), value);
        }
    }
    EXPECT_EQ(grid::LocaleNumber(grid::NumberText(kMax, kPoint), kPoint), kMax)
        << "the rounded-up text clamps back";
}

// --- FormatByPattern ---

struct PatternRow {
    double number;
    const char* pattern;
    const char* text;  // with a point as decimal separator and a comma for groups
};

// A "0" place is written even when the number has no digit there, a "#" place only when it has
// one: 0.45 gives ".45" under "###,###.00", and 0 gives an empty text under "###,###". More whole
// digits than places are all written. Halves round away from zero, going by the decimal digits and
// not the binary value: 1.005 is stored slightly below that, yet gives "1.01". A minus sign is
// dropped when nothing but zeros is left.
TEST(FormatByPattern, WritesEveryPatternInUseUnderBothSettings) {
    const PatternRow rows[] = {
        {5, "000", "005"},
        {42, "000", "042"},
        {1000, "000", "1000"},
        {0, "000", "000"},
        {-5, "000", "-005"},
        {5, "00", "05"},
        {123, "00", "123"},
        {5, "000,000", "000,005"},
        {12345, "000,000", "012,345"},
        {1234567, "000,000", "1,234,567"},
        {1234.5, "000,000", "001,235"},
        {12345 / 10.0, "000,000", "001,235"},
        {999999.5, "000,000", "1,000,000"},
        {-1234.5, "000,000", "-001,235"},
        {1e20, "000,000", "100,000,000,000,000,000,000"},
        {9.996, "0.00", "10.00"},
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {0.125, "0.00", "0.13"},
        {-1.005, "0.00", "-1.01"},
        {1234.5678, "0.00", "1234.57"},
        {0, "0.00", "0.00"},
        {-0.004, "0.00", "0.00"},  // rounds to zero: no sign
        {1e-300, "0.00", "0.00"},
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.4, "0", "0"},
        {7500, "0000000.00", "0007500.00"},
        {3.14159, "0000000.00", "0000003.14"},
        {12.5, "0000000", "0000013"},
        {12345, "###,###", "12,345"},
        {1234567.89, "###,###", "1,234,568"},
        {-12345, "###,###", "-12,345"},
        {0, "###,###", ""},
        {0.4, "###,###", ""},
        {-0.4, "###,###", ""},
        {0.5, "###,###", "1"},
        {12345, "###,###.00", "12,345.00"},
        {1234567.891, "###,###.00", "1,234,567.89"},
        {0.45, "###,###.00", ".45"},
        {0.5, "###,###.00", ".50"},
        {0, "###,###.00", ".00"},
        {0.004, "###,###.00", ".00"},
        {0.005, "###,###.00", ".01"},
        {-0.45, "###,###.00", "-.45"},
        {999.995, "###,###.00", "1,000.00"},
    };
    for (const PatternRow& row : rows) {
        const QString expected = QString::fromUtf8(row.text);
        // The trace names the pattern as well, since the same text is expected from several
        // patterns.
        SCOPED_TRACE(std::string(row.pattern) + " " + row.text);
        EXPECT_EQ(grid::FormatByPattern(row.number, QString::fromUtf8(row.pattern), kPoint), expected);
        EXPECT_EQ(grid::FormatByPattern(row.number, QString::fromUtf8(row.pattern), kComma),
                  swapSeparators(expected));
    }
}

TEST(FormatByPattern, NonFiniteNumbersAndPatternsWithoutPlaces) {
    for (const char* pattern : {"000", "###,###.00", "0.00"}) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(grid::FormatByPattern(kNaN, QString::fromUtf8(pattern), kPoint), "");
        EXPECT_EQ(grid::FormatByPattern(-kInf, QString::fromUtf8(pattern), kPoint), "");
    }
    // Without any places the number is written as NumberText writes it: no groups, and only the
    // decimals it has.
    EXPECT_EQ(grid::FormatByPattern(12500.5, u"", kComma), "12500,5");
}

// The text is read by the rules of LocaleNumber and the number is then written by the pattern,
// both under the same setting: "1234,5" reads as 1234.5 and comes out as "1.234,50". A text that
// is not a number gives no value, which differs from the empty text that a pattern can produce.
TEST(FormatByPattern, ReadsANumberGivenAsTextUnderTheSetting) {
    EXPECT_EQ(grid::FormatByPattern(u"012,345", u"###,###", kPoint), std::optional<QString>("12,345"));
    EXPECT_EQ(grid::FormatByPattern(u"012.345", u"###,###", kComma), std::optional<QString>("12.345"));
    EXPECT_EQ(grid::FormatByPattern(u"1234,5", u"###,###.00", kComma), std::optional<QString>("1.234,50"));
    EXPECT_EQ(grid::FormatByPattern(u" 25.123 ", u"0.00", kPoint), std::optional<QString>("25.12"));
    EXPECT_EQ(grid::FormatByPattern(u"abc", u"000", kPoint), std::nullopt);
    EXPECT_EQ(grid::FormatByPattern(u"", u"000", kComma), std::nullopt);
    EXPECT_EQ(grid::FormatByPattern(u"1.2.3", u"0.00", kPoint), std::nullopt);
}

// --- rounding to a whole number ---

TEST(RoundToWhole, HalvesGoToTheEvenNumber) {
    // An empty `whole` means that the rounded number does not fit 32 bits. The range counts after
    // rounding: 2147483647.4 rounds down and fits, while 2147483647.5 goes to the even 2147483648
    // and does not. At the lower end, -2147483648.5 goes to the even -2147483648 and fits.
    // FormatByPattern rounds halves differently: 2.5 is 2 here but "3" there.
    const struct {
        double number;
        std::optional<std::int32_t> whole;
    } rows[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4, 2},
        {2.6, 3},
        {-2.6, -3},
        {2147483647.0, 2147483647},
        {2147483647.4, 2147483647},
        {-2147483648.5, std::numeric_limits<std::int32_t>::min()},
        {2147483647.5, std::nullopt},  // rounds to 2^31
        {-2147483649.0, std::nullopt},
        {1e300, std::nullopt},
        {kInf, std::nullopt},
        {kNaN, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        EXPECT_EQ(grid::RoundToWhole(row.number), row.whole);
    }
}

// Rounds halves to even as well, so -3.5 gives -4, but always has a result: numbers out of range
// give the nearer limit, and NaN, which has no nearer limit, gives 0. The last check reaches the
// upper limit by rounding, not by clamping.
TEST(RoundToWhole, SaturatingClampsToTheWholeNumberRange) {
    constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(grid::RoundToWholeSaturating(2.5), 2);
    EXPECT_EQ(grid::RoundToWholeSaturating(-3.5), -4);
    EXPECT_EQ(grid::RoundToWholeSaturating(3e9), kIntMax);
    EXPECT_EQ(grid::RoundToWholeSaturating(-3e9), kIntMin);
    EXPECT_EQ(grid::RoundToWholeSaturating(kInf), kIntMax);
    EXPECT_EQ(grid::RoundToWholeSaturating(-kInf), kIntMin);
    EXPECT_EQ(grid::RoundToWholeSaturating(kNaN), 0);
    EXPECT_EQ(grid::RoundToWholeSaturating(2147483646.6), kIntMax);
}

TEST(NumberSettings, FollowTheDefaultLocale) {
    // A default-constructed QLocale is a copy of the current default, kept here to be put back.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const grid::NumberSettings german = grid::NumberSettings::system();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const grid::NumberSettings english = grid::NumberSettings::system();
    // Put back before the checks, so that neither their outcome nor a later test depends on the
    // changed default. The two settings keep the separators they were given at the time of the
    // call.
    QLocale::setDefault(saved);
    EXPECT_EQ(german.decimal, QLatin1Char(','));
    EXPECT_EQ(german.group, QLatin1Char('.'));
    EXPECT_EQ(english.decimal, QLatin1Char('.'));
    EXPECT_EQ(english.group, QLatin1Char(','));
}

// The separators depend on the machine here, so only what parsing needs is checked: if they were
// equal or digits, a written number could not be read back unambiguously.
TEST(NumberSettings, SystemSettingsGiveTwoDistinctSeparators) {
    const grid::NumberSettings settings = grid::NumberSettings::system();
    EXPECT_NE(settings.decimal, settings.group);
    EXPECT_FALSE(settings.decimal.isDigit());
    EXPECT_FALSE(settings.group.isDigit());
    // Whatever they are, a number written under them reads back.
    EXPECT_EQ(grid::LocaleNumber(grid::NumberText(-1234.5, settings), settings), -1234.5);
    // Two decimals hold 1234567.25 exactly, so the pattern loses nothing and the groups it writes
    // are all that the reader has to remove.
    EXPECT_EQ(grid::LocaleNumber(grid::FormatByPattern(1234567.25, u"###,###.00", settings), settings),
              1234567.25);
}

}  // namespace
}  // namespace brantolo
