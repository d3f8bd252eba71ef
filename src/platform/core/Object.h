#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Identity of a live engine object. Serials are never reused, so an id of a destroyed
// object can never resolve to a newer one, even in a later world.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t serial = 0; // 0: no object

    constexpr bool operator==(const ObjectId&) const = default;
};

// Base of scene objects and components: a name and an id that handles resolve.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    ObjectId id() const { return id_; }
    // True from the moment Destroy is called; handles to it read empty from then on.
    bool IsDestroyed() const { return destroyed_; }

    // The live object with this id, or null once it is destroyed.
    static Object* Resolve(ObjectId id);

protected:
    void MarkDestroyed() { destroyed_ = true; }

private:
    friend class World;
    ObjectId id_;
    std::string name_;
    bool destroyed_ = false;
};

} // namespace engine
