// Number texts: the two readers, the two writers and the two rounding rules. All digit work is
// done on ASCII digit strings so that neither the C locale nor QLocale can change a result.
#include "grid/number_text.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace brantolo::grid {
namespace {

constexpr int kSignificantDigits = 15;

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A decimal number as read from a text, before it becomes a double.
struct DecimalText {
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    std::int64_t exponent = 0;  // saturated, see appendExponentDigit
};

// Exponent digits are kept within a bound far outside the double range, so that a text of
// thousands of exponent digits neither overflows nor changes which way the value leaves the range.
void appendExponentDigit(std::int64_t& exponent, QChar digit) {
    constexpr std::int64_t kBound = 1'000'000'000;
    exponent = std::min<std::int64_t>(exponent * 10 + (digit.unicode() - '0'), kBound);
}

// The double nearest to the decimal. A value beyond the double range gives the largest finite
// double of its sign, one below the smallest positive double gives zero: every reader hands its
// callers a finite number, and the 15-digit texts of the largest doubles still read back.
double toDouble(const DecimalText& number) {
    std::string text;
    text.reserve(number.integerDigits.size() + number.fractionDigits.size() + 24);
    if (number.negative) text += '-';
    text += number.integerDigits.empty() ? std::string("0") : number.integerDigits;
    if (!number.fractionDigits.empty()) text += '.' + number.fractionDigits;
    text += 'e' + std::to_string(number.exponent);

    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (error == std::errc()) return value;

    // Out of range: the place of the first significant digit tells overflow from underflow.
    const std::string digits = number.integerDigits + number.fractionDigits;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return number.negative ? -0.0 : 0.0;
    const std::int64_t magnitude = static_cast<std::int64_t>(number.integerDigits.size()) -
                                   static_cast<std::int64_t>(first) + number.exponent;
    const double limit = magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
    return number.negative ? -limit : limit;
}

// The number's 15-significant-digit decimal value: digits without leading zeros (empty for 0)
// and how many of them stand before the point (may be negative or exceed the digit count).
struct SignificantDigits {
    std::string digits;
    int pointPosition = 0;
};

SignificantDigits significantDigits(double magnitude) {
    SignificantDigits result;
    if (magnitude == 0.0) return result;
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                       std::chars_format::scientific, kSignificantDigits - 1);
    // buffer holds d.dddddddddddddde±x
    const std::string text(buffer, written.ptr);
    const auto e = text.find('e');
    result.digits = text.substr(0, 1) + text.substr(2, e - 2);
    result.pointPosition = std::stoi(text.substr(e + 1)) + 1;
    return result;
}

// Rounds the digits to a number of decimals, halves away from zero (the magnitude rounds up on
// a 5), and returns the result as whole digits with that many decimals implied at the right.
std::string roundToDecimals(const SignificantDigits& number, int decimals) {
    const std::int64_t keptCount = std::int64_t{number.pointPosition} + decimals;
    const auto size = static_cast<std::int64_t>(number.digits.size());
    if (keptCount < 0 || number.digits.empty()) return {};
    if (keptCount >= size)
        return number.digits + std::string(static_cast<std::size_t>(keptCount - size), '0');

    std::string kept = number.digits.substr(0, static_cast<std::size_t>(keptCount));
    if (number.digits[static_cast<std::size_t>(keptCount)] >= '5') {
        auto position = kept.size();
        while (position > 0 && kept[position - 1] == '9') kept[--position] = '0';
        if (position == 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[position - 1];
        }
    }
    return kept;
}

// What a pattern of "0" and "#" places, "," and "." asks for. Any other character is ignored.
struct Pattern {
    bool hasDigitPlace = false;
    int minimumIntegerDigits = 0;
    bool grouping = false;
    int minimumDecimals = 0;
    int decimals = 0;
};

Pattern parsePattern(QStringView text) {
    Pattern pattern;
    bool afterPoint = false;
    bool placeBefore = false;
    bool commaAfterPlace = false;
    for (const QChar c : text) {
        const bool place = c == QLatin1Char('0') || c == QLatin1Char('#');
        if (place) pattern.hasDigitPlace = true;
        if (afterPoint) {
            if (place) ++pattern.decimals;
            if (c == QLatin1Char('0')) pattern.minimumDecimals = pattern.decimals;
        } else if (place) {
            if (commaAfterPlace) pattern.grouping = true;
            placeBefore = true;
            if (c == QLatin1Char('0')) ++pattern.minimumIntegerDigits;
        } else if (c == QLatin1Char(',')) {
            commaAfterPlace = placeBefore;
        } else if (c == QLatin1Char('.')) {
            afterPoint = true;
        }
    }
    return pattern;
}

