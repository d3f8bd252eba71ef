/*
 * Keeps the WorldResettable objects in one doubly linked list, joined on construction and left on
 * destruction, so that ResetAll can reach each of them.
 */
#include "platform/core/WorldReset.h"

namespace engine {

namespace {
WorldResettable*& Head()
{
    // Being local to the function, the head is ready even for statics that register during program
    // start-up.
    static WorldResettable* head = nullptr;
    return head;
}
} // namespace

WorldResettable::WorldResettable()
{
    next_ = Head();
    if (next_)
        next_->previous_ = this;
    Head() = this;
}

WorldResettable::~WorldResettable()
{
    if (previous_)
        previous_->next_ = next_;
    else
        Head() = next_;
    if (next_)
        next_->previous_ = previous_;
}

void WorldResettable::ResetAll()
{
    for (WorldResettable* r = Head(); r; r = r->next_)
        r->ResetForNewWorld();
}

} // namespace engine
