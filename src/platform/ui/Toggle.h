#pragma once
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ValueCallbackList.h"

namespace engine {

class Graphic;

// An on/off switch flipped by a tap while interactable. SetIsOn notifies onValueChanged
// when the state changes; SetIsOnWithoutNotify does not. The graphic (a check mark), when
// given, is enabled while on.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Handle<Graphic> graphic;
    ValueCallbackList<bool> onValueChanged;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ReflectSelectable(v);
        v.Field("isOn", isOn_);
        v.Field("graphic", graphic);
        v.Field("onValueChanged", onValueChanged.designerCalls());
    }

    void Awake() override { UpdateGraphic(); }
    void OnPointerClick(const PointerEventData& event) override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

private:
    void UpdateGraphic();

    bool isOn_ = true;
};

} // namespace engine
