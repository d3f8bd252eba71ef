#pragma once

namespace engine {
class World;
struct DrawList;
}

namespace slowfire {

// Collects what the world's rendering state shows this frame into a draw list: the main
// camera's view, every drawn renderer, particles as billboards, trails as lines, glass
// shards, and the post-processing volumes blended by weight. Allocates nothing once the
// list has grown.
class FrameGatherer {
public:
    // False when there is no camera to look through (the list is left empty).
    static bool Gather(const engine::World& world, engine::DrawList& frame);
};

} // namespace slowfire
