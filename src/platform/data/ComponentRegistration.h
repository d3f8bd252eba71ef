/*
 * Turns a pointer to a component method into an OperationInfo that can later be invoked on a plain
 * Component reference. Operation stores the bytes of the method pointer in the ComponentType, next
 * to a lambda that rebuilds the pointer and casts the target back to its class.
 * registration::Argument maps the parameter type to an ArgumentKind and unpacks the CallArgument
 * when the call is made.
 */
#pragma once
#include "platform/core/CallbackList.h"
#include "platform/data/ComponentType.h"

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

// Declares the operations of a registered component:
//     types.AddComponent<Weapon>().Operation("Reload", &Weapon::Reload);
// An operation takes nothing, or one bool, int, float, std::string or GameObject*.
template <class T>
class ComponentRegistration {
public:
    // Null for a refused registration: its declarations are dropped.
    explicit ComponentRegistration(ComponentType* type) : type_(type) {}

    template <class C>
    ComponentRegistration& Operation(std::string_view name, void (C::*method)());
    template <class C, class A>
    ComponentRegistration& Operation(std::string_view name, void (C::*method)(A));
    // Operations of B (registered itself) are found through T too.
    template <class B>
    ComponentRegistration& Base();

private:
    template <class Method>
    OperationInfo& AddOperation(std::string_view name, Method method);

    // Operation and Base test this for null before use; AddOperation does not, so call it only
    // after that test.
    ComponentType* type_;
};

namespace registration {

// Has no general definition, so an operation whose parameter type is not specialized below fails
// to compile.
template <class A>
struct Argument;
template <>
struct Argument<bool> {
    static constexpr ArgumentKind kind = ArgumentKind::Bool;
    // std::get throws when the argument holds another type, so the kind has to be matched before
    // the call.
    static bool From(const CallArgument& a) { return std::get<bool>(a); }
};
template <>
struct Argument<int> {
    static constexpr ArgumentKind kind = ArgumentKind::Int;
    static int From(const CallArgument& a) { return std::get<int>(a); }
};
template <>
struct Argument<float> {
    static constexpr ArgumentKind kind = ArgumentKind::Float;
    static float From(const CallArgument& a) { return std::get<float>(a); }
};
template <>
struct Argument<std::string> {
    static constexpr ArgumentKind kind = ArgumentKind::String;
    static const std::string& From(const CallArgument& a) { return std::get<std::string>(a); }
};
// A is deduced as the exact parameter type, so a method taking const std::string& needs its own
// match; kind and From are inherited.
template <>
struct Argument<const std::string&> : Argument<std::string> {};
template <>
struct Argument<GameObject*> {
    static constexpr ArgumentKind kind = ArgumentKind::Object;
    // The argument carries a handle; the raw pointer is taken from it at the moment of the call.
    static GameObject* From(const CallArgument& a) { return std::get<Handle<GameObject>>(a).Get(); }
};

// Whether 'argument' holds what an operation of 'kind' takes.
bool Fits(ArgumentKind kind, const CallArgument& argument);

} // namespace registration

template <class T>
template <class Method>
OperationInfo& ComponentRegistration<T>::AddOperation(std::string_view name, Method method)
{
    // The size of a method pointer can differ between classes, so each one is checked against the
    // buffer it is copied into.
    static_assert(sizeof(Method) <= sizeof(OperationInfo::method));
    OperationInfo& operation = type_->operations.emplace_back();
    operation.name = name;
    std::memcpy(operation.method, &method, sizeof(Method));
    return operation;
}

template <class T>
template <class C>
ComponentRegistration<T>& ComponentRegistration<T>::Operation(std::string_view name, void (C::*method)())
{
    static_assert(std::is_base_of_v<C, T>, "the operation is a method of the component");
    if (!type_)
        return *this;
    OperationInfo& operation = AddOperation(name, method);
    // The lambda captures nothing and gets the method back from info. The cast goes through T
    // because C has to be a base of T but need not derive from Component.
    operation.invoke = [](Component& target, const OperationInfo& info, const CallArgument&) {
        void (C::*m)();
        std::memcpy(&m, info.method, sizeof(m));
        (static_cast<C&>(static_cast<T&>(target)).*m)();
    };
    return *this;
}

template <class T>
template <class C, class A>
ComponentRegistration<T>& ComponentRegistration<T>::Operation(std::string_view name, void (C::*method)(A))
{
    static_assert(std::is_base_of_v<C, T>, "the operation is a method of the component");
    if (!type_)
        return *this;
    OperationInfo& operation = AddOperation(name, method);
    operation.argument = registration::Argument<A>::kind;
    operation.invoke = [](Component& target, const OperationInfo& info, const CallArgument& argument) {
        void (C::*m)(A);
        std::memcpy(&m, info.method, sizeof(m));
        (static_cast<C&>(static_cast<T&>(target)).*m)(registration::Argument<A>::From(argument));
    };
    return *this;
}

template <class T>
template <class B>
ComponentRegistration<T>& ComponentRegistration<T>::Base()
{
    // B equal to T is refused because base == type already means "no base".
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
    if (type_)
        type_->base = typeid(B);
    return *this;
}

} // namespace engine
