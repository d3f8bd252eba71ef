#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/render/GlassPiece.h"

#include <span>
#include <vector>

namespace engine {

// A pane of glass that shatters once: struck at a point along a direction, it hides its
// Renderer and breaks into a grid of pieces thrown along the blow, hardest near the point,
// that fall and vanish after pieceLifetime seconds of scaled time.
class GlassPane : public Component {
public:
    Vector3 size{1.0f, 1.0f, 0.02f}; // local width, height and thickness
    int columns = 4;
    int rows = 4;
    float shatterSpeed = 4.0f;  // metres per second of the pieces at the struck point
    float pieceLifetime = 3.0f; // seconds

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("size", size);
        v.Field("columns", columns);
        v.Field("rows", rows);
        v.Field("shatterSpeed", shatterSpeed);
        v.Field("pieceLifetime", pieceLifetime);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // False when it has shattered already.
    bool Shatter(const Vector3& point, const Vector3& direction);
    bool isShattered() const { return shattered_; }
    std::span<const GlassPiece> pieces() const { return pieces_; }

    // One step of the falling pieces (RenderSystem, after LateUpdate).
    void Simulate(float deltaSeconds);

private:
    GlassPiece MakePiece(int column, int row, const Vector3& point, const Vector3& push);

    std::vector<GlassPiece> pieces_;
    bool shattered_ = false;
};

} // namespace engine
