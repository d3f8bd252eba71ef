#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <vector>

namespace slowfire {

class EnemySpawner;

// A trigger volume that fires its spawners when the player walks in, once. Their enemies
// stay out of the wave count.
class ActivateSpawners : public engine::Component {
public:
    std::string playerTag = "Player";
    std::vector<engine::Handle<EnemySpawner>> enemySpawners;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerTag", playerTag);
        v.Field("enemySpawners", enemySpawners);
    }

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace slowfire
