/*
 * Implements tasks that make a tree's work visible: one plays back scripted answers and notes its
 * callbacks in a shared journal, the other copies a variable.
 */
#include "TestTasks.h"

#include "platform/behavior/BehaviorTypes.h"
#include "platform/behavior/TaskTypes.h"

#include <algorithm>

namespace behaviortest {

std::vector<std::string>* journal = nullptr;

namespace {
void Note(const std::string& entry)
{
    // With no journal set, the tasks run without notes.
    if (journal)
        journal->push_back(entry);
}
} // namespace

void Scripted::OnStart() { Note(label + "+"); }

engine::TaskStatus Scripted::OnUpdate()
{
    // Must come first: with no answers, size() - 1 below would wrap round to a huge index.
    if (answers.empty())
        return engine::TaskStatus::Success;
    // With two answers, the third update takes min(2, 1) = 1, the last answer again.
    const engine::TaskStatus answer = answers[std::min(next_, answers.size() - 1)];
    ++next_;
    return answer;
}

void Scripted::OnEnd() { Note(label + "-"); }
void Scripted::OnPause(bool paused) { Note(label + (paused ? "||" : ">")); }

void Scripted::OnReset()
{
    // OnStart leaves the position alone, so a restarted task continues its script.
    next_ = 0;
    Note(label + "0");
}

engine::TaskStatus CopyValue::OnUpdate()
{
    to.SetValue(from.Value());
    return engine::TaskStatus::Success;
}

void RegisterTestTasks(engine::TypeRegistry& types)
{
    engine::RegisterBehaviorTypes(types);
    engine::AddTask<Scripted>(types);
    engine::AddTask<CopyValue>(types);
}

} // namespace behaviortest
