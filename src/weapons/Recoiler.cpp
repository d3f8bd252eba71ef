#include "weapons/Recoiler.h"

namespace slowfire {

void Recoiler::StartRecoil(float, float, float, float)
{
    ++recoilCount_;
}

} // namespace slowfire
