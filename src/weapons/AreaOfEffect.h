#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

#include <string>

namespace engine {
class ParticleEffect;
struct RaycastHit;
}

namespace slowfire {

// A blast that sweeps a box forward from where it stands, growing by rangeGrowthRate a
// scaled second, in hitFrames frames in which scaled time moves (none at time scale 0, the
// same at any frame rate); everything with health in the sweep takes the damage once a
// sweep, and props break. It goes when its particle effect's duration is over.
class AreaOfEffect : public engine::Component {
public:
    engine::Handle<engine::ParticleEffect> particle; // its duration is the area's life
    float damage = 0.0f;                  // per sweep
    float forceMulti = 0.0f;
    float range = 0.0f;                   // the first sweep's distance
    float rangeGrowthRate = 0.0f;         // distance added per scaled second
    engine::Vector3 halfExtentsBox;
    engine::LayerMask hitLayer;
    int hitFrames = 0;                    // sweeps
    int destructibleLayer = 0;
    int playerLayer = 14;
    std::string glassTag = "Brittlepane";

    float currentRange = 0.0f;
    int hitCounter = 0;
    double startTime = 0.0; // scaled seconds
    double endTime = 0.0;
    engine::Vector3 originPos;

    // The area damaged the player: where it stood when it began.
    static inline engine::Event<engine::Vector3> OnPlayerHit;

    void OnEnable() override;
    void Update() override;
    virtual void OnHit(const engine::RaycastHit& hit);

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("particle", particle);
        v.Field("damage", damage);
        v.Field("forceMulti", forceMulti);
        v.Field("range", range);
        v.Field("rangeGrowthRate", rangeGrowthRate);
        v.Field("halfExtentsBox", halfExtentsBox);
        v.Field("hitLayer", hitLayer.value);
        v.Field("hitFrames", hitFrames);
        v.Field("destructibleLayer", destructibleLayer);
        v.Field("playerLayer", playerLayer);
        v.Field("glassTag", glassTag);
    }

private:
    void Sweep();
};

} // namespace slowfire
