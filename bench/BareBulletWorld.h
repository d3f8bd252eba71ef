#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <memory>

namespace bench {

// The floor of our ray casts: Bullet's own collision world holding boxes mirrored from a
// level, queried with btCollisionWorld::rayTest and its closest-hit callback, with nothing
// of ours between. Only this file's source sees Bullet.
class BareBulletWorld {
public:
    BareBulletWorld();
    ~BareBulletWorld();
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    void AddBox(const engine::Vector3& position, const engine::Quaternion& rotation, const engine::Vector3& size);
    // True when the segment from 'from' to 'to' strikes a box.
    bool RayTest(const engine::Vector3& from, const engine::Vector3& to);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace bench
