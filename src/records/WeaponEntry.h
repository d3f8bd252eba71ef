#pragma once

namespace engine {
struct Template;
}

namespace slowfire {

// One gun of the catalogue: its id and the template of its scene object (whose Item carries
// the same id).
struct WeaponEntry {
    int weaponID = 0;
    const engine::Template* weapon = nullptr;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("weaponID", weaponID);
        v.Field("weapon", weapon);
    }
};

} // namespace slowfire
