/*
 * Turns a compiler's mangled type name into a bare class name, keeping the raw text as input when
 * demangling fails.
 */
#include "platform/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string DemangledTypeName(const char* mangled)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t template_ = name.find('<');
    // The search ends at the first '<', so "a::Box<b::C>" gives "Box<b::C>" and not "C>".
    const size_t scope = name.rfind("::", template_);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace engine
