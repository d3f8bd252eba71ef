#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;
class World;

// An object template: builds a hierarchy of objects and returns its root. Instantiating it
// makes a fresh copy each time. Built in code, or from a designer-data file.
struct Template {
    std::string name;
    std::function<GameObject*(World&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

} // namespace engine
