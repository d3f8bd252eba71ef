#pragma once
#include "platform/data/OperationInfo.h"

#include <deque>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class Component;
class GameObject;
class JsonValue;
class LoadContext;
struct FieldPath;

// A component class that designer data can name.
struct ComponentType {
    std::string name;
    std::type_index type;
    std::type_index base; // == type when it has none
    uint8_t hooks = 0;
    std::unique_ptr<Component> (*create)() = nullptr; // null for an abstract class
    Component* (*find)(const GameObject&) = nullptr;
    bool (*read)(Component&, const JsonValue&, LoadContext&, const FieldPath&) = nullptr;
    JsonValue (*write)(Component&) = nullptr;
    std::deque<OperationInfo> operations; // stable addresses: bound calls point at them
};

} // namespace engine
