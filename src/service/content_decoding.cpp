#include "service/content_decoding.h"

#include "service/service_error.h"

#include <QList>

#include <zlib.h>

#include <string>

namespace brantolo::service {

namespace {

enum class Wrapper { Gzip, Zlib, Raw };

int windowBitsOf(Wrapper wrapper) {
    switch (wrapper) {
        case Wrapper::Gzip:
            return MAX_WBITS + 16;
        case Wrapper::Zlib:
            return MAX_WBITS;
        case Wrapper::Raw:
            return -MAX_WBITS;
    }
    return MAX_WBITS;
}

[[noreturn]] void corrupt() {
    throw ServiceError("HTTP request failed: the compressed answer is damaged or cut short",
                       FailureKind::CutShort);
}

// Inflates the whole input; gzip may hold several members one after the other (RFC 1952).
// Returns false when the stream does not even start as the given wrapper, so that "deflate" can
// be retried as a raw stream, which some servers send instead of the zlib form.
bool inflateAll(const QByteArray& input, Wrapper wrapper, qsizetype limit, QByteArray& output) {
    z_stream stream{};
    if (inflateInit2(&stream, windowBitsOf(wrapper)) != Z_OK)
        throw ServiceError("HTTP request failed: out of memory");
    struct End {
        z_stream* s;
        ~End() { inflateEnd(s); }
    } end{&stream};

    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    stream.avail_in = uInt(input.size());
    char chunk[64 * 1024];
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        const int rc = inflate(&stream, Z_NO_FLUSH);
        const qsizetype produced = qsizetype(sizeof chunk - stream.avail_out);
        if (output.size() + produced > limit)
            throw ServiceError("HTTP request failed: the answer is larger than " +
                                   std::to_string(limit / (1024 * 1024)) + " MiB",
                               FailureKind::TooLarge);
        output.append(chunk, produced);
        if (rc == Z_STREAM_END) {
            if (stream.avail_in == 0) return true;
            if (wrapper != Wrapper::Gzip) corrupt();  // bytes after the end of the stream
            if (inflateReset(&stream) != Z_OK) corrupt();
            continue;
        }
        if (rc == Z_DATA_ERROR && wrapper == Wrapper::Zlib && output.isEmpty()) return false;
        if (rc == Z_OK) continue;
        // Z_BUF_ERROR with input left over cannot happen (output space was given), so it means
        // the input ended inside the stream; everything else is damage.
        corrupt();
    }
}

QByteArray inflateBody(const QByteArray& body, bool gzip, qsizetype limit) {
    QByteArray output;
    if (gzip) {
        if (!inflateAll(body, Wrapper::Gzip, limit, output)) corrupt();
        return output;
    }
    if (inflateAll(body, Wrapper::Zlib, limit, output)) return output;
    output.clear();
    if (!inflateAll(body, Wrapper::Raw, limit, output)) corrupt();
    return output;
}

}  // namespace

QByteArray DecodeContent(const QByteArray& body, QByteArrayView contentEncoding, qsizetype limit) {
    QList<QByteArray> codings = contentEncoding.toByteArray().toLower().split(',');
    QByteArray data = body;
    for (auto it = codings.crbegin(); it != codings.crend(); ++it) {
        const QByteArray coding = it->trimmed();
        // An empty answer (an error status, say) carries nothing to decode.
        if (coding.isEmpty() || coding == "identity" || data.isEmpty()) continue;
        if (coding == "gzip" || coding == "x-gzip")
            data = inflateBody(data, true, limit);
        else if (coding == "deflate")
            data = inflateBody(data, false, limit);
        else
            throw ServiceError("HTTP request failed: the answer uses an unsupported content encoding");
    }
    return data;
}

}  // namespace brantolo::service
