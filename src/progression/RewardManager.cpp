/*
 * On the game-over score signal, adds up the level rewards, shows the sum and credits it to the
 * currency.
 */
#include "progression/RewardManager.h"

#include "core/IntVariable.h"
#include "platform/ui/Text.h"
#include "progression/CurrencyManager.h"
#include "signals/GameManagerSignals.h"

#include <string>

namespace slowfire {

namespace {

int Reward(const IntVariable* amount, const IntVariable* counter)
{
    // The rate is the configured InitialValue and the count is the current RuntimeValue: 50 times
    // 3 levels gives 150. A pair with either side unset adds 0.
    return amount && counter ? amount->InitialValue * counter->RuntimeValue : 0;
}

} // namespace

void RewardManager::Awake()
{
    subs_.Add(GameManagerSignals::onGameOverScore, this, &RewardManager::RewardPlayer);
}

int RewardManager::RunReward() const
{
    return Reward(easyLevelAmmount, easyLevelCounter) + Reward(mediumLevelAmmount, mediumLevelCounter) +
           Reward(hardLevelAmmount, hardLevelCounter) + Reward(bossLevelAmmount, bossLevelCounter);
}

void RewardManager::RewardPlayer()
{
    const int amount = RunReward();
    if (coinText)
        coinText->SetText(std::to_string(amount));
    CurrencyManager::AddQuantity(currencyId, amount);
}

} // namespace slowfire
