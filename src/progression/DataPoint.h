#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldReset.h"

#include <string>

namespace engine {
class Animator;
class GameObject;
}

namespace slowfire {

class GameEvent;
class LootDrop;

// A loot terminal: the player walking in opens it, once, while the loot manager allows it. One
// holding a gun plays its unlock animation, whose event reveals the gun; an empty one plays its
// lock animation and drops ammunition instead.
class DataPoint : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    std::string unlockAnimationName = "Unlock";
    std::string lockAnimationName = "Lock";
    engine::Handle<engine::GameObject> unlockParticle;
    engine::Handle<engine::GameObject> lootHighlightParticle;
    std::string playerTag = "Player";
    GameEvent* OnPickup = nullptr;
    engine::Handle<LootDrop> ammoDrop;
    engine::Handle<engine::GameObject> spawnObject; // the hidden gun
    bool spawnAmmo = false;
    bool used = false;

    static inline engine::WorldStatic<bool> canSpawn{false};
    static inline engine::Event<> OnOpenWeaponChest;
    static inline engine::Event<> OnOpenChest;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("animator", animator);
        v.Field("unlockAnimationName", unlockAnimationName);
        v.Field("lockAnimationName", lockAnimationName);
        v.Field("unlockParticle", unlockParticle);
        v.Field("lootHighlightParticle", lootHighlightParticle);
        v.Field("playerTag", playerTag);
        v.Field("OnPickup", OnPickup);
        v.Field("ammoDrop", ammoDrop);
    }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The loot manager hides an inactive gun here.
    void BeginSpawnObject(engine::GameObject& objectToSpawn);
    // The unlock animation's event: the gun appears.
    void SpawnObject();
    void OnWavesEnd();

private:
    void Open();
    void Play(const std::string& state);
};

} // namespace slowfire
