#include "enemies/EnemyCrowndController.h"

#include "enemies/EnemyHealth.h"
#include "enemies/EnemyWeaponController.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/World.h"

#include <algorithm>
#include <limits>

namespace slowfire {

namespace {

// A request not renewed for this long (scaled seconds) no longer counts among the nearest:
// an enemy that stopped asking must not keep a place in the queue.
constexpr double kRequestMemory = 0.5;
constexpr size_t kExpectedEnemies = 64;
constexpr float kDead = std::numeric_limits<float>::infinity();

template <class T>
bool Erase(std::vector<engine::Handle<T>>& list, const T* target)
{
    const engine::Handle<T> key(const_cast<T*>(target));
    return std::erase_if(list, [&key](const engine::Handle<T>& entry) { return entry == key; }) > 0;
}

template <class T>
bool Contains(const std::vector<engine::Handle<T>>& list, const T* target)
{
    const engine::Handle<T> key(const_cast<T*>(target));
    return std::find(list.begin(), list.end(), key) != list.end();
}

bool IsDead(const engine::BehaviorTree& tree)
{
    const EnemyHealth* health = tree.GetComponentInParent<EnemyHealth>();
    return health && health->isDead;
}

} // namespace

void EnemyCrowndController::Awake()
{
    if (!ClaimInstance())
        return;
    world().DontDestroyOnLoad(&transform().root()->gameObject());
    currentEnemies.reserve(kExpectedEnemies);
    enemyWithToken.reserve(kExpectedEnemies);
    attackEnemies.reserve(kExpectedEnemies);
    ranking_.reserve(kExpectedEnemies);
    stale_.reserve(kExpectedEnemies);
    placed_.reserve(kExpectedEnemies);
}

void EnemyCrowndController::OnEnable()
{
    subs_.Add(EnemyWeaponController::RequestTokenEvent, this, &EnemyCrowndController::RequestAttackToken);
    subs_.Add(EnemyWeaponController::ReleaseTokenEvent, this, &EnemyCrowndController::RemoveReference);
    subs_.Add(EnemyHealth::OnSpawn, this, &EnemyCrowndController::AddEnemy);
    subs_.Add(EnemyHealth::OnDespawn, this, &EnemyCrowndController::RemoveEnemy);
}

void EnemyCrowndController::Start() { StartCoroutine(ActivationPass()); }

void EnemyCrowndController::OnDisable() { CancelInvoke(); }

engine::Coroutine EnemyCrowndController::ActivationPass()
{
    for (;;) {
        co_await engine::WaitForSeconds{updateInterval};
        ActivateNearest();
    }
}

bool EnemyCrowndController::RequestAttackToken(EnemyWeaponController* controller, float distance)
{
    if (!controller)
        return false;
    std::erase_if(enemyWithToken, [](const auto& holder) { return !holder; });
    EnemyWeaponController::TokenRequest& request = controller->request_;
    request.distance = distance;
    request.time = time().time;
    if (!request.listed) {
        request.listed = true;
        request.order = nextOrder_++;
        attackEnemies.push_back(controller);
        rankDirty_ = true;
    }
    if (rankDirty_ || rankedFrame_ != time().frameCount)
        RankRequesters();
    if (request.rank >= maxNumberAttackToken)
        return false;
    if (!request.holds) {
        request.holds = true;
        enemyWithToken.push_back(controller);
    }
    if (static_cast<int>(enemyWithToken.size()) > maxNumberAttackToken)
        EvictOldest();
    return true;
}

bool EnemyCrowndController::IsCurrent(const EnemyWeaponController& controller) const
{
    return time().time - controller.request_.time <= kRequestMemory;
}

void EnemyCrowndController::RankRequesters()
{
    ranking_.clear();
    stale_.clear();
    std::erase_if(attackEnemies, [](const auto& requester) { return !requester; });
    for (const auto& requester : attackEnemies) {
        EnemyWeaponController* controller = requester.Get();
        if (IsCurrent(*controller))
            ranking_.push_back({controller->request_.distance, controller->request_.order, controller});
        else
            stale_.push_back(controller);
    }
    // Orders are unique, so this is the stable order by distance.
    std::sort(ranking_.begin(), ranking_.end(), [](const Ranked& a, const Ranked& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.order < b.order);
    });
    for (size_t i = 0; i < ranking_.size(); ++i)
        ranking_[i].controller->request_.rank = static_cast<int>(i);
    for (EnemyWeaponController* controller : stale_) {
        controller->ReleaseToken();
        RemoveReference(controller);
    }
    rankDirty_ = false;
    rankedFrame_ = time().frameCount;
}

void EnemyCrowndController::EvictOldest()
{
    EnemyWeaponController* oldest = enemyWithToken.front().Get();
    oldest->ReleaseToken();
    RemoveReference(oldest);
}

void EnemyCrowndController::RemoveReference(EnemyWeaponController* controller)
{
    if (!controller)
        return;
    Erase(attackEnemies, controller);
    Erase(enemyWithToken, controller);
    controller->request_.listed = false;
    controller->request_.holds = false;
    rankDirty_ = true;
}

void EnemyCrowndController::AddEnemy(engine::BehaviorTree* enemyAI)
{
    if (!enemyAI || Contains(currentEnemies, enemyAI))
        return;
    currentEnemies.push_back(enemyAI);
    if (lowEnemyCountStatus && static_cast<int>(currentEnemies.size()) > lowEnemyCount) {
        lowEnemyCountStatus = false;
        OnLastEnemiesLeft.Raise(false);
    }
    ActivateNearest();
}

void EnemyCrowndController::RemoveEnemy(engine::BehaviorTree* enemyAI)
{
    if (!enemyAI || !Erase(currentEnemies, enemyAI))
        return;
    if (!enemyAI->IsDestroyed())
        SetRunning(*enemyAI, false);
    if (!lowEnemyCountStatus && static_cast<int>(currentEnemies.size()) <= lowEnemyCount) {
        lowEnemyCountStatus = true;
        OnLastEnemiesLeft.Raise(true);
    }
    ActivateNearest();
}

void EnemyCrowndController::ActivateNearest()
{
    // Trees on their way out stay listed until their despawn, which counts them off.
    const engine::GameObject* target = player.Get();
    placed_.clear();
    for (size_t i = 0; i < currentEnemies.size(); ++i) {
        if (!currentEnemies[i])
            continue;
        const engine::BehaviorTree& tree = *currentEnemies[i];
        const float distance =
            target ? engine::Vector3::Distance(tree.transform().position(), target->transform().position()) : 0.0f;
        placed_.push_back({IsDead(tree) ? kDead : distance, static_cast<int>(i)});
    }
    std::sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.index < b.index);
    });
    int running = 0;
    for (const Placed& place : placed_) {
        const bool run = place.distance != kDead && running < maxNumberActivatedEnemies;
        running += run ? 1 : 0;
        SetRunning(*currentEnemies[static_cast<size_t>(place.index)], run);
    }
}

void EnemyCrowndController::SetRunning(engine::BehaviorTree& tree, bool run)
{
    if (run) {
        if (!tree.IsRunning()) {
            tree.SetEnabled(true);
            tree.EnableBehavior();
        }
        return;
    }
    if (!tree.IsRunning())
        return;
    tree.DisableBehavior();
    tree.SetEnabled(false);
    if (auto* weapon = tree.GetComponentInParent<EnemyWeaponController>())
        weapon->SetStartShooting(false);
}

} // namespace slowfire
