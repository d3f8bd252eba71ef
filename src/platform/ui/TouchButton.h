#pragma once
#include "platform/ui/PointerHandlers.h"
#include "platform/core/Component.h"

#include <string>

namespace engine {

// An on-screen zone that holds a virtual button of the input while a finger is down on it
// ("Fire", "Reload", "Change Weapon"); the input reports it from the next frame on.
class TouchButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::string buttonName = "Fire";

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("buttonName", buttonName);
    }

    void OnDisable() override { Release(); }
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    bool held() const { return pointerId_ != -1; }

private:
    void Release();

    int pointerId_ = -1;
};

} // namespace engine
