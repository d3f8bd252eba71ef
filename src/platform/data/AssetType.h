#pragma once
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class Asset;
class JsonValue;
class LoadContext;
struct FieldPath;

// A shared asset class that designer data can name.
struct AssetType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Asset> (*create)() = nullptr;
    bool (*read)(Asset&, const JsonValue&, LoadContext&, const FieldPath&) = nullptr;
    JsonValue (*write)(Asset&) = nullptr;
};

} // namespace engine
