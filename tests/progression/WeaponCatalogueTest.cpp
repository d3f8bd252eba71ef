#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "records/WeaponInventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The catalogue registers guns by id from its second entry on; a repeated id is a content error.
TEST(WeaponCatalogueTest, ARepeatedIdIsReportedAndTheFirstGunKept)
{
    std::vector<std::string> errors;
    engine::Debug::SetSink([&errors](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
    engine::Template pistol{"Pistol", {}}, rifle{"Rifle", {}}, smg{"Smg", {}};
    slowfire::WeaponInventory catalogue;
    catalogue.weaponCollection = {{1, &pistol}, {1, &pistol}, {2, &rifle}, {2, &smg}, {0, &smg}};
    catalogue.Initialize();
    engine::Debug::SetSink({});
    EXPECT_EQ(catalogue.weaponIDList, (std::vector<int>{1, 2}));
    EXPECT_EQ(catalogue.Find(2), &rifle);
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
