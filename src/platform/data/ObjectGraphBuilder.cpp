/*
 * Turns the parsed JSON of a scene or template into game objects. BuildList and BuildOne open a
 * world build, BuildObjects walks the entries recursively and queues a node per object, and Finish
 * turns the nodes into components and queued field reads, then runs those reads. References met
 * while reading can come back to ResolveObject through the context. The queues point into the JSON
 * and into paths_, so the document must outlive the build. Nothing is cleared afterwards, so a
 * builder serves one build.
 */
#include "platform/data/ObjectGraphBuilder.h"

#include "platform/core/World.h"
#include "platform/data/FieldReader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/JsonValue.h"

#include <algorithm>

namespace engine {

namespace {

// CreateObject refuses an entry with a key outside this list, so a new key has to be added here
// too.
const std::vector<std::string_view> kObjectKeys = {"id",    "name",     "tag",      "layer",      "active",  "position",
                                                   "rotation", "scale", "template", "components", "children"};

// Looks at direct children only; the first live one wins when names repeat.
GameObject* ChildNamed(const Transform& parent, std::string_view name)
{
    for (const Transform* child : parent.children())
        if (child->gameObject().name() == name && !child->gameObject().IsDestroyed())
            return &child->gameObject();
    return nullptr;
}

} // namespace

ObjectGraphBuilder::ObjectGraphBuilder(World& world, LoadContext& context) : world_(world), context_(context)
{
    context_.objects = this;
}

// Child and Element give temporaries, so a path whose address goes into nodes_ or fields_ must be
// copied here first.
const FieldPath& ObjectGraphBuilder::Keep(const FieldPath& path) { return paths_.emplace_back(path); }

bool ObjectGraphBuilder::BuildList(const JsonValue& objects, const FieldPath& path)
{
    if (!field_reading::ExpectArray(objects, context_, path))
        return false;
    // Opened only after the array check, because that early return does not pass through Finish,
    // which closes the build.
    world_.BeginBuild();
    const FieldPath& list = Keep(path);
    bool built = true;
    for (size_t i = 0; i < objects.size() && built; ++i)
        built = BuildObjects(objects[i], Keep(list.Element(static_cast<int>(i))), nullptr);
    return Finish(built);
}

GameObject* ObjectGraphBuilder::BuildOne(const JsonValue& object, const FieldPath& path)
{
    world_.BeginBuild();
    const bool built = BuildObjects(object, Keep(path), nullptr);
    return Finish(built) ? roots_.front() : nullptr;
}

bool ObjectGraphBuilder::Finish(bool built)
{
    for (size_t i = 0; built && i < nodes_.size(); ++i)
        built = AddComponents(nodes_[i]);
    built = built && ReadAllFields();
    if (!built)
        for (GameObject* root : roots_)
            world_.Destroy(root); // never woken: no calls reach its components
    // Reached on success and failure alike, so the caller's BeginBuild is matched.
    world_.EndBuild();
    return built;
}

bool ObjectGraphBuilder::BuildObjects(const JsonValue& entry, const FieldPath& path, GameObject* parent)
{
    GameObject* object = CreateObject(entry, path);
    if (!object)
        return false;
    // Finish destroys only what roots_ lists, so the object is attached before a later step can
    // fail.
    if (parent)
        object->transform().SetParent(&parent->transform(), false);
    else
        roots_.push_back(object);
    if (!ApplyObjectKeys(entry, *object, path))
        return false;
    // Parents are queued before their children, and components are added in that order. A template
    // instance is one node however many objects it brings, and objectCount() counts it so.
    nodes_.push_back({&entry, object, &path});

    const JsonValue* children = entry.Find("children");
    if (!children)
        return true;
    const FieldPath& list = Keep(path.Child("children"));
    if (!field_reading::ExpectArray(*children, context_, list))
        return false;
    for (size_t i = 0; i < children->size(); ++i)
        if (!BuildObjects((*children)[i], Keep(list.Element(static_cast<int>(i))), object))
            return false;
    return true;
}

GameObject* ObjectGraphBuilder::CreateObject(const JsonValue& entry, const FieldPath& path)
{
    if (!field_reading::ExpectObject(entry, context_, path))
        return nullptr;
    // Checked before anything is created, so an unknown key leaves no object behind.
    for (const auto& member : entry.members())
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), member.first) == kObjectKeys.end()) {
            field_reading::FailUnknownKey(entry, kObjectKeys, context_, path);
            return nullptr;
        }
    const JsonValue* templateName = entry.Find("template");
    if (!templateName)
        return world_.CreateGameObject("GameObject");
    const FieldPath at = path.Child("template");
    const Template* original = nullptr;
    if (!field_reading::ReadTemplate(*templateName, original, context_, at))
        return nullptr;
    GameObject* instance = original ? world_.Instantiate(*original) : nullptr;
    if (!instance)
        context_.Fail(&at, "the template " + templateName->Describe() + " could not be built");
    return instance;
}

