/*
 * Swaps a placeholder for a randomly drawn variant when the elements are generated, copying its
 * position and parent before the placeholder is destroyed.
 */
#include "levels/LevelPartReplacer.h"

#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "signals/GameManagerSignals.h"

namespace slowfire {

void LevelPartReplacer::OnEnable()
{
    subs_.Add(GameManagerSignals::generateElements, this, &LevelPartReplacer::ReplacePart);
}

void LevelPartReplacer::ReplacePart()
{
    // Done before the early returns, so an empty list or a null entry also uses up the
    // placeholder's one chance.
    subs_.RemoveAll(); // one replacement per placeholder
    if (levelParts.empty())
        return;
    const engine::Template* part = levelParts[static_cast<size_t>(world().random.Range(0, static_cast<int>(levelParts.size())))];
    if (!part)
        return;
    engine::Transform& placeholder = transform();
    partRotation = activeSelf ? placeholder.rotation() : placeholder.rotation() * engine::Quaternion::Euler(0.0f, -90.0f, 0.0f);
    engine::GameObject* variant = world().Instantiate(*part, placeholder.position(), partRotation, placeholder.parent());
    if (!variant)
        return;
    // Without a parent to fix its scene, the variant must be moved into the placeholder's own.
    if (!placeholder.parent() && variant->scene() != gameObject().scene() && gameObject().scene())
        world().scenes().MoveGameObjectToScene(*variant, *gameObject().scene());
    instance = variant;
    world().Destroy(&gameObject());
}

} // namespace slowfire
