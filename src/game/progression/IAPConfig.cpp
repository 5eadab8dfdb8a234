/*
 * Finds a store pack by type; an empty list gives null, so callers must test the result.
 */
#include "game/progression/IAPConfig.h"

#include "platform/engine/Log.h"

const IAPDTO* IAPConfig::GetPackIAP(TypeIAPPack type) const {
    for (const IAPDTO& pack : lstIAPConfig)
        if (pack.typePack == type) return &pack;
    engine::logWarning("bug roi");
    return lstIAPConfig.empty() ? nullptr : &lstIAPConfig.front();
}
