#pragma once
#include "platform/core/CallbackList.h"

#include <cstdint>
#include <string>

namespace engine {

class Component;

// What a designer-wired call passes to an operation.
enum class ArgumentKind : uint8_t { None, Bool, Int, Float, String, Object };

// A public operation of a component that designer-wired calls and animation events name.
struct OperationInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    void (*invoke)(Component&, const OperationInfo&, const CallArgument&) = nullptr;
    alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
};

} // namespace engine
