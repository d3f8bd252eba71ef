#pragma once
#include "platform/data/FieldPath.h"
#include "platform/data/LoadContext.h"

#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class JsonValue;
class World;
struct ComponentType;

// Builds the objects that one scene or template file describes, inside a World build
// (BeginBuild/EndBuild), so nothing wakes until every object exists and the call order is
// that of objects built in code. Three passes: every object (so references may point
// forwards), then every component, then every field. On the first fault it destroys what it
// made, before any of it was woken, and the fault is in the context.
//
// An object entry: {"id", "name", "tag", "layer", "active", "position", "rotation" (Euler
// degrees), "scale", "template" (instantiate that template here), "components" ({"Type":
// {fields}} or {"Type": [{fields}, ...]} for several), "children" ([entries])}. On a
// template instance, {"Type": {fields}} sets fields of the instance's own component of that
// type (adding one only when it has none). References are "#id" or a path of names from the
// file's top-level objects ("Rig/Camera").
class ObjectGraphBuilder : public ObjectResolver {
public:
    ObjectGraphBuilder(World& world, LoadContext& context);

    // A scene file's list of top-level objects.
    bool BuildList(const JsonValue& objects, const FieldPath& path);
    // A template file's single root object; null on a fault.
    GameObject* BuildOne(const JsonValue& object, const FieldPath& path);

    GameObject* ResolveObject(std::string_view reference) const override;
    int objectCount() const { return static_cast<int>(nodes_.size()); }

private:
    struct Node {
        const JsonValue* json;
        GameObject* object;
        const FieldPath* path;
    };
    struct Fields {
        Component* component;
        const ComponentType* type;
        const JsonValue* json;
        const FieldPath* path;
    };

    bool BuildObjects(const JsonValue& entry, const FieldPath& path, GameObject* parent);
    GameObject* CreateObject(const JsonValue& entry, const FieldPath& path);
    bool ApplyObjectKeys(const JsonValue& entry, GameObject& object, const FieldPath& path);
    bool AddComponents(const Node& node);
    bool AddComponent(GameObject& object, const ComponentType& type, const JsonValue& fields, const FieldPath& path,
                      bool overrideExisting);
    bool ReadAllFields();
    bool Finish(bool built);
    const FieldPath& Keep(const FieldPath& path);

    World& world_;
    LoadContext& context_;
    std::deque<FieldPath> paths_; // stable: nodes and fields point at them
    std::vector<Node> nodes_;
    std::vector<Fields> fields_;
    std::vector<GameObject*> roots_;
    std::unordered_map<std::string_view, GameObject*> ids_;
};

} // namespace engine
