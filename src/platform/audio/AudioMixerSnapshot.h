#pragma once
#include <string>
#include <vector>

namespace engine {

// A stored set of mixer parameter values; parameters it leaves out take their defaults
// (0 dB, pitch 1) when it is blended in.
struct AudioMixerSnapshot {
    struct Value {
        std::string parameter;
        float value = 0.0f;

        template <class Visitor>
        void Reflect(Visitor& v)
        {
            v.Field("parameter", parameter);
            v.Field("value", value);
        }
    };

    std::string name;
    std::vector<Value> values;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("name", name);
        v.Field("values", values);
    }
};

} // namespace engine