bool ObjectGraphBuilder::ApplyObjectKeys(const JsonValue& entry, GameObject& object, const FieldPath& path)
{
    const auto read = [&](std::string_view key, auto& value) {
        if (const JsonValue* json = entry.Find(key)) {
            const FieldPath at = path.Child(key);
            FieldReader::ReadValue(*json, value, context_, at);
        }
        return !context_.failed();
    };
    // The current values serve as defaults: an instance whose entry gives only "position" keeps
    // the template's name, layer and scale.
    std::string name = object.name();
    std::string tag = object.tag();
    int layer = object.layer();
    bool active = object.activeSelf();
    Vector3 position = object.transform().localPosition();
    Quaternion rotation = object.transform().localRotation();
    Vector3 scale = object.transform().localScale();
    std::string id;
    if (!read("name", name) || !read("tag", tag) || !read("layer", layer) || !read("active", active) ||
        !read("position", position) || !read("rotation", rotation) || !read("scale", scale) || !read("id", id))
        return false;
    if (layer < 0 || layer > 31) {
        const FieldPath at = path.Child("layer");
        context_.Fail(&at, "expected a layer from 0 to 31, got " + std::to_string(layer));
        return false;
    }
    // The key comes from the JSON, not from the local id, because ids_ stores views and the local
    // dies on return. emplace reports false for a key already present, which makes a duplicate a
    // fault.
    if (entry.Find("id")) {
        const std::string_view key = entry.Find("id")->AsString();
        if (key.empty() || !ids_.emplace(key, &object).second) {
            const FieldPath at = path.Child("id");
            context_.Fail(&at, key.empty() ? "an id may not be empty" : "duplicate id \"" + std::string(key) + "\"");
            return false;
        }
    }
    // Set only after every key has been read and checked, so a faulty entry changes none of these.
    object.SetName(name);
    object.SetTag(tag);
    object.SetLayer(layer);
    object.SetActive(active);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalRotation(rotation);
    object.transform().SetLocalScale(scale);
    return true;
}

bool ObjectGraphBuilder::AddComponents(const Node& node)
{
    const JsonValue* components = node.json->Find("components");
    if (!components)
        return true;
    const FieldPath& at = Keep(node.path->Child("components"));
    if (!field_reading::ExpectObject(*components, context_, at))
        return false;
    for (const auto& [typeName, fields] : components->members()) {
        const FieldPath& typePath = Keep(at.Child(typeName));
        const ComponentType* type = context_.types().FindComponent(typeName);
        if (!type) {
            context_.Fail(&typePath, "unknown component type \"" + typeName + "\"");
            return false;
        }
        if (!fields.IsArray()) {
            // Only this single-object form may override an instance's own component; the array
            // form below adds one component per element.
            if (!AddComponent(*node.object, *type, fields, typePath, node.json->Find("template") != nullptr))
                return false;
            continue;
        }
        for (size_t i = 0; i < fields.size(); ++i)
            if (!AddComponent(*node.object, *type, fields[i], Keep(typePath.Element(static_cast<int>(i))), false))
                return false;
    }
    return true;
}

bool ObjectGraphBuilder::AddComponent(GameObject& object, const ComponentType& type, const JsonValue& fields,
                                      const FieldPath& path, bool overrideExisting)
{
    if (!field_reading::ExpectObject(fields, context_, path))
        return false;
    Component* existing = overrideExisting ? type.find(object) : nullptr;
    // An abstract type has no create, yet its fields can be set when the instance already has a
    // component that find returns.
    if (!existing && !type.create) {
        context_.Fail(&path, type.name + " is abstract: name a class derived from it");
        return false;
    }
    Component* component = existing ? existing : object.AddComponent(type.create(), type.hooks);
    // Only queued: a field may refer to something later in the file, so reading waits until all
    // components are added.
    fields_.push_back({component, &type, &fields, &path});
    return true;
}

bool ObjectGraphBuilder::ReadAllFields()
{
    for (const Fields& f : fields_)
        if (!f.type->read(*f.component, *f.json, context_, *f.path))
            return false;
    return true;
}

GameObject* ObjectGraphBuilder::ResolveObject(std::string_view reference) const
{
    // Ids are stored without the mark, so "#door" looks up "door". A bare "#" finds nothing, as
    // empty ids are refused.
    if (reference.starts_with('#')) {
        const auto found = ids_.find(reference.substr(1));
        return found == ids_.end() ? nullptr : found->second;
    }
    // For "Rig/Camera" slash is 3, rootName is "Rig" and rest is "Camera", which the loop looks up
    // below that root.
    const size_t slash = reference.find('/');
    const std::string_view rootName = reference.substr(0, slash);
    GameObject* object = nullptr;
    for (GameObject* root : roots_)
        if (root->name() == rootName && !root->IsDestroyed()) {
            object = root;
            break;
        }
    // npos + 1 wraps to 0, so without this test a plain "Rig" would be searched for again beneath
    // itself.
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : reference.substr(slash + 1);
    while (object && !rest.empty()) {
        const size_t next = rest.find('/');
        // Walks the transforms, not nodes_, so objects that came with a template instance can be
        // named too. A missing name gives null and ends the loop.
        object = ChildNamed(object->transform(), rest.substr(0, next));
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    return object;
}

} // namespace engine
