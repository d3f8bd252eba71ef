#pragma once
#include "platform/animation/StateMachineBehaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class JsonValue;
class LoadContext;
struct FieldPath;
struct StateBehaviourType;

// The behaviours designer data gives one state, read from a list of one-key objects naming a
// registered class (AddStateBehaviour) with its fields:
//     "behaviours": [{"PatrolBehaviour": {"speed": 2}}]
// An unknown class or field fails the load with the file and the path. These are the
// prototypes; every animator playing the state runs copies of its own (Animator::Build).
class StateBehaviourList {
public:
    using IsCustomField = void; // reads and writes its own JSON (FieldTraits.h)

    StateBehaviourList() = default;
    StateBehaviourList(const StateBehaviourList& other);
    StateBehaviourList& operator=(const StateBehaviourList& other);
    StateBehaviourList(StateBehaviourList&&) noexcept = default;
    StateBehaviourList& operator=(StateBehaviourList&&) noexcept = default;
    ~StateBehaviourList();

    int size() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    // A fresh copy of the prototype at 'index'.
    std::unique_ptr<StateMachineBehaviour> Instantiate(int index) const;

    static bool ReadField(const JsonValue& json, StateBehaviourList& list, LoadContext& context, const FieldPath& path);
    JsonValue WriteField() const;
    static std::string FieldKind() { return "list of state behaviours"; }

private:
    struct Entry {
        const StateBehaviourType* type = nullptr;
        std::unique_ptr<StateMachineBehaviour> prototype;
    };
    bool ReadEntry(const JsonValue& json, LoadContext& context, const FieldPath& path);

    std::vector<Entry> entries_;
};

} // namespace engine
