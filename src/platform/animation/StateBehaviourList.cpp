/*
 * Owns one prototype per behaviour of a state and turns the list into JSON and back. Each entry
 * pairs the prototype with its registered type, whose function pointers do the creating, cloning,
 * reading and writing, so nothing here knows the concrete classes. Entries only point at those
 * types, so the registered types must outlive every list.
 */
#include "platform/animation/StateBehaviourList.h"

#include "platform/animation/StateBehaviourTypes.h"
#include "platform/data/FieldReader.h"
#include "platform/storage/JsonValue.h"

namespace engine {

StateBehaviourList::StateBehaviourList(const StateBehaviourList& other) { *this = other; }

StateBehaviourList& StateBehaviourList::operator=(const StateBehaviourList& other)
{
    if (this == &other)
        return *this;
    entries_.clear();
    // Each prototype has a single owner, so a copy clones it; the type pointer is shared.
    for (const Entry& entry : other.entries_)
        entries_.push_back({entry.type, entry.type->clone(*entry.prototype)});
    return *this;
}

StateBehaviourList::~StateBehaviourList() = default;

std::unique_ptr<StateMachineBehaviour> StateBehaviourList::Instantiate(int index) const
{
    // The index is not checked: it must lie between 0 and size() - 1.
    const Entry& entry = entries_[static_cast<size_t>(index)];
    return entry.type->clone(*entry.prototype);
}

bool StateBehaviourList::ReadField(const JsonValue& json, StateBehaviourList& list, LoadContext& context,
                                   const FieldPath& path)
{
    if (!field_reading::ExpectArray(json, context, path))
        return false;
    // Entries gather in a local list, so a failure halfway leaves the caller's list unchanged.
    StateBehaviourList read;
    for (size_t i = 0; i < json.size(); ++i)
        if (!read.ReadEntry(json[i], context, path.Element(static_cast<int>(i))))
            return false;
    list = std::move(read);
    return true;
}

bool StateBehaviourList::ReadEntry(const JsonValue& json, LoadContext& context, const FieldPath& path)
{
    // The single key is the class name, so {"A": {}, "B": {}} is refused; two behaviours need two
    // array elements.
    if (!json.IsObject() || json.size() != 1) {
        context.Fail(&path, "expected one behaviour, {\"Type\": {fields}}, got " + json.Describe());
        return false;
    }
    const auto& [name, fields] = json.members().front();
    const StateBehaviourTypes* types = context.types().FindExtension<StateBehaviourTypes>();
    // A registry without any behaviour table ends in the same error as a name the table lacks.
    const StateBehaviourType* type = types ? types->Find(name) : nullptr;
    if (!type) {
        context.Fail(&path, "unknown state behaviour \"" + name + "\"");
        return false;
    }
    std::unique_ptr<StateMachineBehaviour> prototype = type->create();
    const FieldPath at = path.Child(name);
    // The entry is added only after its fields were read; on failure the half-filled prototype is
    // destroyed here.
    if (!type->read(*prototype, fields, context, at))
        return false;
    entries_.push_back({type, std::move(prototype)});
    return true;
}

JsonValue StateBehaviourList::WriteField() const
{
    JsonValue array = JsonValue::Array();
    for (const Entry& entry : entries_) {
        JsonValue item = JsonValue::Object();
        // write takes a mutable reference; a const unique_ptr still gives access to a non-const
        // object, so this const method can call it.
        item.Set(entry.type->name, entry.type->write(*entry.prototype));
        array.Append(std::move(item));
    }
    return array;
}

} // namespace engine
