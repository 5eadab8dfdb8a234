#pragma once

#include <vector>

#include "core/SingletonParent.h"
#include "game/progression/IAPDTO.h"

// The store's diamond packs, in the currency shop's row order.
class IAPConfig : public SingletonParent<IAPConfig> {
public:
    using Base = SingletonParent<IAPConfig>;

    std::vector<IAPDTO> lstIAPConfig;  // scene data

    // The first pack of that type; the first of the list (with a warning) when none is.
    const IAPDTO* GetPackIAP(TypeIAPPack type) const;
};
