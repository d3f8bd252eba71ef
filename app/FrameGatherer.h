#pragma once

namespace engine {
class World;
struct DrawList;
}

namespace slowfire {

// Collects what the world shows this frame into a draw list: the view from the player's
// eyes and every visible shape. Walks the objects; allocates nothing once the list has grown.
class FrameGatherer {
public:
    static void Gather(const engine::World& world, engine::DrawList& frame);
};

} // namespace slowfire