QString groupedByThrees(const std::string& digits, QChar separator) {
    QString result;
    result.reserve(static_cast<qsizetype>(digits.size() + digits.size() / 3));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) result += separator;
        result += QLatin1Char(digits[i]);
    }
    return result;
}

bool usableSeparator(QChar c) {
    return !c.isNull() && !isDigit(c) && c != QLatin1Char('+') && c != QLatin1Char('-');
}

}  // namespace

NumberSettings NumberSettings::system() {
    // The default locale is the user's regional settings unless the application chose another
    // (the window tests choose one to run under either pair of separators).
    const QLocale locale;
    const QString decimalText = locale.decimalPoint();
    const QString groupText = locale.groupSeparator();

    NumberSettings settings;
    const QChar decimal = decimalText.isEmpty() ? QChar() : decimalText.front();
    settings.decimal = usableSeparator(decimal) && !decimal.isSpace() ? decimal : QLatin1Char('.');
    // Some locales have no group separator; the readers need one that cannot be the decimal one.
    const QChar group = groupText.isEmpty() ? QChar() : groupText.front();
    if (usableSeparator(group) && group != settings.decimal) {
        settings.group = group;
    } else {
        settings.group = settings.decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    }
    return settings;
}

double LeadingNumber(QStringView text) {
    // Blanks, tabs and line feeds do not count, even between digits, so '1 234' reads as 1234.
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) compact += c;
    }

    DecimalText number;
    qsizetype i = 0;
    const qsizetype n = compact.size();
    if (i < n && (compact[i] == QLatin1Char('+') || compact[i] == QLatin1Char('-'))) {
        number.negative = compact[i] == QLatin1Char('-');
        ++i;
    }
    for (; i < n && isDigit(compact[i]); ++i) number.integerDigits += char(compact[i].unicode());
    if (i < n && compact[i] == QLatin1Char('.')) {
        for (++i; i < n && isDigit(compact[i]); ++i) number.fractionDigits += char(compact[i].unicode());
    }
    if (number.integerDigits.empty() && number.fractionDigits.empty()) return 0.0;

    // An exponent counts only with at least one digit; '1e' and '1e+' are the number 1.
    if (i < n && QStringView(u"EeDd").contains(compact[i])) {
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (j < n && (compact[j] == QLatin1Char('+') || compact[j] == QLatin1Char('-'))) {
            negativeExponent = compact[j] == QLatin1Char('-');
            ++j;
        }
        std::int64_t exponent = 0;
        const qsizetype digitsStart = j;
        for (; j < n && isDigit(compact[j]); ++j) appendExponentDigit(exponent, compact[j]);
        if (j > digitsStart) number.exponent = negativeExponent ? -exponent : exponent;
    }
    return toDouble(number);
}

std::optional<double> LocaleNumber(QStringView text, const NumberSettings& settings) {
    const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    const QStringView body = text.sliced(begin, end - begin);

    DecimalText number;
    qsizetype i = 0;
    const qsizetype n = body.size();
    if (i < n && (body[i] == QLatin1Char('+') || body[i] == QLatin1Char('-'))) {
        number.negative = body[i] == QLatin1Char('-');
        ++i;
    }
    for (; i < n; ++i) {
        if (isDigit(body[i])) {
            number.integerDigits += char(body[i].unicode());
        } else if (body[i] == settings.group && !number.integerDigits.empty() && i + 1 < n &&
                   isDigit(body[i + 1])) {
            continue;
        } else {
            break;
        }
    }
    if (i < n && body[i] == settings.decimal) {
        for (++i; i < n && isDigit(body[i]); ++i) number.fractionDigits += char(body[i].unicode());
        if (number.fractionDigits.empty()) return std::nullopt;
    }
    if (number.integerDigits.empty() && number.fractionDigits.empty()) return std::nullopt;

    if (i < n && (body[i] == QLatin1Char('E') || body[i] == QLatin1Char('e'))) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (body[i] == QLatin1Char('+') || body[i] == QLatin1Char('-'))) {
            negativeExponent = body[i] == QLatin1Char('-');
            ++i;
        }
        const qsizetype digitsStart = i;
        std::int64_t exponent = 0;
        for (; i < n && isDigit(body[i]); ++i) appendExponentDigit(exponent, body[i]);
        if (i == digitsStart) return std::nullopt;
        number.exponent = negativeExponent ? -exponent : exponent;
    }
    if (i != n) return std::nullopt;
    return toDouble(number);
}

