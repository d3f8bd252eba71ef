/*
 * Gives the UI tests a world with a screen, one canvas and scripted touch. Widgets are made
 * through AddWidget, and the touch helpers queue an input change and then step the world, so its
 * effect can be checked as soon as they return.
 */
#pragma once
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine::testing_ui {

constexpr float kFrame = 1.0f / 60.0f;

// A world with a screen, a canvas of reference resolution 1920 x 1080 matching the width,
// and helpers to add widgets and touch them.
class UiFixture : public ::testing::Test {
protected:
    // Must stay the first member: the ones below are built from it, and reverse destruction order
    // keeps it alive until they are gone.
    World world;
    Screen& screen = Screen::Ensure(world);
    ScriptedInput script{world};
    Input& input = script.input();
    EventSystem& events = EventSystem::Ensure(world);
    Canvas* canvas = nullptr;

    // The canvas is made in the constructor and not in SetUp, so that derived fixtures can call
    // AddWidget in their member initialisers.
    UiFixture()
    {
        screen.SetResolution(1920, 1080);
        canvas = AddCanvas("Canvas");
    }

    Canvas* AddCanvas(std::string_view name, int sortingOrder = 0)
    {
        GameObject* object = world.CreateGameObject(name);
        object->AddComponent<RectTransform>();
        Canvas* added = object->AddComponent<Canvas>();
        added->referenceResolution = {1920, 1080};
        added->sortingOrder = sortingOrder;
        return added;
    }

    // A widget with an image, pinned at 'anchor' (pivot alike) 'position' away, of 'size'.
    template <class... Extra>
    RectTransform* AddWidget(std::string_view name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size)
    {
        GameObject* object = world.CreateGameObject(name);
        auto* rect = object->AddComponent<RectTransform>();
        // With both anchors on one point nothing stretches, so sizeDelta is the widget's size. A
        // 1000 wide widget at {0.5, 0.5} covers x 460 to 1460 on the default screen.
        rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        // The parent must exist, as it is dereferenced here.
        rect->SetParent(parent->GetComponent<RectTransform>());
        object->AddComponent<Image>();
        return rect;
    }
    RectTransform* AddWidget(std::string_view name, Vector2 anchor, Vector2 position, Vector2 size)
    {
        return AddWidget(name, &canvas->gameObject(), anchor, position, size);
    }

    // A finger that goes down, moves and lifts, one frame per call.
    void Tap(Vector2 at, int finger = 1)
    {
        script.TouchDown(finger, at);
        // Press and release fall in separate frames, so widgets see one after the other.
        world.Step(kFrame);
        script.TouchUp(finger);
        world.Step(kFrame);
    }
    void Press(Vector2 at, int finger = 1)
    {
        script.TouchDown(finger, at);
        world.Step(kFrame);
    }
    void MoveTo(Vector2 at, int finger = 1)
    {
        script.TouchMove(finger, at);
        world.Step(kFrame);
    }
    void Lift(int finger = 1)
    {
        script.TouchUp(finger);
        world.Step(kFrame);
    }

    std::string HitName(Vector2 at) const
    {
        GameObject* hit = events.Raycast(at);
        return hit ? hit->name() : std::string("none");
    }
};

} // namespace engine::testing_ui
