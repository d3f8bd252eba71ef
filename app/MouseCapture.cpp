/*
 * Compares the HUD's visibility with that of the last frame and tells the input source only when
 * it changes. The input source in turn calls CapturesClick to ask whether a click may take the
 * mouse. Both paths rest on the Playing test.
 */
#include "MouseCapture.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/SdlInputSource.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TouchPad.h"
#include "ui/UIManager.h"

namespace slowfire {

MouseCapture::MouseCapture(engine::World& world, engine::SdlInputSource& input) : world_(world), input_(input)
{
    // The binding refers to this object, so it must stay in place while the input source can still
    // ask.
    input_.capturesClick = engine::Delegate<bool(engine::Vector2)>::Bind(this, &MouseCapture::CapturesClick);
}

void MouseCapture::Update()
{
    const bool playing = Playing();
    // Acting only on a change leaves a mouse freed by Esc free; setting it each frame would grab
    // it back at once.
    if (playing != wasPlaying_)
        input_.SetMouseCaptured(playing);
    wasPlaying_ = playing;
}

bool MouseCapture::Playing() const
{
    const UIManager* manager = UIManager::Instance();
    const engine::GameObject* hud = manager ? manager->GUIScreen.Get() : nullptr;
    return hud && hud->activeInHierarchy();
}

bool MouseCapture::CapturesClick(engine::Vector2 point)
{
    if (!Playing())
        return false;
    const engine::EventSystem* events = world_.GetSystem<engine::EventSystem>();
    const engine::GameObject* widget = events ? events->Raycast(point) : nullptr;
    return !widget || widget->GetComponent<engine::TouchPad>();
}

} // namespace slowfire
