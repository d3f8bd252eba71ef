#include "FrameGatherer.h"

#include "ShapeView.h"
#include "ViewPoint.h"
#include "platform/core/World.h"
#include "platform/gfx/DrawList.h"

namespace slowfire {
namespace {

void AddView(const ViewPoint& eyes, engine::DrawList& frame)
{
    frame.view.position = eyes.transform().position();
    frame.view.rotation = eyes.transform().rotation();
    frame.view.fieldOfView = eyes.fieldOfView;
    frame.view.nearClipPlane = eyes.nearClipPlane;
    frame.view.farClipPlane = eyes.farClipPlane;
}

void AddShape(const ShapeView& shape, engine::DrawList& frame)
{
    const engine::Transform& t = shape.transform();
    frame.meshes.push_back({shape.shape, t.position(), t.rotation(), t.lossyScale(), shape.color, shape.emission});
}

} // namespace

void FrameGatherer::Gather(const engine::World& world, engine::DrawList& frame)
{
    frame.Clear();
    bool viewFound = false;
    for (const auto& object : world.objects()) {
        if (object->IsDestroyed() || !object->activeInHierarchy())
            continue;
        for (const auto& component : object->components()) {
            if (!component->isActiveAndEnabled())
                continue;
            if (const auto* shape = dynamic_cast<const ShapeView*>(component.get()))
                AddShape(*shape, frame);
            else if (const auto* eyes = dynamic_cast<const ViewPoint*>(component.get()); eyes && !viewFound) {
                AddView(*eyes, frame);
                viewFound = true;
            }
        }
    }
}

} // namespace slowfire