QString NumberText(double number, const NumberSettings& settings) {
    if (!std::isfinite(number)) return {};
    SignificantDigits value = significantDigits(std::fabs(number));
    while (!value.digits.empty() && value.digits.back() == '0') value.digits.pop_back();
    if (value.digits.empty()) return QStringLiteral("0");

    const QString digits = QString::fromLatin1(value.digits);
    const int size = static_cast<int>(digits.size());
    const int exponent = value.pointPosition - 1;
    QString text = number < 0 ? QStringLiteral("-") : QString();
    // Plain digits in the range where a grid shows numbers; an exponent only where plain digits
    // would be made up of padding zeros.
    if (exponent >= -4 && exponent < kSignificantDigits) {
        if (value.pointPosition <= 0) {
            text += QLatin1Char('0');
            text += settings.decimal;
            text += QString(-value.pointPosition, QLatin1Char('0')) + digits;
        } else if (value.pointPosition >= size) {
            text += digits + QString(value.pointPosition - size, QLatin1Char('0'));
        } else {
            text += digits.left(value.pointPosition) + settings.decimal + digits.mid(value.pointPosition);
        }
        return text;
    }
    text += digits.front();
    if (size > 1) text += settings.decimal + digits.mid(1);
    text += QLatin1Char('E');
    text += QLatin1Char(exponent < 0 ? '-' : '+');
    text += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    return text;
}

QString FormatByPattern(double number, QStringView pattern, const NumberSettings& settings) {
    const Pattern format = parsePattern(pattern);
    if (!format.hasDigitPlace) return NumberText(number, settings);
    if (!std::isfinite(number)) return {};

    std::string scaled = roundToDecimals(significantDigits(std::fabs(number)), format.decimals);
    const bool zero = scaled.find_first_not_of('0') == std::string::npos;
    const auto decimals = static_cast<std::size_t>(format.decimals);
    if (scaled.size() < decimals) scaled.insert(0, decimals - scaled.size(), '0');

    std::string integer = scaled.substr(0, scaled.size() - decimals);
    std::string fraction = scaled.substr(scaled.size() - decimals);
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    const auto minimumInteger = static_cast<std::size_t>(format.minimumIntegerDigits);
    if (integer.size() < minimumInteger) integer.insert(0, minimumInteger - integer.size(), '0');
    while (fraction.size() > static_cast<std::size_t>(format.minimumDecimals) && fraction.back() == '0') {
        fraction.pop_back();
    }

    // A number that rounds to zero is written without a sign: a lone "-" means "none" in a cell.
    QString text = number < 0 && !zero ? QStringLiteral("-") : QString();
    text += format.grouping ? groupedByThrees(integer, settings.group) : QString::fromLatin1(integer);
    if (!fraction.empty()) text += settings.decimal + QString::fromLatin1(fraction);
    return text;
}

std::optional<QString> FormatByPattern(QStringView number, QStringView pattern,
                                       const NumberSettings& settings) {
    const std::optional<double> value = LocaleNumber(number, settings);
    if (!value) return std::nullopt;
    return FormatByPattern(*value, pattern, settings);
}

std::optional<std::int32_t> RoundToWhole(double number) {
    if (!std::isfinite(number)) return std::nullopt;
    const double whole = std::nearbyint(number);
    if (whole < std::numeric_limits<std::int32_t>::min() ||
        whole > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(whole);
}

std::int32_t RoundToWholeSaturating(double number) {
    if (std::isnan(number)) return 0;
    const double whole = std::nearbyint(number);
    if (whole <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (whole >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole);
}

}  // namespace brantolo::grid
