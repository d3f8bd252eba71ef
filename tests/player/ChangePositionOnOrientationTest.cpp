/*
 * Checks that an element's place is right from its first frame, without waiting for a turn, and
 * that a raised orientation event then moves it to the other place, once for a portrait and once
 * for a landscape screen.
 */
#include "player/ChangePositionOnOrientation.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::ScreenOrientation;
using engine::Vector3;

struct StartCase {
    const char* name;
    ScreenOrientation screen;
    Vector3 expected;
};

const Vector3 kUpright{0.0f, -2.0f, 0.5f};
const Vector3 kLandscape{0.3f, -1.0f, 0.5f};

class StartPlaceTest : public testing::TestWithParam<StartCase> {};

// An element made after the layout last turned starts where the screen's orientation puts it,
// and follows later turns.
TEST_P(StartPlaceTest, StartsAtThePlaceOfTheCurrentOrientationAndFollowsTurns)
{
    engine::World world;
    engine::Screen::Ensure(world).SetOrientation(GetParam().screen);
    auto* element = world.CreateGameObject("Element")->AddComponent<slowfire::ChangePositionOnOrientation>();
    element->defaultPosition = kUpright;
    element->landscapePosition = kLandscape;
    // No turn has been raised by this test yet, so the place after this step has to come from the
    // screen set above.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(element->transform().localPosition(), GetParam().expected);

    // True means landscape here: the portrait case raises true and expects kLandscape, the
    // landscape case raises false and expects kUpright.
    slowfire::UIManager::OnOrientationChange.Raise(GetParam().expected == kUpright);
    EXPECT_EQ(element->transform().localPosition(), GetParam().expected == kUpright ? kLandscape : kUpright);
}

INSTANTIATE_TEST_SUITE_P(Screens, StartPlaceTest,
                         testing::Values(StartCase{"Portrait", ScreenOrientation::Portrait, kUpright},
                                         StartCase{"Landscape", ScreenOrientation::LandscapeLeft, kLandscape}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
