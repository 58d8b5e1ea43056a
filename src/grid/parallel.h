// Work split over a few threads for the passes over a whole grid that run away from the window's
// thread: work(t) runs for t = 0 .. threads - 1, each on a thread of its own (the caller's one of
// them), and InParallel returns once all have. An exception of any of them is thrown again here,
// after all have ended.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace brantolo::grid {

// Threads for a pass over millions of rows: a few, not the whole machine, which the window and
// the downloads share.
inline unsigned PassThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1U, 6U);
}

template <typename Work>
void InParallel(unsigned threads, const Work& work) {
    if (threads <= 1) {
        work(0U);
        return;
    }
    std::vector<std::exception_ptr> failures(threads);
    const auto guarded = [&](unsigned t) {
        try {
            work(t);
        } catch (...) {
            failures[t] = std::current_exception();
        }
    };
    std::vector<std::thread> others;
    others.reserve(threads - 1);
    try {
        for (unsigned t = 1; t < threads; ++t) others.emplace_back(guarded, t);
    } catch (...) {
        // No thread to be had: what did not start runs here.
        for (unsigned t = static_cast<unsigned>(others.size()) + 1; t < threads; ++t) guarded(t);
    }
    guarded(0U);
    for (std::thread& other : others) other.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

// The part [begin, end) of n things that thread t of `threads` takes.
struct Slice {
    std::size_t begin;
    std::size_t end;
};
inline Slice SliceOf(std::size_t n, unsigned t, unsigned threads) {
    return {n * t / threads, n * (t + 1) / threads};
}

}  // namespace brantolo::grid
