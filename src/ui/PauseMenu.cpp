/*
 * Gives one cancel button two actions by comparing the manager's current screen with those on the
 * HUD object and on pauseScreen; on another screen the press does nothing.
 */
#include "ui/PauseMenu.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"

namespace slowfire {

namespace {

UIScreen* ScreenOn(const engine::Handle<engine::GameObject>& object)
{
    return object ? object->GetComponent<UIScreen>() : nullptr;
}

} // namespace

void PauseMenu::Update()
{
    if (!engine::Input::Ensure(world()).GetButtonDown(cancelButtonName))
        return;
    const UIManager* ui = UIManager::Instance();
    const UIScreen* current = ui ? ui->CurrentScreen() : nullptr;
    if (current && current == ScreenOn(ui->GUIScreen))
        Pause();
    else if (current && current == ScreenOn(pauseScreen))
        Resume();
}

void PauseMenu::Pause()
{
    UIManager* ui = UIManager::Instance();
    UIScreen* screen = ScreenOn(pauseScreen);
    if (!ui || !screen)
        return;
    // Raised only once the manager and the pause screen are both known, so the game is not stopped
    // with no screen to resume from.
    UIManager::OnPause.Raise(0.0f);
    ui->SwitchScreens(screen);
}

void PauseMenu::Resume()
{
    UIManager* ui = UIManager::Instance();
    if (!ui)
        return;
    // The callbacks run even if the HUD object has no screen; SwitchScreens then ignores the null
    // and the current screen stays.
    onResume.Invoke();
    ui->SwitchScreens(ScreenOn(ui->GUIScreen));
}

} // namespace slowfire
