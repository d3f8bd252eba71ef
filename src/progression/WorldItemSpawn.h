#pragma once

namespace engine {
class GameObject;
}

namespace slowfire {

// Takes an entry of the game's world pool and places it at 'spawnPoint', facing its way,
// still inactive; null, with a log line, when there is no pool or the entry is spent.
engine::GameObject* TakeWorldItem(int index, const engine::GameObject& spawnPoint);

} // namespace slowfire
