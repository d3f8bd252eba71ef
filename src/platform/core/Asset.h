#pragma once
#include <string>
#include <string_view>

namespace engine {

// A shared asset: designer data that lives as long as the application and is referenced by
// name from any number of components (variables, event assets, tables, the save record).
class Asset {
public:
    virtual ~Asset() = default;

    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }

    // After the asset's stored fields were loaded.
    virtual void OnAfterDeserialize() {}
    // Before the asset's fields are stored.
    virtual void OnBeforeSerialize() {}
    // For each new world that plays this content (per-world settings such as layer names);
    // false when the asset could not be applied (logged).
    virtual bool OnWorldStart() { return true; }

private:
    std::string name_;
};

} // namespace engine
