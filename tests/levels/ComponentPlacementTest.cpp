/*
 * Compares the component types the game registers with those its content places, in both
 * directions. The content side comes from reading each JSON file under the content folder and
 * collecting the keys of its "components" objects, without loading a scene. The type side comes
 * from the registry, whose base names let a placed type vouch for the types it derives from.
 * Engine types are registered separately to get their names, so they can be left out of the first
 * check.
 */
#include "GameTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/behavior/BehaviorTypes.h"
#include "platform/data/ComponentType.h"
#include "platform/data/TypeRegistry.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"
#include "platform/ui/UiTypes.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

// A component the game registers but no scene or template places never reaches a player.
// Every game type must be placed by some content file, be the base of one that is, or be on
// the short list below with the reason it is left out.
namespace {

// Only the keys take part in the check; the texts tell the reader why each type is missing. An
// entry must go once its type is placed, or the first test fails.
const std::map<std::string, std::string>& LeftUnplaced()
{
    static const std::map<std::string, std::string> reasons = {
        {"Swipe", "its direction flags and OnSwipeDown are outputs that nothing in the game reads"},
        {"RotateImageOnTouch", "a designer operation for a button that turns an image; the orientation is "
                               "chosen in the settings' list, and no screen has such a button"},
        {"ChangePositionOnOrientation", "the HUD's anchors place every widget in both orientations, and the "
                                        "held guns follow the view model camera's field of view"},
        {"DisplayWeaponStats", "the stats panel opens from the in-world weapon shop, not built yet"},
        {"WeaponStatsUITracker", "publishes a gun's statistics to the shop's stats panel, not built yet"},
        {"LootDisplayColor", "recoloured by the weapon shop's level changes, not built yet"},
    };
    return reasons;
}

// Walks the whole JSON tree, so components are found at any depth, in scenes and templates alike.
// From {"components": {"Door": {...}}} it takes the key "Door". The set absorbs types that are
// placed many times.
void CollectComponents(const engine::JsonValue& value, std::set<std::string>& placed)
{
    if (value.IsArray()) {
        for (const engine::JsonValue& item : value.items())
            CollectComponents(item, placed);
        return;
    }
    if (!value.IsObject())
        return;
    for (const auto& [key, member] : value.members()) {
        if (key == "components" && member.IsObject())
            for (const auto& [type, fields] : member.members())
                placed.insert(type);
        // Descends into the components object as well, since a component's fields can hold further
        // objects with components of their own.
        CollectComponents(member, placed);
    }
}

std::set<std::string> PlacedInContent()
{
    std::set<std::string> placed;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::GameContentFolder())) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        engine::JsonValue json;
        std::string error;
        // A file that does not parse fails the test with its path, and the scan goes on to report
        // other bad files in the same run.
        EXPECT_TRUE(engine::ParseJson(text.str(), json, error)) << entry.path() << ": " << error;
        CollectComponents(json, placed);
    }
    return placed;
}

std::set<std::string> EngineComponentNames()
{
    // A registry of its own, filled by the engine's modules alone, is what separates the engine's
    // names from the game's.
    engine::TypeRegistry engineTypes;
    engine::RegisterAnimationTypes(engineTypes);
    engine::RegisterAudioTypes(engineTypes);
    engine::RegisterBehaviorTypes(engineTypes);
    engine::RegisterNavigationTypes(engineTypes);
    engine::RegisterPhysicsTypes(engineTypes);
    engine::RegisterRenderTypes(engineTypes);
    engine::RegisterUiTypes(engineTypes);
    std::set<std::string> names;
    engineTypes.ForEachComponent([&](const engine::ComponentType& type) { names.insert(type.name); });
    return names;
}

// Placed types and, up their chains of bases, every type they derive from.
std::set<std::string> PlacedOrBaseOfPlaced(const engine::TypeRegistry& types, const std::set<std::string>& placed)
{
    std::set<std::string> reached;
    for (const std::string& name : placed) {
        // A placed name that is not registered gives null and is passed over here; the second test
        // reports it.
        for (const engine::ComponentType* type = types.FindComponent(name); type;) {
            // If the type was reached before, so were its bases, and the climb can stop. With A
            // deriving from B and B from C, placing A and B adds all three while climbing from A,
            // then stops at once on B.
            if (!reached.insert(type->name).second)
                break;
            // The climb ends when no component is found under the base's name, or when a type
            // turns out to be its own base, which would otherwise be looked up once more for
            // nothing.
            const engine::ComponentType* base = types.FindComponent(type->base);
            type = base == type ? nullptr : base;
        }
    }
    return reached;
}

TEST(ComponentPlacementTest, EveryGameComponentIsPlacedByTheContent)
{
    engine::TypeRegistry types;
    slowfire::RegisterGameTypes(types);
    const std::set<std::string> engineNames = EngineComponentNames();
    const std::set<std::string> reached = PlacedOrBaseOfPlaced(types, PlacedInContent());

    types.ForEachComponent([&](const engine::ComponentType& type) {
        if (engineNames.count(type.name))
            return;
        // The two expectations together demand that a game type is either reached or listed, but
        // not both, so the list cannot go stale.
        const bool listed = LeftUnplaced().count(type.name) > 0;
        EXPECT_TRUE(reached.count(type.name) || listed) << type.name << " is placed by no scene or template";
        EXPECT_FALSE(reached.count(type.name) && listed) << type.name << " is placed: take it off the list";
    });
}

TEST(ComponentPlacementTest, EveryPlacedComponentIsRegistered)
{
    engine::TypeRegistry types;
    slowfire::RegisterGameTypes(types);
    // RegisterGameTypes is the only registration made here, so engine components that the content
    // places must be known through it too.
    for (const std::string& name : PlacedInContent())
        EXPECT_NE(types.FindComponent(name), nullptr) << name << " is placed but no such component exists";
}

} // namespace
