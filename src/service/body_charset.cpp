/*
 * Turns a body's bytes into text by trying sources of an encoding name in order and taking the
 * first that Qt has a converter for. The helpers only extract a name, empty when they find none;
 * DecodeText tries each through one lambda, whose nullopt means go on to the next source.
 */
#include "service/body_charset.h"

#include <QStringDecoder>

#include <optional>

namespace brantolo::service {

namespace {

// The charset parameter of a Content-Type value, empty when it names none.
QByteArray charsetOf(QByteArrayView contentType) {
    // The search runs on a lower-cased copy, but the value is cut from the original at the same
    // offset, as lower-casing keeps the length: "text/xml; Charset=UTF-8" gives "UTF-8".
    const QByteArray lower = contentType.toByteArray().toLower();
    const qsizetype at = lower.indexOf("charset=");
    if (at < 0) return {};
    QByteArray value = contentType.toByteArray().mid(at + 8);
    const qsizetype end = value.indexOf(';');
    if (end >= 0) value.truncate(end);
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
        value = value.sliced(1, value.size() - 2);
    return value.trimmed();
}

// The encoding named by an XML declaration at the very start of the body.
QByteArray declaredEncodingOf(const QByteArray& body) {
    if (!body.startsWith("<?xml")) return {};
    const qsizetype close = body.indexOf("?>");
    // Without a closing "?>" the search is bounded to 256 bytes rather than running through the
    // whole body.
    const QByteArray declaration = body.left(close < 0 ? qMin<qsizetype>(body.size(), 256) : close);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0) return {};
    qsizetype pos = declaration.indexOf('=', at);
    if (pos < 0) return {};
    ++pos;
    while (pos < declaration.size() && (declaration[pos] == ' ' || declaration[pos] == '\t')) ++pos;
    if (pos >= declaration.size()) return {};
    const char quote = declaration[pos];
    if (quote != '"' && quote != '\'') return {};
    const qsizetype end = declaration.indexOf(quote, pos + 1);
    return end < 0 ? QByteArray() : declaration.sliced(pos + 1, end - pos - 1);
}

}  // namespace

QString DecodeText(const QByteArray& body, const QByteArray& contentType) {
    const auto decodeWith = [&body](const QByteArray& name) -> std::optional<QString> {
        if (name.isEmpty()) return std::nullopt;
        QStringDecoder decoder(name.constData());
        if (!decoder.isValid()) return std::nullopt;
        return QString(decoder.decode(body));
    };
    if (auto text = decodeWith(charsetOf(contentType))) return *text;
    // The u'<' lets Qt recognise UTF-16 or UTF-32 without a mark too, from the byte layout of a
    // leading "<"; declaredEncodingOf compares single bytes and could not read such a body.
    if (const auto bom = QStringConverter::encodingForData(body, u'<')) {
        QStringDecoder decoder(*bom);
        return decoder.decode(body);
    }
    if (auto text = decodeWith(declaredEncodingOf(body))) return *text;
    QStringDecoder utf8(QStringConverter::Utf8);
    return utf8.decode(body);
}

}  // namespace brantolo::service
