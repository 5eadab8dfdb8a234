/*
 * Keeps a product list that text messages fill piece by piece. onRequestStart must size the list
 * first, because onProductData accepts only indexes that already exist in it. GetProductFromName
 * then searches the ids received so far.
 */
#include "game/progression/DurvantShop.h"

#include <charconv>

#include "platform/engine/Log.h"

namespace {

// The whole text must be a number: "12" passes, while "12a", " 12" and an empty text fail.
bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string DurvantShop::inAppPurchProduct::ToString() const {
    return id + ", " + title + " (" + description + "), price: " + price;
}

void DurvantShop::onRequestStart(std::string_view count) {
    int n = 0;
    if (!ParseInt(count, n) || n < 0) {
        engine::logError("DurvantShop: the product count \"", count, "\" is no count; the list stays");
        return;
    }
    // Replacing the list invalidates product pointers handed out earlier by GetProductFromName.
    products.assign(static_cast<std::size_t>(n), {});
}

void DurvantShop::onProductData(std::string_view data, const Setter& setter) {
    const auto bar = data.find('|');
    int index = -1;
    if (bar == std::string_view::npos || !ParseInt(data.substr(0, bar), index) || index < 0 ||
        index >= static_cast<int>(products.size())) {
        engine::logError("DurvantShop: product data \"", data, "\" names no product of the list");
        return;
    }
    // Only the first bar separates, so "2|a|b" hands "a|b" to the setter for product 2.
    if (setter) setter(products[static_cast<std::size_t>(index)], data.substr(bar + 1));
}

void DurvantShop::onInvalidProductId(std::string_view id) { engine::logInfo("Invalid product identifier: ", id); }

const DurvantShop::inAppPurchProduct* DurvantShop::GetProductFromName(std::string_view name) const {
    for (const inAppPurchProduct& product : products) {
        // An id "x.y.coins" answers to "coins"; an id without a dot must match as a whole.
        const auto dot = product.id.rfind('.');
        const std::string_view tail = dot == std::string::npos ? std::string_view(product.id)
                                                                : std::string_view(product.id).substr(dot + 1);
        if (tail == name) return &product;
    }
    return nullptr;
}
