#include "enemies/HitBehaviour.h"

#include "enemies/EnemyTurn.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace slowfire {

void HitBehaviour::OnStateEnter(engine::Animator& animator, int layer)
{
    EnemyStateBehaviour::OnStateEnter(animator, layer);
    engine::Transform* enemy = body();
    const engine::GameObject* shooter = player();
    if (!enemy || !shooter)
        return;
    const float yaw = enemy->eulerAngles().y;
    const float towards = EnemyTurn::YawTowards(Eye(), shooter->transform().position()).eulerAngles().y;
    // Signed, so a player on the left is turned to as well as one on the right.
    const float half = engine::Mathf::DeltaAngle(yaw, towards) * 0.5f;
    enemy->SetRotation(engine::Quaternion::Euler(0.0f, yaw + half, 0.0f));
}

} // namespace slowfire
