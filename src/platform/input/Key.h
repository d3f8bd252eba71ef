#pragma once

namespace engine {

// The keys the desktop bindings know; the window source maps its key codes to these.
enum class Key { W, A, S, D, Up, Down, Left, Right, R, Q, F, Escape, Other };

} // namespace engine
