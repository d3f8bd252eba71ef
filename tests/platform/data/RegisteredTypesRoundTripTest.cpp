#include "GameTypes.h"
#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/JsonText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Every component and asset the game registers, written, changed in every plain field, read
// into a fresh instance and written again: the same JSON must come back. A field read into
// one variable but written from another, clamped or lost on read, or two names bound to one
// variable, shows up as a difference named by type and field.
namespace {

using engine::AssetType;
using engine::ComponentType;
using engine::JsonValue;

const engine::TypeRegistry& GameTypes()
{
    static const engine::TypeRegistry types = [] {
        engine::TypeRegistry registered;
        slowfire::RegisterGameTypes(registered);
        return registered;
    }();
    return types;
}

// A fresh instance refers to no object, asset or template, so nothing needs resolving; the
// resolvers are there so that references read as they do in a real load.
class NoReferences final : public engine::ObjectResolver, public engine::AssetResolver {
public:
    engine::GameObject* ResolveObject(std::string_view) const override { return nullptr; }
    engine::Asset* FindAsset(std::string_view) const override { return nullptr; }
    const engine::Template* FindTemplate(std::string_view) const override { return nullptr; }
};

// One fresh instance of a registered type, written and read through that type's own writer
// and reader, as the content library does.
template <class Type>
class Fresh {
public:
    explicit Fresh(const Type& type) : type_(type), instance_(type.create()) {}

    JsonValue Write() const { return type_.write(*instance_); }

