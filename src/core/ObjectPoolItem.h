#pragma once

namespace engine {
struct Template;
}

namespace slowfire {

// One kind of pooled object.
struct ObjectPoolItem {
    const engine::Template* objectToPool = nullptr;
    int amountToPool = 0; // created up front
    bool shouldExpand = false; // may create more when none is free

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("objectToPool", objectToPool);
        v.Field("amountToPool", amountToPool, {0, 4096});
        v.Field("shouldExpand", shouldExpand);
    }
};

} // namespace slowfire
