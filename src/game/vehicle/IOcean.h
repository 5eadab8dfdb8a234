#pragma once

// A water surface that tells its height at a horizontal position.
class IOcean {
public:
    virtual ~IOcean() = default;
    virtual float GetWaterHeightAtLocation(float x, float y) const = 0;  // y is the world z

protected:
    IOcean() = default;
    IOcean(const IOcean&) = default;
    IOcean& operator=(const IOcean&) = default;
};
