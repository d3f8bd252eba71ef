/*
 * Offers random perks on the screen's buttons and unlocks the one clicked. When a level unloads,
 * UpdatePerkSelection draws a perk for each button from takeList, which shrinks with every draw
 * and is refilled once empty. Offerable filters both the draws and the refill, using offered_ to
 * keep one perk off two buttons. A click goes through TakePerk to the player's perk record, then
 * raises OnPerkUnlocked.
 */
#include "progression/UIPerkScreen.h"

#include "audio/AudioManager.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/PerkDescription.h"
#include "records/PlayerPerks.h"
#include "signals/GameManagerSignals.h"

#include <algorithm>

namespace slowfire {

namespace {

template <class List, class T>
bool Contains(const List& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The button's two text children: title first, description second.
void WriteTexts(engine::Button& button, const PerkDescription& perk)
{
    std::vector<engine::Text*> texts;
    button.gameObject().GetComponentsInChildren(texts, true);
    // A button with fewer than two texts keeps its current labels.
    if (texts.size() < 2)
        return;
    texts[0]->SetText(perk.title);
    texts[1]->SetText(perk.description);
}

} // namespace

void UIPerkScreen::Start()
{
    // Until destroyed: a reloaded game scene builds a new screen, and this one's go with it.
    subs_.Add(GameManagerSignals::onGameOver, this, &UIPerkScreen::ResetPerkSelection);
    subs_.Add(GameManagerSignals::onLevelUnLoaded, this, &UIPerkScreen::UpdatePerkSelection);
    offered_.reserve(perkButtons.size());
    ResetPerkSelection();
    UpdateTakeList();
}

void UIPerkScreen::ResetPerkSelection()
{
    // This copy is unfiltered; RandomNoRepeat removes owned and null entries before it draws.
    takeList = perkDescriptions;
}

// The perks owned are left out, whether the record says so or the run does.
bool UIPerkScreen::Offerable(const PerkDescription& perk) const
{
    // The type check here is what makes the later casts of perkID to PerkType valid.
    if (!PlayerPerks::IsPerkType(perk.perkID) || Contains(offered_, &perk))
        return false;
    if (save && Contains(save->savedPerks, perk.perkID))
        return false;
    return !playerPerks || !playerPerks->IsPerkUnlocked(static_cast<PlayerPerks::PerkType>(perk.perkID));
}

void UIPerkScreen::UpdateTakeList()
{
    takeList.clear();
    for (PerkDescription* perk : perkDescriptions)
        if (perk && Offerable(*perk))
            takeList.push_back(perk);
}

// Any entry of the take list may come, the last one too; null when nothing is left to offer.
PerkDescription* UIPerkScreen::RandomNoRepeat()
{
    // Perks may have been unlocked since the list was filled, so it is filtered again at each
    // draw.
    std::erase_if(takeList, [this](const PerkDescription* perk) { return !perk || !Offerable(*perk); });
    // Passed-over perks return only once the list runs out. With five perks, three buttons and
    // none taken, the second screen draws the two left, then refills without those two for its
    // third button.
    if (takeList.empty())
        UpdateTakeList();
    if (takeList.empty())
        return nullptr;
    const int index = world().random.Range(0, static_cast<int>(takeList.size()));
    PerkDescription* perk = takeList[static_cast<size_t>(index)];
    takeList.erase(takeList.begin() + index);
    return perk;
}

void UIPerkScreen::UpdatePerkSelection()
{
    // Cleared before drawing, or the previous screen's perks would still count as on offer.
    offered_.clear();
    for (const engine::Handle<engine::Button>& button : perkButtons) {
        if (!button)
            continue;
        PerkDescription* perk = RandomNoRepeat();
        // A button with no perk left for it is hidden, and shown again when a later draw succeeds.
        button->gameObject().SetActive(perk != nullptr);
        if (perk)
            Offer(*button, *perk);
    }
    offeredCount_ = static_cast<int>(offered_.size());
}

void UIPerkScreen::Offer(engine::Button& button, PerkDescription& perk)
{
    offered_.push_back(&perk);
    WriteTexts(button, perk);
    // Buttons are reused, so an earlier offer's listener would otherwise unlock its perk on the
    // same click.
    button.onClick.RemoveAllListeners();
    const int perkID = perk.perkID;
    button.onClick.AddListener(this, [this, perkID] { TakePerk(perkID); });
}

void UIPerkScreen::TakePerk(int perkID)
{
    if (playerPerks)
        playerPerks->UnlockPerk(static_cast<PlayerPerks::PerkType>(perkID));
    if (AudioManager* audio = AudioManager::Instance(); audio && !sound.empty())
        audio->PlayOneShot(sound, nullptr, false, false);
    OnPerkUnlocked.Raise();
}

} // namespace slowfire
