#pragma once
#include "platform/data/FieldBounds.h"

#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Asset;
class Component;
class FieldCheck;
class GameObject;
template <class T>
class Handle;

// Compile-time sorting of field types, shared by the visitors.
namespace field_traits {

struct ReflectProbe {
    template <class T>
    void Field(std::string_view, T&);
    template <class T>
    void Field(std::string_view, T&, Bounds<T>);
};

// A nested record: a struct with its own Reflect.
template <class T>
concept Record = requires(T& t, ReflectProbe& v) { t.Reflect(v); };

// A record with rules across its fields, checked after they are read (see FieldCheck).
template <class T>
concept CheckedRecord = requires(const T& t, FieldCheck& check) { t.CheckFields(check); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct HandleTarget {
    using type = void;
};
template <class T>
struct HandleTarget<Handle<T>> {
    using type = T;
};
template <class T>
concept ObjectHandle = !std::is_void_v<typename HandleTarget<T>::type>;

// A shared asset held by pointer: GameEvent* Event.
template <class T>
concept AssetPointer = std::is_pointer_v<T> && std::is_base_of_v<Asset, std::remove_cv_t<std::remove_pointer_t<T>>>;

// A field type that reads and writes its own JSON (T::ReadField, WriteField, T::FieldKind),
// such as a list of designer records of registered classes.
template <class T>
concept CustomField = requires { typename T::IsCustomField; };

template <class T>
concept ComponentPointer = std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<T>>>;

template <class>
inline constexpr bool kUnsupported = false;

} // namespace field_traits
} // namespace engine
