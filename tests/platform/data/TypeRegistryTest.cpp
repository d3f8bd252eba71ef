#include "TestComponents.h"

#include "platform/data/TypeRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::ElementsAre;

// Tools and tests go through every registered type: each once, in registration order, a
// class registered twice included once.
TEST(TypeRegistryTest, ListsEachRegisteredTypeOnceInRegistrationOrder)
{
    engine::TypeRegistry types;
    datatest::RegisterTestTypes(types);
    types.AddComponent<datatest::Gun>();
    types.AddAsset<datatest::Badge>();

    std::vector<std::string> components;
    types.ForEachComponent([&](const engine::ComponentType& type) { components.push_back(type.name); });
    std::vector<std::string> assets;
    types.ForEachAsset([&](const engine::AssetType& type) { assets.push_back(type.name); });

    EXPECT_THAT(components, ElementsAre("Gun", "Counter", "Shouter", "LoudCounter"));
    EXPECT_THAT(assets, ElementsAre("Badge", "Medal"));
}

} // namespace
