#pragma once

namespace engine {

// A component on an animator's object that sets the animator's hand and foot goals in its
// inverse-kinematics pass, which comes after LateUpdate, when everything has moved.
class IAnimatorIKHandler {
public:
    virtual ~IAnimatorIKHandler() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

} // namespace engine
