/*
 * Rations two things among the enemies: permission to attack and a running behaviour tree. Weapon
 * requests reach RequestAttackToken, which ranks the requesters once a frame, or again after a
 * ranked one has left, and grants tokens to the nearest. Spawn and despawn events maintain
 * currentEnemies, and each accepted change, like the timed coroutine, ends in ActivateNearest. A
 * request's state sits in the weapon controller's request_, so its listed and holds flags must
 * change together with attackEnemies and enemyWithToken.
 */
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
// Sorts behind every finite distance, so dead enemies come last in ActivateNearest and are
// recognised there by this value.
constexpr float kDead = std::numeric_limits<float>::infinity();

// False means the target was not listed, which RemoveEnemy uses to ignore repeated despawns.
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
    nearest_.reserve(kExpectedEnemies);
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

engine::Coroutine EnemyCrowndController::ActivationPass()
{
    for (;;) {
        // The wait comes first, so enemies that arrive before the first interval has passed rely
        // on the pass in AddEnemy.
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
    // A ranking holds for the rest of the frame unless one of the nearest leaves; distances
    // renewed meanwhile by listed requesters count from the next ranking.
    const bool rankedThisFrame = !nearestDirty_ && rankedFrame_ == time().frameCount;
    if (!request.listed) {
        request.listed = true;
        request.order = nextOrder_++;
        attackEnemies.push_back(controller);
        // This frame's ranking has not seen the newcomer, so it is offered alone, and may push out
        // the farthest, without another pass over everyone.
        if (rankedThisFrame)
            OfferToNearest(*controller);
    }
    if (!rankedThisFrame)
        RankRequesters();
    if (!IsAmongNearest(*controller))
        return false;
    // A renewed request by a holder skips this, so enemyWithToken stays in order of grant: with a
    // limit of 3, a fourth holder costs the front one its token.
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
    // A request made at 10.0 still counts at 10.5, but not after.
    return time().time - controller.request_.time <= kRequestMemory;
}

// Once a frame: the nearest current requesters, from the distances of their last requests;
// those that stopped asking are forgotten. One pass keeping the few nearest: linear in n.
void EnemyCrowndController::RankRequesters()
{
    nearest_.clear();
    stale_.clear();
    std::erase_if(attackEnemies, [](const auto& requester) { return !requester; });
    for (const auto& requester : attackEnemies) {
        EnemyWeaponController& controller = *requester;
        if (IsCurrent(controller))
            OfferToNearest(controller);
        else
            stale_.push_back(&controller);
    }
    // A second loop is needed because RemoveReference erases from attackEnemies, which would
    // invalidate the iteration above.
    for (EnemyWeaponController* controller : stale_) {
        controller->ReleaseToken();
        RemoveReference(controller);
    }
    nearestDirty_ = false;
    rankedFrame_ = time().frameCount;
}

// Keeps 'nearest_' the maxNumberAttackToken nearest offered so far, ties to the first listed.
void EnemyCrowndController::OfferToNearest(EnemyWeaponController& controller)
{
    const Ranked offered{controller.request_.distance, controller.request_.order, &controller};
    const auto nearer = [](const Ranked& a, const Ranked& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.order < b.order);
    };
    // With a limit of 3 and distances 4, 6 and 9, an offer of 5 goes in at index 1 and 9 drops
    // out, while 12 lands at index 3 and is turned away. A limit of 0 turns everyone away.
    const auto at = std::upper_bound(nearest_.begin(), nearest_.end(), offered, nearer);
    if (at - nearest_.begin() >= maxNumberAttackToken)
        return;
    nearest_.insert(at, offered);
    if (static_cast<int>(nearest_.size()) > maxNumberAttackToken)
        nearest_.pop_back();
}

bool EnemyCrowndController::IsAmongNearest(const EnemyWeaponController& controller) const
{
    const engine::Handle<EnemyWeaponController> key(const_cast<EnemyWeaponController*>(&controller));
    return std::any_of(nearest_.begin(), nearest_.end(), [&key](const Ranked& r) { return r.controller == key; });
}

void EnemyCrowndController::EvictOldest()
{
    // The front handle is alive here, since RequestAttackToken removed the expired ones first. The
    // evicted enemy also stops being a requester and gets a new order when it asks again.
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
    // Only one of the nearest leaving changes who they are.
    const engine::Handle<EnemyWeaponController> key(controller);
    const auto gone = [&key](const Ranked& r) { return r.controller == key; };
    // When the ranking is already dirty the erase is skipped; the entry may stay, because
    // RankRequesters rebuilds the list before it is read again.
    nearestDirty_ = nearestDirty_ || std::erase_if(nearest_, gone) > 0;
}

void EnemyCrowndController::AddEnemy(engine::BehaviorTree* enemyAI)
{
    if (!enemyAI || Contains(currentEnemies, enemyAI))
        return;
    currentEnemies.push_back(enemyAI);
    // The status starts false, so the first arrivals raise nothing. With lowEnemyCount 3, a fourth
    // enemy raises false only after a drop to 3 had raised true.
    if (lowEnemyCountStatus && static_cast<int>(currentEnemies.size()) > lowEnemyCount) {
        lowEnemyCountStatus = false;
        OnLastEnemiesLeft.Raise(false);
    }
    ActivateNearest();
}

void EnemyCrowndController::RemoveEnemy(engine::BehaviorTree* enemyAI)
{
    // An enemy's despawn is raised at its death and again at its destruction; the second finds the
    // tree unlisted and ends here.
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
        // With no player, all living enemies tie at 0 and the index lets those listed first run.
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
    // Stopping reverses the order of starting, and the weapon is told to hold fire so that
    // shooting does not outlast the tree.
    tree.DisableBehavior();
    tree.SetEnabled(false);
    if (auto* weapon = tree.GetComponentInParent<EnemyWeaponController>())
        weapon->SetStartShooting(false);
}

} // namespace slowfire
