/*
 * Breaks a pane into a grid of pieces once and then moves them until they expire. Shatter hides
 * the pane's Renderer and fills pieces_ through MakePiece, which places each piece by the pane's
 * transform; Simulate ages, drops and moves them. From then on the pieces live in world space and
 * no longer follow the pane.
 */
#include "platform/render/GlassPane.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kScatter = 0.5f;     // metres per second of random spread
constexpr float kSpin = 360.0f;      // degrees per second, at most, about each axis

} // namespace

void GlassPane::Awake() { pieces_.reserve(static_cast<size_t>(std::max(1, columns) * std::max(1, rows))); }

void GlassPane::OnEnable() { RenderSystem::Ensure(world()).Add(*this); }

void GlassPane::OnDisable()
{
    if (RenderSystem* system = world().GetSystem<RenderSystem>())
        system->Remove(*this);
}

bool GlassPane::Shatter(const Vector3& point, const Vector3& direction)
{
    if (shattered_)
        return false;
    // Nothing here sets it back, so later blows return false even after the last piece has gone.
    shattered_ = true;
    if (Renderer* pane = GetComponent<Renderer>())
        pane->SetEnabled(false);
    const Vector3 push = direction.normalized() * shatterSpeed;
    // Both counts are raised to at least 1, here and in MakePiece, so zero or negative settings
    // give one piece rather than a division by zero.
    const int count = std::max(1, columns) * std::max(1, rows);
    pieces_.clear();
    pieces_.reserve(static_cast<size_t>(count)); // once per pane, when it breaks
    // Row by row: with 4 columns, index 5 is column 1 of row 1.
    for (int i = 0; i < count; ++i)
        pieces_.push_back(MakePiece(i % std::max(1, columns), i / std::max(1, columns), point, push));
    return true;
}

GlassPiece GlassPane::MakePiece(int column, int row, const Vector3& point, const Vector3& push)
{
    const int across = std::max(1, columns);
    const int down = std::max(1, rows);
    // Cell centres measured from the pane's middle: 4 columns over a width of 1 put column 0 at
    // 0.125 - 0.5 = -0.375.
    const Vector3 local{((column + 0.5f) / across - 0.5f) * size.x, ((row + 0.5f) / down - 0.5f) * size.y, 0.0f};
    Random& random = world().random;
    GlassPiece piece;
    piece.position = transform().TransformPoint(local);
    piece.rotation = transform().rotation();
    piece.size = Vector3::Scale({size.x / across, size.y / down, size.z}, transform().lossyScale());
    // 1 at the struck point, a half at one metre, a quarter at three.
    const float nearness = 1.0f / (1.0f + Vector3::Distance(piece.position, point));
    piece.velocity = push * nearness + random.insideUnitSphere() * kScatter;
    piece.angularVelocity = random.insideUnitSphere() * kSpin;
    return piece;
}

void GlassPane::Simulate(float deltaSeconds)
{
    if (deltaSeconds <= 0.0f || pieces_.empty())
        return;
    // Expired pieces go before the move, so none is stepped past its lifetime.
    std::erase_if(pieces_, [&](GlassPiece& piece) {
        piece.age += deltaSeconds;
        return piece.age >= pieceLifetime;
    });
    for (GlassPiece& piece : pieces_) {
        piece.velocity += Vector3::down() * (kGravity * deltaSeconds);
        piece.position += piece.velocity * deltaSeconds;
        piece.rotation = (Quaternion::Euler(piece.angularVelocity * deltaSeconds) * piece.rotation).normalized();
    }
}

} // namespace engine
