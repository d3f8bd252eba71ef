#pragma once
#include "platform/core/Template.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Material;
class World;
enum class MeshKind;
}

namespace slowfire {

class PlayerPerks;
class WeaponLevelStats;

// The firing range, built in code: a walled yard with a firing line, low cover, crates, a
// glass pane, a weapon stand and a row of coloured training targets at the far end, the
// player with a rifle at the spawn point, and the on-screen controls. Surfaces are solid
// (box colliders) and lit by colour; targets take hits (heads on their own layer). Owns
// the range's materials, the bullet template and the gun's statistics, so it lives as long
// as the world it built.
class FiringRange {
public:
    static constexpr int kTargetCount = 6;
    static constexpr const char* kSceneName = "FiringRange";
    static constexpr engine::Vector3 kSpawn{0.0f, 0.0f, -5.0f};
    // Layers as content/assets/physics.json names them.
    static constexpr int kHeadLayer = 10;         // "Ragdoll": heads and limbs
    static constexpr int kDestructibleLayer = 11; // "Destructible"
    static constexpr float kHeadAbovePlate = 0.75f; // metres from a plate's centre up to its head's

    FiringRange();
    ~FiringRange();

    // Builds the whole range into the scene being loaded.
    bool Build(engine::World& world);
    // Builds only the player and the on-screen controls, for a range from designer data.
    bool BuildPlayerAndControls(engine::World& world);

    // The centre of a target's plate, lane 0 on the left.
    static engine::Vector3 TargetPosition(int lane);
    // Where to stand on the firing line to shoot lane's target.
    static engine::Vector3 LanePosition(int lane);
    // In front of the weapon stand.
    static engine::Vector3 PickupPosition();
    // Where to head for next on the way from 'from' to 'to': through the nearest gap in the
    // row of low cover when the way crosses it, else 'to' itself.
    static engine::Vector3 NextWaypoint(const engine::Vector3& from, const engine::Vector3& to);

private:
    engine::Material& AddMaterial(engine::Color color, float glow = 0.0f);
    // A drawn primitive of full size 'size' at 'position'; solid ones get a box collider.
    engine::GameObject* AddBlock(std::string_view name, engine::MeshKind mesh, engine::Vector3 position,
                                 engine::Vector3 size, engine::Material& material, bool solid = true);
    void BuildShell();
    void BuildCover();
    void BuildWeaponStand();
    void BuildTargets();
    void BuildPlayer();
    engine::GameObject* BuildBullet(engine::World& world, engine::Material& tracer) const;

    engine::World* world_ = nullptr;
    std::vector<std::unique_ptr<engine::Material>> materials_;
    engine::Template bullet_;
    std::unique_ptr<WeaponLevelStats> rifleLevel_;
    std::unique_ptr<PlayerPerks> perks_;
};

} // namespace slowfire
