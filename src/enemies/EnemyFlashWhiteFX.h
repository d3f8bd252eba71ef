#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Color.h"

namespace engine {
class Renderer;
}

namespace slowfire {

// Flashes the enemy's body with the good or bad colour for duration real seconds when a
// location hit on this enemy is judged good or bad.
class EnemyFlashWhiteFX : public engine::Component {
public:
    float duration = 0.5f; // real seconds
    engine::Handle<engine::Renderer> mesh;
    engine::Color goodflashColor = engine::Color::white();
    engine::Color badflashColor = engine::Color::red();
    float flashIntensity = 10.0f;
    engine::Color defaultEmission; // read on the first frame

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("duration", duration);
        v.Field("mesh", mesh);
        v.Field("goodflashColor", goodflashColor);
        v.Field("badflashColor", badflashColor);
        v.Field("flashIntensity", flashIntensity);
    }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void OnGoodHit(engine::GameObject* target) { FlashIfMine(target, goodflashColor); }
    void OnBadHit(engine::GameObject* target) { FlashIfMine(target, badflashColor); }
    void FlashIfMine(engine::GameObject* target, const engine::Color& colour);
    engine::Coroutine Flash(engine::Color colour);
    void SetEmission(const engine::Color& colour);

    bool started_ = false;
    engine::CoroutineHandle flash_;
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire
