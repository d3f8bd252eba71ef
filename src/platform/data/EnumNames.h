#pragma once
#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// The names of an enumeration's values, as designer data writes them.
class EnumNames {
public:
    // 'list' is the enumerators as written in ENGINE_ENUM_NAMES: "AR, SMG, SG".
    EnumNames(const int64_t* values, size_t count, std::string_view list);

    // False when no value has that name.
    bool ValueOf(std::string_view name, int64_t& value) const;
    // Empty for a value without a name.
    std::string_view NameOf(int64_t value) const;
    const std::vector<std::string_view>& names() const { return names_; }

private:
    std::vector<std::string_view> names_;
    std::vector<int64_t> values_;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNamesOf(e) } -> std::same_as<const EnumNames&>;
};

} // namespace engine

// Declares the names of an enumeration for designer data, at namespace scope next to the
// enum (a member enum too: write the qualified name). List every enumerator:
//     ENGINE_ENUM_NAMES(WeaponType, AR, SMG, SG, SR, Pistol)
#define ENGINE_ENUM_NAMES(Enum, ...)                                                                  \
    inline const ::engine::EnumNames& EnumNamesOf(Enum)                                               \
    {                                                                                                 \
        using enum Enum;                                                                              \
        static constexpr Enum kEnumerators[] = {__VA_ARGS__};                                         \
        static const auto table = [] {                                                                \
            int64_t values[sizeof(kEnumerators) / sizeof(kEnumerators[0])];                           \
            for (size_t i = 0; i < sizeof(kEnumerators) / sizeof(kEnumerators[0]); ++i)              \
                values[i] = static_cast<int64_t>(kEnumerators[i]);                                    \
            return ::engine::EnumNames(values, sizeof(kEnumerators) / sizeof(kEnumerators[0]),        \
                                       #__VA_ARGS__);                                                 \
        }();                                                                                          \
        return table;                                                                                 \
    }
