/*
 * Finds a currency's balance inside the save record and reads or changes it in place. Both public
 * calls go through Balance, which logs and returns null when it finds no match.
 */
#include "progression/CurrencyManager.h"

#include "persistence/SaveTemplate.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace slowfire {

int* CurrencyManager::Balance(std::string_view currencyId)
{
    CurrencyManager* manager = Instance();
    if (!manager || !manager->playerSave) {
        engine::Debug::LogError("CurrencyManager not active");
        return nullptr;
    }
    if (currencyId == manager->NETCOIN_ID)
        return &manager->playerSave->netcoinSaved;
    if (currencyId == manager->NETCASH_ID)
        return &manager->playerSave->netcashSaved;
    engine::Debug::LogError("CurrencyManager: no currency '" + std::string(currencyId) + "'");
    return nullptr;
}

void CurrencyManager::AddQuantity(std::string_view currencyId, int quantity)
{
    int* balance = Balance(currencyId);
    if (!balance)
        return;
    *balance = std::max(0, *balance + quantity);
    // Saved before the event, so listeners react to a balance already handed to the save. Taking
    // 50 from 30 stores and reports 0.
    Instance()->playerSave->Save();
    OnCurrenciesChange.Raise(currencyId, *balance);
}

int CurrencyManager::GetQuantity(std::string_view currencyId)
{
    const int* balance = Balance(currencyId);
    // A 0 can also mean an unknown currency or no active manager.
    return balance ? *balance : 0;
}

} // namespace slowfire
