// The fuzz targets' one way to fail: the invariant that broke and the inputs that broke it, as
// UTF-16 units (lone surrogates and NUL included), then abort so that libFuzzer keeps the input.
#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace brantolo::fuzz {

template <typename... Inputs>
void check(bool condition, const char* what, const Inputs&... inputs) {
    if (condition) return;
    std::fprintf(stderr, "invariant failed: %s\n", what);
    const auto print = [](const QString& input) {
        std::fprintf(stderr, "input (UTF-16 units):");
        for (const QChar c : input) std::fprintf(stderr, " %04x", c.unicode());
        std::fprintf(stderr, "\n");
    };
    (print(inputs), ...);
    std::abort();
}

}  // namespace brantolo::fuzz
