#pragma once

namespace slowfire {

// A bullet as the bullet-stop field sees it; every Projectile is one.
class StoppableBullet {
public:
    virtual bool IsStopped() const = 0;

protected:
    ~StoppableBullet() = default;
};

} // namespace slowfire
