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

private:
    std::string name_;
};

} // namespace engine
