#pragma once

#include <cstdint>

// The pools of every run object, by kind. Only the kinds are here so far; the pools come with
// the endless track.
class DurvantObjectsPool {
public:
    enum class ObjectType : std::int32_t {
        None = -1,
        BonusTurbo = 0,
        BonusTime = 1,
        BonusMoney = 2,
        BonusMagnet = 3,
        BonusShield = 4,
        TrafficVehicle = 5,
        Explosion = 6,
        Smoke = 7,
        Sparks = 8,
        Checkpoint = 9,
        RoadWork = 10,
        TruckNormal = 11,
        TruckTurbo = 12,
        TruckTransform = 13,
        BonusMoneyBig = 14,
        BlackCar = 15,
        BlackVan = 16,
        BlackPickup = 17,
        Helicopter = 18,
        HelicopterExplosion = 19,
        ElectricBomb = 20,
        FrozenBlast = 21,
        HellBurst = 22,
        NoGravBeam = 23,
        Mine = 24,
        FrontCollision = 25,
        SideCollision = 26,
        PickupCoins = 27,
        PickupMagnet = 28,
        PickupShield = 29,
        PickupBolt = 30,
        AsphaltCrack = 31,
        TankExplosion = 32,
        Police = 33,
        SparksPlane = 34,
        RoadBlock = 35,
        StartGuardRail = 36,
        CentralGuardRail = 37,
        EndGuardRail = 38,
        WoodHitFx = 39,
        CarExplosion = 40,
        Count = 41,
    };
};
