#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "world/GlassPiece.h"

#include <span>
#include <vector>

namespace engine {
class GameObject;
}

namespace slowfire {

// A pane of glass that shatters once: struck at a point along a direction, it hides its
// Renderer, turns off its colliders and breaks into a grid of pieces, short-lived rigid
// bodies thrown along the blow (hardest near the point) that fall, collide and vanish
// after pieceLifetime seconds of scaled time. The pieces are made, inactive, when the pane
// wakes, so a shatter creates no objects.
class GlassPane : public engine::Component {
public:
    engine::Vector3 size{1.0f, 1.0f, 0.02f}; // local width, height and thickness
    int columns = 4;
    int rows = 4;
    float shatterSpeed = 4.0f;  // metres per second of the pieces at the struck point
    float pieceLifetime = 3.0f; // seconds
    float pieceMass = 0.2f;     // kg
    int pieceLayer = 0;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("size", size);
        v.Field("columns", columns, {1, 32});
        v.Field("rows", rows, {1, 32});
        v.Field("shatterSpeed", shatterSpeed);
        v.Field("pieceLifetime", pieceLifetime);
        v.Field("pieceMass", pieceMass);
        v.Field("pieceLayer", pieceLayer);
    }

    void Awake() override;
    void LateUpdate() override;

    // False when it has shattered already.
    bool Shatter(const engine::Vector3& point, const engine::Vector3& direction);
    bool isShattered() const { return shattered_; }
    // The pieces still flying, as the app draws them.
    std::span<const GlassPiece> pieces() const { return pieces_; }

    // Ages the pieces and reads their poses back from their bodies.
    void Simulate(float deltaSeconds);

private:
    void MakeBodies();
    void Launch(int index, const engine::Vector3& point, const engine::Vector3& push);
    void Retire(int index);

    std::vector<GlassPiece> pieces_;
    std::vector<engine::Handle<engine::GameObject>> bodies_; // one per piece, same order
    bool shattered_ = false;
};

} // namespace slowfire
