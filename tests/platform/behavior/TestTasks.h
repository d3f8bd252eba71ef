#pragma once
#include "platform/behavior/BehaviorTask.h"
#include "platform/behavior/BehaviorVariable.h"
#include "platform/data/EnumNames.h"

#include <string>
#include <vector>

namespace engine {
ENGINE_ENUM_NAMES(TaskStatus, Inactive, Failure, Success, Running)
class TypeRegistry;
} // namespace engine

namespace behaviortest {

// Where the test tasks write what happens to them: "a+" started, "a-" ended, "a||" paused,
// "a>" resumed, "a0" reset.
extern std::vector<std::string>* journal;

// Answers each update with the next status of its script (the last one repeats).
class Scripted : public engine::BehaviorTask {
public:
    std::string label;
    std::vector<engine::TaskStatus> answers{engine::TaskStatus::Success};

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("label", label);
        v.Field("answers", answers);
    }

    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
    void OnEnd() override;
    void OnPause(bool paused) override;
    void OnReset() override;

private:
    size_t next_ = 0;
};

// Writes 'from' into 'to' and succeeds.
class CopyValue : public engine::BehaviorTask {
public:
    engine::SharedFloat from;
    engine::SharedFloat to;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("from", from);
        v.Field("to", to);
    }

    engine::TaskStatus OnUpdate() override;
};

void RegisterTestTasks(engine::TypeRegistry& types);

} // namespace behaviortest