    // The fault of the read, empty when it read.
    std::string Read(const JsonValue& json)
    {
        const NoReferences none;
        engine::LoadContext context(type_.name + ".json", GameTypes());
        context.assets = &none;
        // Scene objects are for components to point at; a shared asset cannot.
        if constexpr (std::is_same_v<Type, ComponentType>)
            context.objects = &none;
        const bool read = type_.read(*instance_, json, context, engine::FieldPath{nullptr, type_.name});
        // An asset hears it was read, as every asset of a content folder does.
        if constexpr (std::is_same_v<Type, AssetType>) {
            if (read)
                instance_->OnAfterDeserialize();
        }
        return context.error();
    }

private:
    const Type& type_;
    decltype(std::declval<const Type&>().create()) instance_;
};

std::string Text(const JsonValue& value) { return engine::WriteJson(value, -1); }

// A copy of 'value' in which each leaf (neither object nor array) is what 'change' makes of
// it; 'path' names the leaf as a load error would ("Weapon.spread[0].max").
template <class Change>
JsonValue MapLeaves(const JsonValue& value, const std::string& path, Change&& change)
{
    if (value.IsObject()) {
        JsonValue copy = JsonValue::Object();
        for (const auto& [key, member] : value.members())
            copy.AddMember(key, MapLeaves(member, path + "." + key, change));
        return copy;
    }
    if (value.IsArray()) {
        JsonValue copy = JsonValue::Array();
        for (size_t i = 0; i < value.size(); ++i)
            copy.Append(MapLeaves(value[i], path + "[" + std::to_string(i) + "]", change));
        return copy;
    }
    return change(value, path);
}

// Another value of the same kind; 'step' differs from leaf to leaf, so two names bound to one
// variable read back apart. Floats stay exact floats, so a float field holds them as given.
JsonValue Other(const JsonValue& value, int step)
{
    switch (value.type()) {
    case JsonValue::Type::Bool: return JsonValue(!value.AsBool());
    case JsonValue::Type::Integer: // down from the top of an unsigned range, as an all-layers mask, but
                                   // not to 0, where the bounds of counts begin
        return JsonValue(value.AsInteger() > step ? value.AsInteger() - step : value.AsInteger() + step);
    case JsonValue::Type::Float: return JsonValue(static_cast<float>(value.AsNumber()) + static_cast<float>(step));
    case JsonValue::Type::String: return JsonValue(value.AsString() + "~" + std::to_string(step));
    default: return value;
    }
}

// A copy of 'written' with the leaves at 'places' changed, each by a step of its own.
JsonValue Changed(const JsonValue& written, const std::string& root, const std::vector<std::string>& places)
{
    return MapLeaves(written, root, [&](const JsonValue& leaf, const std::string& path) {
        const auto place = std::find(places.begin(), places.end(), path);
        return place == places.end() ? leaf : Other(leaf, static_cast<int>(place - places.begin()) + 1);
    });
}

// The places of the leaves of 'value' that 'keep' picks.
template <class Keep>
std::vector<std::string> Places(const JsonValue& value, const std::string& root, Keep&& keep)
{
    std::vector<std::string> places;
    MapLeaves(value, root, [&](const JsonValue& leaf, const std::string& path) {
        if (keep(leaf, path))
            places.push_back(path);
        return leaf;
    });
    return places;
}

// The plain leaves of 'written'. A null (a reference to nothing) is none; nor is a string the
// reader refuses in place of the written one: a name it checks (an enum value).
template <class Type>
std::vector<std::string> PlainLeaves(const Type& type, const JsonValue& written)
{
    const auto accepted = [&](const std::string& path) {
        return Fresh<Type>(type).Read(Changed(written, type.name, {path})).empty();
    };
    return Places(written, type.name, [&](const JsonValue& leaf, const std::string& path) {
        return !leaf.IsNull() && (!leaf.IsString() || accepted(path));
    });
}

bool SameNumber(const JsonValue& a, const JsonValue& b)
{
    // Rotations are written as Euler degrees from a quaternion: equal to well within this.
    return a.IsNumber() && b.IsNumber() && std::fabs(a.AsNumber() - b.AsNumber()) <= 1e-3;
}

// "path: read X, written back Y" for each value of 'read' that did not come back.
void Differences(const JsonValue& read, const JsonValue& back, const std::string& path, std::vector<std::string>& out)
{
    if (read.IsObject() && back.IsObject()) {
        for (const auto& [key, member] : read.members()) {
            if (const JsonValue* again = back.Find(key))
                Differences(member, *again, path + "." + key, out);
            else
                out.push_back(path + "." + key + ": read, never written back");
        }
        for (const auto& [key, member] : back.members())
            if (!read.Find(key))
                out.push_back(path + "." + key + ": written back, never read");
        return;
    }
    if (read.IsArray() && back.IsArray() && read.size() == back.size()) {
        for (size_t i = 0; i < read.size(); ++i)
            Differences(read[i], back[i], path + "[" + std::to_string(i) + "]", out);
        return;
    }
    if (!(read == back) && !SameNumber(read, back))
        out.push_back(path + ": read " + Text(read) + ", written back " + Text(back));
}

// Reads 'changed' into a fresh instance and expects it written back as it was read.
template <class Type>
void ExpectToComeBack(const Type& type, const JsonValue& changed)
{
    Fresh<Type> fresh(type);
    ASSERT_EQ(fresh.Read(changed), "") << Text(changed);
    std::vector<std::string> differences;
    Differences(changed, fresh.Write(), type.name, differences);
    EXPECT_THAT(differences, testing::IsEmpty()) << Text(changed);
}

template <class Type>
void ExpectEveryPlainFieldToComeBack(const Type& type)
{
    const JsonValue written = Fresh<Type>(type).Write();
    // A type whose rules across its fields refuse its own defaults (a level catalogue needs
    // levels) is read only in whole, as its content has it; its content tests cover it.
    if (const std::string refused = Fresh<Type>(type).Read(written); !refused.empty())
        GTEST_SKIP() << "its own rules refuse its defaults: " << refused;
    const std::vector<std::string> leaves = PlainLeaves(type, written);
    ExpectToComeBack(type, Changed(written, type.name, leaves));
    // Two booleans bound to one variable flip together and agree again; one flipped alone
    // tells them apart.
    const auto isBool = [](const JsonValue& leaf, const std::string&) { return leaf.IsBool(); };
    for (const std::string& place : Places(written, type.name, isBool))
        ExpectToComeBack(type, Changed(written, type.name, {place}));
}

std::vector<const ComponentType*> CreatableComponents()
{
    std::vector<const ComponentType*> types;
    // An abstract base has no instance; its fields come round with its derived classes.
    GameTypes().ForEachComponent([&](const ComponentType& type) {
        if (type.create)
            types.push_back(&type);
    });
    return types;
}

std::vector<const AssetType*> Assets()
{
    std::vector<const AssetType*> types;
    GameTypes().ForEachAsset([&](const AssetType& type) { types.push_back(&type); });
    return types;
}

template <class Type>
std::string NameOf(const testing::TestParamInfo<const Type*>& info)
{
    return info.param->name;
}

class ComponentRoundTripTest : public testing::TestWithParam<const ComponentType*> {};
class AssetRoundTripTest : public testing::TestWithParam<const AssetType*> {};

TEST_P(ComponentRoundTripTest, EveryPlainFieldComesBackAsRead) { ExpectEveryPlainFieldToComeBack(*GetParam()); }
TEST_P(AssetRoundTripTest, EveryPlainFieldComesBackAsRead) { ExpectEveryPlainFieldToComeBack(*GetParam()); }

INSTANTIATE_TEST_SUITE_P(RegisteredTypes, ComponentRoundTripTest, testing::ValuesIn(CreatableComponents()),
                         NameOf<ComponentType>);
INSTANTIATE_TEST_SUITE_P(RegisteredTypes, AssetRoundTripTest, testing::ValuesIn(Assets()), NameOf<AssetType>);

} // namespace
