#pragma once
#include "platform/core/Asset.h"

namespace slowfire {

// A shared variable asset. Components read and write RuntimeValue directly; it restarts at
// InitialValue each time the asset is loaded. Some settings are kept in InitialValue itself.
template <class T>
class ScriptableVariable : public engine::Asset {
public:
    T InitialValue{};
    T RuntimeValue{};

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("InitialValue", InitialValue);
    }

    void OnAfterDeserialize() override { RuntimeValue = InitialValue; }
    void OnBeforeSerialize() override {}
};

} // namespace slowfire
