#pragma once
#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledTypeName(const char* mangled);

// The unqualified class name of T ("slowfire::PlayService" -> "PlayService").
template <class T>
std::string TypeName()
{
    return DemangledTypeName(typeid(T).name());
}

} // namespace engine
