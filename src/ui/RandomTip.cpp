/*
 * Runs a tip cycle between two game signals: the unload signal starts it and the load signal stops
 * it. ShowTips waits, then has ShowNextTip draw from takeList, a shrinking copy of tips whose
 * remainder is kept from one run to the next.
 */
#include "ui/RandomTip.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "signals/GameManagerSignals.h"

namespace slowfire {

void RandomTip::OnEnable()
{
    // The subscriptions outlast a disable, so enabling again must not add them twice.
    if (initialisation)
        return;
    initialisation = true;
    lifetime_.Add(GameManagerSignals::onLevelUnLoaded, this, &RandomTip::StartDisplay);
    lifetime_.Add(GameManagerSignals::onLevelLoaded, this, &RandomTip::StopDisplay);
}

// A second start replaces the running cycle rather than adding one.
void RandomTip::StartDisplay()
{
    // With no tips the refill in ShowNextTip would leave takeList empty and the draw would have
    // nothing to index.
    if (tips.empty()) {
        engine::Debug::LogWarning("RandomTip '" + gameObject().name() + "': no tips to show");
        return;
    }
    StopAllCoroutines();
    StartCoroutine(ShowTips());
}

engine::Coroutine RandomTip::ShowTips()
{
    for (;;) {
        co_await engine::WaitForSecondsRealtime{duration};
        ShowNextTip();
    }
}

void RandomTip::ShowNextTip()
{
    // A refill brings back the tip shown last, so it can come up twice running here.
    if (takeList.empty())
        takeList = tips;
    const int index = world().random.Range(0, static_cast<int>(takeList.size()));
    if (engine::Text* text = textContainer.Get())
        text->SetText(takeList[static_cast<size_t>(index)]);
    takeList.erase(takeList.begin() + index);
}

} // namespace slowfire
