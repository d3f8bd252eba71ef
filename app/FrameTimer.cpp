/*
 * Keeps every frame's time and sorts a copy when printing, so that a percentile is a read by
 * index; with no frames it prints nothing.
 */
#include "FrameTimer.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace slowfire {

void FrameTimer::Print(int width, int height) const
{
    if (milliseconds_.empty())
        return;
    std::vector<double> sorted = milliseconds_;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    // Rounds down to a measured frame: with 11 frames the median is index 5 and the 95th
    // percentile index 9.
    const auto at = [&](double share) { return sorted[static_cast<size_t>(share * static_cast<double>(sorted.size() - 1))]; };
    std::printf("Drawing at %dx%d over %zu frames: mean %.2f ms, median %.2f ms, 95th percentile %.2f ms, worst %.2f ms\n",
                width, height, sorted.size(), mean, at(0.5), at(0.95), sorted.back());
    std::fflush(stdout);
}

} // namespace slowfire
