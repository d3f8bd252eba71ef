#pragma once
#include "aiming/SphereTargetDetection.h"
#include "core/FloatVariable.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <string_view>
#include <list>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {
class BoxCollider;
class Camera;
class RectTransform;
}

namespace slowfire {
class AimAtCrosshair;
class AutoAimCrosshair;
}

namespace aiming_tests {

constexpr float kFrame = 1.0f / 60.0f;

// Layers of the aiming scenes.
constexpr int kEnemyLayer = 9;
constexpr int kHeadLayer = 10;
constexpr int kDestructibleLayer = 11;
constexpr int kWallLayer = 12;
constexpr int kShieldLayer = 17;

// Names the layers above for the current world.
void NameAimingLayers();

// Records the arguments of every raise of a static event while it lives.
template <class... Args>
class Raises {
public:
    using Entry = std::tuple<std::decay_t<Args>...>;

    explicit Raises(engine::Event<Args...>& event) : event_(event)
    {
        event_.Add(this, [self = this](Args... args) { self->entries.emplace_back(args...); });
    }
    ~Raises() { event_.RemoveAll(this); }
    Raises(const Raises&) = delete;
    Raises& operator=(const Raises&) = delete;

    int count() const { return static_cast<int>(entries.size()); }
    const Entry& last() const { return entries.back(); }

    std::vector<Entry> entries;

private:
    engine::Event<Args...>& event_;
};

// What AcquireTarget handed over: the targets (empty for none), whether a list was given at
// all, and whether the first target is an enemy.
struct Acquired {
    slowfire::SphereTargetDetection::TargetList targets;
    bool hadList = false;
    bool isEnemy = false;
};

class AcquireLog {
public:
    AcquireLog();
    ~AcquireLog();
    AcquireLog(const AcquireLog&) = delete;
    AcquireLog& operator=(const AcquireLog&) = delete;

    std::vector<Acquired> raises;
    const Acquired& last() const { return raises.back(); }

private:
    void Record(const slowfire::SphereTargetDetection::TargetList* targets, bool isEnemy);
};

// A world with a camera at the origin looking along +z (1920 x 1080 pixels, 60 degrees of
// vertical view), real physics with named layers, and helpers to place targets where the
// camera sees them.
class AimingScene : public testing::Test {
protected:
    AimingScene();

    // A world point 'distance' ahead of the camera that shows at pixel (x, y).
    engine::Vector3 AtPixel(float x, float y, float distance = 10.0f) const;
    // A world point 'degrees' to the right of the view centre, 'distance' ahead.
    engine::Vector3 AtAngle(float degrees, float distance = 10.0f) const;

    // A sphere collider of radius 0.3 on 'layer'.
    engine::GameObject* AddTarget(std::string_view name, const engine::Vector3& position, int layer = kEnemyLayer);
    // An enemy: a body collider with EnemyHealth on the enemy layer.
    engine::GameObject* AddEnemy(std::string_view name, const engine::Vector3& position);
    engine::BoxCollider* AddWall(const engine::Vector3& position, const engine::Vector3& size, int layer = kWallLayer);

    // Detection round the camera, radius 30, on the enemy layers and walls.
    slowfire::SphereTargetDetection* AddDetection();
    // The auto-aim with two crosshair rectangles on a 1920 x 1080 canvas, resting at the
    // screen centre, and 'hands' aiming hands parented to the camera.
    slowfire::AutoAimCrosshair* AddCrosshair(int hands = 0);

    void StepSeconds(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    engine::World world;
    engine::LogCapture log;
    slowfire::FloatVariable efficiency;
    engine::Camera* camera = nullptr;
    engine::RectTransform* firstCrosshair = nullptr;
    engine::RectTransform* secondCrosshair = nullptr;
    std::vector<slowfire::AimAtCrosshair*> hands;
};

} // namespace aiming_tests
