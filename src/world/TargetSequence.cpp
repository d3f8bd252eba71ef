/*
 * Collects reported numbers and announces success when they are a permutation of the wanted ones.
 */
#include "world/TargetSequence.h"

#include <algorithm>

namespace slowfire {

engine::Event<> TargetSequence::OnSecretFound;

namespace {
constexpr size_t kSpareReports = 16; // room for wrong hits before the list grows
}

void TargetSequence::Awake()
{
    hitOrder.reserve(correcthitOrder.size() + kSpareReports);
}

void TargetSequence::ReportProgress(int index)
{
    hitOrder.push_back(index);
    // Equal sizes are needed first, since is_permutation gets no end for the second list. For 1,
    // 2, 3, the reports 1, 1, 2 fail.
    if (hitOrder.size() == correcthitOrder.size() &&
        std::is_permutation(hitOrder.begin(), hitOrder.end(), correcthitOrder.begin()))
        Succes();
}

void TargetSequence::Succes()
{
    OnSecretFound.Raise();
    OnSucess.Invoke();
}

} // namespace slowfire
