#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/render/Ray.h"

namespace engine {

class GameObject;
class Screen;

// A view into the world: a perspective projection from this object's pose. Screen points
// are pixels from the bottom-left corner; the main camera is the enabled one tagged
// "MainCamera", or else the first enabled one.
//
// A camera with a drawnRoot is an overlay: it draws only that object and what is under it,
// after the main camera's picture and over it, with the depth cleared, and the main camera
// leaves them out. A first-person gun so keeps its own field of view and near plane and
// never sinks into a wall.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000.0f;
    Handle<GameObject> drawnRoot; // empty: the world

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("fieldOfView", fieldOfView);
        v.Field("nearClipPlane", nearClipPlane);
        v.Field("farClipPlane", farClipPlane);
        v.Field("drawnRoot", drawnRoot);
    }

    void OnEnable() override;
    void OnDisable() override;

    static Camera* main();

    // The size of the screen it draws to (engine::Screen).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

    // x and y in pixels, z the depth in metres along the view: negative behind the camera,
    // where x and y come out mirrored through the centre.
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    // From the near plane through the pixel (z of the point is ignored).
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    // Whether a sphere lies at least partly inside the view's frustum.
    bool SeesSphere(const Vector3& centre, float radius) const;

private:
    float TanHalfFov() const;

    const Screen* screen_ = nullptr; // the world's, found when enabled
};

} // namespace engine
