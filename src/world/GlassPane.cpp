/*
 * Prebuilds a grid of inactive box bodies in Awake and turns them loose when Shatter is called.
 * Shatter hides the pane, then Launch activates the bodies and appends a GlassPiece record for
 * each to pieces_. From then on LateUpdate calls Simulate, which copies poses from the physics
 * bodies into the records and retires old ones. Before the shatter bodies_ is filled and pieces_
 * is empty; afterwards the two lists run in parallel, index for index, and must be changed
 * together.
 */
#include "world/GlassPane.h"

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <string>

namespace slowfire {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Handle;
using engine::Random;
using engine::Renderer;
using engine::Rigidbody;
using engine::Vector3;

namespace {

constexpr float kScatter = 0.5f; // metres per second of random spread
constexpr float kSpin = 6.0f;    // radians per second, at most, about each axis

} // namespace

void GlassPane::Awake() { MakeBodies(); }

void GlassPane::LateUpdate() { Simulate(time().deltaTime); }

// Children of the pane, so they go with it; each an inactive box body with the pane's look.
void GlassPane::MakeBodies()
{
    // Counts below 1 become 1, which keeps the divisions below from dividing by zero.
    const int across = std::max(1, columns);
    const int down = std::max(1, rows);
    const Vector3 pieceSize{size.x / across, size.y / down, size.z};
    const Renderer* pane = GetComponent<Renderer>();
    // In 64 bits: a grid set in code, past the load's bounds, must not overflow.
    const int64_t count = int64_t{across} * down;
    pieces_.reserve(static_cast<size_t>(count));
    bodies_.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        GameObject* piece = world().CreateGameObject(gameObject().name() + " piece");
        piece->SetActive(false);
        piece->SetLayer(pieceLayer);
        piece->transform().SetParent(&transform(), false);
        // The centre of cell i, measured from the middle of the pane. With 4 by 4 cells on a 1 by
        // 1 pane, i = 5 is column 1, row 1, and lands at 1.5 / 4 - 0.5 = -0.125 on both axes.
        piece->transform().SetLocalPosition({((i % across + 0.5f) / across - 0.5f) * size.x,
                                             ((i / across + 0.5f) / down - 0.5f) * size.y, 0.0f});
        piece->AddComponent<BoxCollider>()->size = pieceSize;
        piece->AddComponent<Rigidbody>()->mass = pieceMass;
        auto* look = piece->AddComponent<Renderer>();
        look->size = pieceSize;
        look->sharedMaterial = pane ? pane->sharedMaterial : nullptr;
        world().Prepare(*piece); // its body and shape made now, not when the pane shatters
        bodies_.emplace_back(piece);
    }
}

bool GlassPane::Shatter(const Vector3& point, const Vector3& direction)
{
    if (shattered_)
        return false;
    shattered_ = true;
    if (Renderer* pane = GetComponent<Renderer>())
        pane->SetEnabled(false);
    for (const auto& component : gameObject().components())
        if (auto* collider = dynamic_cast<Collider*>(component.get()))
            collider->SetEnabled(false);
    // Bodies that have gone are dropped first, since Launch uses its handle unchecked and a
    // skipped slot would put the two lists out of step.
    std::erase_if(bodies_, [](const Handle<GameObject>& body) { return !body; });
    const Vector3 push = direction.normalized() * shatterSpeed;
    for (int i = 0; i < static_cast<int>(bodies_.size()); ++i)
        Launch(i, point, push);
    return true;
}

void GlassPane::Launch(int index, const Vector3& point, const Vector3& push)
{
    GameObject* piece = bodies_[index].Get();
    Random& random = world().random;
    // 1 at the struck point, 0.5 one metre away and 0.25 at three metres, so a push of 4 m/s falls
    // to 2 and then 1.
    const float nearness = 1.0f / (1.0f + Vector3::Distance(piece->transform().position(), point));
    const Vector3 velocity = push * nearness + random.insideUnitSphere() * kScatter;
    piece->SetActive(true);
    auto* body = piece->GetComponent<Rigidbody>();
    body->SetVelocity(velocity);
    body->SetAngularVelocity(random.insideUnitSphere() * kSpin);
    GlassPiece data;
    data.position = piece->transform().position();
    data.rotation = piece->transform().rotation();
    // The collider's size is local, so the pane's scale is multiplied in to give the record world
    // metres.
    data.size = Vector3::Scale(piece->GetComponent<BoxCollider>()->size, piece->transform().lossyScale());
    data.velocity = velocity;
    pieces_.push_back(data);
}

void GlassPane::Simulate(float deltaSeconds)
{
    if (deltaSeconds <= 0.0f || pieces_.empty())
        return;
    // Backwards, because Retire erases slot i and shifts the later ones, which have been visited
    // already.
    for (int i = static_cast<int>(pieces_.size()) - 1; i >= 0; --i) {
        GlassPiece& piece = pieces_[i];
        piece.age += deltaSeconds;
        GameObject* body = bodies_[i].Get();
        if (!body || piece.age >= pieceLifetime) {
            Retire(i);
            continue;
        }
        piece.position = body->transform().position();
        piece.rotation = body->transform().rotation();
        piece.velocity = body->GetComponent<Rigidbody>()->velocity();
    }
}

// Pieces and bodies stay in step: both lose the same slot.
void GlassPane::Retire(int index)
{
    if (GameObject* body = bodies_[index].Get())
        body->SetActive(false);
    pieces_.erase(pieces_.begin() + index);
    bodies_.erase(bodies_.begin() + index);
}

} // namespace slowfire
