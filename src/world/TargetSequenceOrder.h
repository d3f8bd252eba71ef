#pragma once
#include "world/TargetSequence.h"

namespace slowfire {

// A target sequence whose targets must be shot in the given order.
class TargetSequenceOrder : public TargetSequence {
public:
    void ReportProgress(int index) override;
};

} // namespace slowfire
