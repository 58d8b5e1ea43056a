#include "stats/compare_values.h"

#include <string_view>

namespace brantolo::stats {
namespace {

// A std::u16string_view compares char16_t units as unsigned numbers, first unit first, and a
// leading part before the longer text: exactly the order the grid's texts are compared in.
std::u16string_view units(QStringView text) {
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

bool occursIn(std::u16string_view condition, std::u16string_view cell) {
    return !cell.empty() && cell.find(condition) != std::u16string_view::npos;
}

}  // namespace

bool CompareValues(QStringView op, QStringView condition, QStringView cell) {
    const std::u16string_view c = units(cell);
    const std::u16string_view v = units(condition);
    if (op == u">") return c > v;
    if (op == u">>") return c >= v;
    if (op == u"=") return c == v;
    if (op == u"<<") return c <= v;
    if (op == u"<") return c < v;
    if (op == u"!=") return c != v;
    if (op == u"LIKE") return occursIn(v, c);
    if (op == u"!LIKE") return !occursIn(v, c);
    return false;
}

QString StripSeparators(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        if (ch != QLatin1Char('.') && ch != QLatin1Char(',')) result += ch;
    }
    return result;
}

}  // namespace brantolo::stats
