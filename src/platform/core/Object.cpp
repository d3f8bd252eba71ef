/*
 * Gives each object an id at construction and turns ids back into pointers, through one slot table
 * for the whole process. The constructor takes a freed slot or appends one and stamps it with a
 * new serial; the destructor empties the slot and offers it for reuse. Resolve accepts a slot only
 * while its serial equals the id's.
 */
#include "platform/core/Object.h"

#include <vector>

namespace engine {

namespace {

// Slot table shared by every world: slot -> (object, serial).
struct Registry {
    struct Slot {
        Object* object = nullptr;
        uint32_t serial = 0;
    };
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used
    std::vector<uint32_t> freeSlots;
    uint32_t nextSerial = 1;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

Object::Object()
{
    Registry& registry = TheRegistry();
    uint32_t slot;
    if (!registry.freeSlots.empty()) {
        slot = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(registry.slots.size());
        registry.slots.emplace_back();
    }
    id_ = {slot, registry.nextSerial++};
    registry.slots[slot] = {this, id_.serial};
}

Object::~Object()
{
    Registry& registry = TheRegistry();
    registry.slots[id_.slot] = {};
    registry.freeSlots.push_back(id_.slot);
}

Object* Object::Resolve(ObjectId id)
{
    const Registry& registry = TheRegistry();
    // Serial 0 is turned away first because an emptied slot also holds 0; past this point a
    // matching serial means the slot's object pointer is set.
    if (id.serial == 0 || id.slot >= registry.slots.size())
        return nullptr;
    const Registry::Slot& slot = registry.slots[id.slot];
    if (slot.serial != id.serial || slot.object->destroyed_)
        return nullptr;
    return slot.object;
}

} // namespace engine
