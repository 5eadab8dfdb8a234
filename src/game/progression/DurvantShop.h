#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

// A list of store products that a native store plug-in fills by text callbacks.
class DurvantShop : public engine::Component {
public:
    struct inAppPurchProduct {
        std::string description, title, price, id;
        std::string ToString() const;
    };
    using Setter = std::function<void(inAppPurchProduct&, std::string_view)>;

    std::vector<inAppPurchProduct> products;

    // A count text: that many empty products replace the list; a text that is no count leaves it.
    void onRequestStart(std::string_view count);
    // "index|value": the setter fills one field of that product; a bad index is logged and skipped.
    void onProductData(std::string_view data, const Setter& setter);
    void onInvalidProductId(std::string_view id);
    // The first product whose id, after its last ".", is the name; none when there is none.
    const inAppPurchProduct* GetProductFromName(std::string_view name) const;
};
