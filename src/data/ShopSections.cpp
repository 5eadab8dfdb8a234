// Sections "shop", "boosts", "inapps" and "specials", and the fuel and economy settings of "general".
#include "data/ConfigReading.h"

namespace configuration {
namespace {

// Reads groups of packs. Packs are appended in file order, so the position of a pack in its list
// follows the configuration.
void readShop(const XMLNode& section, ConfigurationTables& tables) {
    ShopTables& shop = tables.shop;
    for (const auto& group : section.children) {
        // Only the number 1 turns the percentage on; a missing attribute, 0 or 2 all leave it off.
        const bool showPercentage = group->GetAttributeAsInt("show_perc", 0) == 1;
        for (const auto& pack : group->children) {
            // Both values are read before the group's tag is looked at, so even a pack in an
            // unknown group has to supply them. The pair is quantity first, then price.
            const ShopTables::Pack quantityAndPrice{requiredInt(*pack, "quantity"), requiredInt(*pack, "price")};
            if (group->tagName == "coins") {
                // The slots run fuel 0, diamonds 1, coins 2, which is the reverse of the order of
                // these branches. The flag is written along with each pack, so a group without
                // packs leaves its slot unchanged.
                shop.showShopPerc[2] = showPercentage;
                shop.shopCoinsData.push_back(quantityAndPrice);
            } else if (group->tagName == "diamonds") {
                shop.showShopPerc[1] = showPercentage;
                shop.shopDiamondsData.push_back(quantityAndPrice);
            } else if (group->tagName == "fuel") {
                shop.showShopPerc[0] = showPercentage;
                shop.shopFuelData.push_back(quantityAndPrice);
            }
        }
    }
}

// A booster carries a price ("value") or, without one, a multiplier.
void readBoosts(const XMLNode& section, ConfigurationTables& tables) {
    for (const auto& booster : section.children) {
        const auto type = memberFromName<BoosterType>(booster->tagName, "BoosterType");
        // "value" wins when both attributes are present. Price and multiplier end up in the same
        // float, so code that reads boostsData must know from the booster type which one it holds.
        const float number = booster->HasAttribute("value") ? booster->GetAttributeAsFloat("value")
                                                            : booster->GetAttributeAsFloat("multiplier");
        insertUnique(tables.shop.boostsData, type, number, "boosts");
    }
}

void readInapps(const XMLNode& section, ConfigurationTables& tables) {
    for (const auto& product : section.children) {
        const std::string* productId = product->findAttribute("product_id");
        // The product id is the map key, so an entry without one cannot be stored and reading
        // stops with an error. The price has no such check here.
        if (productId == nullptr) throw ConfigError("an \"inapps\" entry lacks \"product_id\"");
        insertUnique(tables.shop.inappDollarPricesByProductId, *productId, product->GetAttributeAsFloat("price"),
                     "inapps");
    }
}

// Each tab's tag must name a ShopPopupTypes member, which becomes the key. "popular" ids go to
// specialOffers and "best" ids to bestOffers, both in file order; other tags are skipped.
void readSpecials(const XMLNode& section, ConfigurationTables& tables) {
    for (const auto& tab : section.children) {
        ShopOffers offers;
        offers.type = memberFromName<ShopPopupTypes>(tab->tagName, "ShopPopupTypes");
        for (const auto& offer : tab->children) {
            if (offer->tagName == "popular") {
                offers.specialOffers.push_back(requiredInt(*offer, "id"));
            } else if (offer->tagName == "best") {
                offers.bestOffers.push_back(requiredInt(*offer, "id"));
            }
        }
        insertUnique(tables.shop.offersData, offers.type, std::move(offers), "specials");
    }
}

void readVisibleFuel(const XMLNode& setting, ConfigurationTables& tables) {
    tables.shop.fuelVisibleInBar = setting.GetAttributeAsInt("value", 0);
}

// The units differ: the freeze lasts hours, while the notification advance is in seconds. Both are
// stored as written, so any conversion is up to the code that uses them.
void readFuelFreeze(const XMLNode& setting, ConfigurationTables& tables) {
    tables.shop.fuelFreezeDuration = setting.GetAttributeAsFloat("duration_hours");
    tables.shop.fuelFreezeNotificationAdvance = setting.GetAttributeAsFloat("notification_advance_seconds");
}

// This time is in minutes, again unconverted.
void readFuelRefill(const XMLNode& setting, ConfigurationTables& tables) {
    tables.shop.fuelSingleRefillTime = setting.GetAttributeAsFloat("duration_minutes");
}

// The enabled flag is kept as an integer beside the quantity and defaults to 0, so the gift stays
// off unless the configuration turns it on.
void readFirstFuelGift(const XMLNode& setting, ConfigurationTables& tables) {
    tables.shop.firstFuelGift = setting.GetAttributeAsInt("quantity", 0);
    tables.shop.firstFuelGiftEnabled = setting.GetAttributeAsInt("enabled", 0);
}

void readAvgCoinsPerRun(const XMLNode& setting, ConfigurationTables& tables) {
    tables.shop.avgCoinsPerRun = setting.GetAttributeAsInt("value", 0);
}

void readAvgXPPerRun(const XMLNode& setting, ConfigurationTables& tables) {
    tables.shop.avgXPPerRun = setting.GetAttributeAsInt("value", 0);
}

// Two separate limits, how often the popup store appears and how many times in a session; both
// fall back to 0.
void readPopupStore(const XMLNode& setting, ConfigurationTables& tables) {
    tables.shop.popupStoreFrequency = setting.GetAttributeAsInt("frequency", 0);
    tables.shop.popupStoreMaxForSession = setting.GetAttributeAsInt("max_for_session", 0);
}

// Section tags and their readers; the tags must match the configuration exactly.
constexpr NamedReader sections[] = {
    {"shop", readShop},
    {"boosts", readBoosts},
    {"inapps", readInapps},
    {"specials", readSpecials},
};

// Each of these settings is an element of its own, so one that is left out has its reader skipped
// and its fields keep their earlier values.
constexpr NamedReader general[] = {
    {"visible_fuel", readVisibleFuel},         {"fuel_freeze", readFuelFreeze},
    {"fuel_refill", readFuelRefill},           {"first_fuel_gift", readFirstFuelGift},
    {"avg_coins_per_run", readAvgCoinsPerRun}, {"avg_xp_per_run", readAvgXPPerRun},
    {"popup_store", readPopupStore},
};

}  // namespace

// The returned spans refer to constant arrays that last as long as the program.
std::span<const NamedReader> shopSectionReaders() { return sections; }
std::span<const NamedReader> shopGeneralReaders() { return general; }

}  // namespace configuration
