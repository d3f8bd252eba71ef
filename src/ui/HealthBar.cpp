/*
 * Keeps a bar in step with a health event and, when enabled over an anchor, moves it across the
 * screen with that anchor. The two are independent: InitializeHealthBar starts the health side,
 * EnableHealthBar the repeating move, and each has its own way to stop.
 */
#include "ui/HealthBar.h"

#include "platform/core/GameObject.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/NumberFormat.h"

namespace slowfire {

namespace {

constexpr float kFirstMoveDelay = 0.1f; // seconds

} // namespace

void HealthBar::Awake()
{
    ShowGraphics(false);
}

void HealthBar::InitializeHealthBar(engine::Component* entityHealth, FollowedValue::Changed* updateHealth,
                                    float maxHealth)
{
    // Follow stops the old subscription too, but it is skipped when either pointer is null;
    // without this line such a call would leave the bar on its previous owner.
    followed_.Stop();
    maxValue = maxHealth;
    currentValue = maxHealth;
    if (engine::Text* text = counter.Get())
        text->SetText(FormatNumber(maxHealth));
    if (entityHealth && updateHealth)
        followed_.Follow(*entityHealth, *updateHealth, this, &HealthBar::FollowHealth);
}

void HealthBar::EnableHealthBar(engine::GameObject* anchor)
{
    anchor_ = anchor;
    ShowGraphics(true);
    // Drops the repeat of an earlier enable, so a change of anchor starts afresh.
    CancelInvoke(&HealthBar::FollowAnchor);
    InvokeRepeating(&HealthBar::FollowAnchor, kFirstMoveDelay, updatePositionRate);
}

void HealthBar::DisableHealthBar()
{
    ShowGraphics(false);
    CancelInvoke(&HealthBar::FollowAnchor);
    anchor_.Reset();
}

void HealthBar::ShowGraphics(bool shown)
{
    if (engine::GameObject* shownPart = graphics.Get())
        shownPart->SetActive(shown);
}

void HealthBar::FollowAnchor()
{
    const engine::GameObject* followed = anchor_.Get();
    const engine::Camera* camera = engine::Camera::main();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!followed || !camera || !rect)
        return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(followed->transform().position() + positionOffset);
    // Behind the camera the projection mirrors the point onto the screen: show nothing there.
    const bool inFront = screen.z > 0.0f;
    // Runs on each move, whichever way it goes: the repeat that hides the bar also shows it again
    // once z is above 0. A z of exactly 0 counts as behind.
    ShowGraphics(inFront);
    if (inFront)
        rect->SetScreenPosition(engine::Vector2(screen.x, screen.y));
}

void HealthBar::FollowHealth(float current, float maximum, float added)
{
    currentValue = current;
    maxValue = maximum;
    UpdateBar(current, maximum, added);
}

} // namespace slowfire
