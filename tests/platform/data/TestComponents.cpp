/*
 * Ties the test types to a registry, binding operation names to member functions, and has the
 * lifecycle hooks append "object.hook" lines to a journal shared by every counter.
 */
#include "TestComponents.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

namespace datatest {

std::vector<std::string>* Counter::journal = nullptr;

namespace {
void Journal(const Counter& counter, const char* hook)
{
    // Without a journal attached the hooks record nothing.
    if (Counter::journal)
        Counter::journal->push_back(counter.gameObject().name() + "." + hook);
}
} // namespace

// The entry captures step as it stands when Awake runs, "Awake step=1" for the default; the
// temporary string lives until the call returns.
void Counter::Awake() { Journal(*this, ("Awake step=" + std::to_string(step)).c_str()); }
void Counter::OnEnable() { Journal(*this, "OnEnable"); }
void Counter::Start() { Journal(*this, "Start"); }

void RegisterTestTypes(engine::TypeRegistry& types)
{
    types.AddComponent<Gun>();
    types.AddComponent<Counter>()
        .Operation("Add", &Counter::Add)
        .Operation("AddAmount", &Counter::AddAmount)
        .Operation("Scale", &Counter::Scale)
        .Operation("Note", &Counter::Note)
        .Operation("Remember", &Counter::Remember)
        .Operation("Toggle", &Counter::Toggle);
    types.AddComponent<Shouter>().Base<Counter>().Operation("Shout", &Shouter::Shout);
    types.AddComponent<LoudCounter>().Base<Shouter>();
    types.AddAsset<Badge>();
    types.AddAsset<Medal>();
}

} // namespace datatest
