#pragma once
#include <vector>

namespace slowfire {

// Drawing times of the frames of a --bench run, summarised when quitting.
class FrameTimer {
public:
    FrameTimer() { milliseconds_.reserve(4096); }

    void Add(double ms) { milliseconds_.push_back(ms); }
    // One line: frames, mean, median, 95th percentile and worst, in milliseconds.
    void Print(int width, int height) const;

private:
    std::vector<double> milliseconds_;
};

} // namespace slowfire
