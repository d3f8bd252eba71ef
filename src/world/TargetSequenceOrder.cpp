/*
 * Compares the whole list in order, so reports 2, 1 fail against 1, 2.
 */
#include "world/TargetSequenceOrder.h"

namespace slowfire {

void TargetSequenceOrder::ReportProgress(int index)
{
    hitOrder.push_back(index);
    if (hitOrder == correcthitOrder)
        Succes();
}

} // namespace slowfire
