#pragma once
#include "core/SingleInstance.h"

namespace slowfire {

// The camera kick of the guns: it counts the kicks it is asked for.
class Recoiler : public SingleInstance<Recoiler> {
public:
    void StartRecoil(float recoilPerShotParam, float recoilSpeedParam, float FOVAmmountParam, float currentFOVParam);

    int RecoilCount() const { return recoilCount_; }

private:
    int recoilCount_ = 0;
};

} // namespace slowfire
