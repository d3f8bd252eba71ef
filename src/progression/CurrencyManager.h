#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Event.h"

#include <string>
#include <string_view>

namespace slowfire {

class SaveTemplate;

// The two stored currencies, Netcoin and Netcash, with their balances in the save record:
// every change is saved at once, and a balance never falls below 0.
class CurrencyManager : public SingleInstance<CurrencyManager> {
public:
    SaveTemplate* playerSave = nullptr;
    std::string NETCOIN_ID = "igc_netcoin";
    std::string NETCASH_ID = "igc_netcash";

    // The currency and its new balance, after every change.
    static inline engine::Event<std::string_view, int> OnCurrenciesChange;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerSave", playerSave);
        v.Field("NETCOIN_ID", NETCOIN_ID);
        v.Field("NETCASH_ID", NETCASH_ID);
    }

    // Adds 'quantity' (negative takes) to a currency's balance and saves.
    static void AddQuantity(std::string_view currencyId, int quantity);
    // The balance of a currency; 0 for one it does not keep.
    static int GetQuantity(std::string_view currencyId);

private:
    // The save record's field of a currency, or null (logged) when there is none.
    static int* Balance(std::string_view currencyId);
};

} // namespace slowfire
