#pragma once

#include <string>

// IAPDTO.TypeIAPPack
enum class TypeIAPPack : int { Pack1 = 0, Pack2 = 1, Pack3 = 2, Pack4 = 3, Pack5 = 4, Pack6 = 5 };

// One diamond pack of the store, as the scene lists it.
struct IAPDTO {
    std::string namePack;
    TypeIAPPack typePack = TypeIAPPack::Pack1;
    std::string idPackAndroid;  // the store id in use
    std::string idPackIOS;      // the other platform's id, unused
    std::string priceDollar;
    int coinPlus = 0;  // not granted
    int gemPlus = 0;   // diamonds per purchase

    const std::string& GetIDPlatform() const { return idPackAndroid; }
};
