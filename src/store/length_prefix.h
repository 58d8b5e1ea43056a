// The length in front of a stretch of bytes in the kept scan's blobs: seven bits a byte, the low
// bits first, the high bit set on every byte but the last.
#pragma once

#include <cstddef>
#include <vector>

namespace brantolo::store {

inline void putLength(std::vector<char>& out, std::size_t length) {
    while (length >= 0x80) {
        out.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<char>(length));
}

// Reads a length at `at` and moves past it; false when the bytes end first or it runs past 35 bits.
inline bool getLength(const unsigned char*& at, const unsigned char* end, std::size_t& length) {
    length = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (at == end) return false;
        const unsigned char byte = *at++;
        length |= std::size_t(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return true;
    }
    return false;
}

}  // namespace brantolo::store
