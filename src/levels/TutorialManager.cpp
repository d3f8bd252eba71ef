#include "levels/TutorialManager.h"

#include "core/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace slowfire {

void TutorialManager::Start()
{
    for (int part = 0; part < static_cast<int>(tutorialParts.size()); ++part)
        Show(part, false);
    Show(progress, true);
    open_ = !tutorialParts.empty();
}

void TutorialManager::Update()
{
    const engine::Input* input = world().GetSystem<engine::Input>();
    if (open_ && input && input->GetButtonDown(fireInput))
        ClosePanel();
}

void TutorialManager::Show(int part, bool shown) const
{
    if (part >= 0 && part < static_cast<int>(tutorialParts.size()))
        if (engine::GameObject* panel = tutorialParts[static_cast<size_t>(part)].Get())
            panel->SetActive(shown);
}

void TutorialManager::Progress()
{
    if (progress + 1 >= static_cast<int>(tutorialParts.size()))
        return;
    Show(progress, false);
    ++progress;
    Show(progress, true);
    open_ = true;
}

void TutorialManager::ClosePanel()
{
    if (!open_)
        return;
    open_ = false;
    Show(progress, false);
    if (progress + 1 == static_cast<int>(tutorialParts.size()))
        if (GameController* game = GameController::Current())
            game->DestroyTutorial();
}

} // namespace slowfire
