#pragma once
#include <string>
#include <string_view>

namespace engine {

class Asset;
class GameObject;
class TypeRegistry;
struct FieldPath;
struct Template;

// Finds objects of the scene or template being loaded: "#id" by the object's id, otherwise
// a path of names from the file's top-level objects ("Rig/Camera").
class ObjectResolver {
public:
    virtual GameObject* ResolveObject(std::string_view reference) const = 0;

protected:
    ~ObjectResolver() = default;
};

// Finds shared assets and templates by name.
class AssetResolver {
public:
    virtual Asset* FindAsset(std::string_view name) const = 0;
    virtual const Template* FindTemplate(std::string_view name) const = 0;

protected:
    ~AssetResolver() = default;
};

// One load of one file: where references resolve and the first fault found. A load with a
// fault fails as a whole; later faults are not recorded.
class LoadContext {
public:
    LoadContext(std::string file, const TypeRegistry& types) : file_(std::move(file)), types_(types) {}

    // Records "file: path: what" unless a fault was recorded already.
    void Fail(const FieldPath* path, std::string_view what);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }
    const TypeRegistry& types() const { return types_; }

    // Null where no such reference may appear (shared assets cannot point at scene objects).
    const ObjectResolver* objects = nullptr;
    const AssetResolver* assets = nullptr;

private:
    std::string file_;
    const TypeRegistry& types_;
    std::string error_;
};

} // namespace engine
