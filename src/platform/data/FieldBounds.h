#pragma once

namespace engine {

// The values designer data may give a count, size, rate or step field, both ends included:
// v.Field("maxPoints", maxPoints, {1, 4096}). A value outside fails the load with the path.
template <class T>
struct Bounds {
    T min;
    T max;
};

} // namespace engine
