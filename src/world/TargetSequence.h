#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <vector>

namespace slowfire {

// A secret behind a set of targets: each target's destruction reports its number here, and
// when the numbers reported are exactly the right ones (in any order) the secret is found.
// Reports are never forgotten, so a wrong target spoils the secret for the level.
class TargetSequence : public engine::Component {
public:
    std::vector<int> correcthitOrder;
    std::vector<int> hitOrder;
    engine::CallbackList OnSucess;

    void Awake() override;

    virtual void ReportProgress(int index);
    virtual void Succes();

    // Raised on every success of any sequence.
    static engine::Event<> OnSecretFound;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("correcthitOrder", correcthitOrder);
        v.Field("OnSucess", OnSucess);
    }
};

} // namespace slowfire
