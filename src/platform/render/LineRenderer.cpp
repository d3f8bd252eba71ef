/*
 * Holds a line mesh for drawing and keeps its index list valid, so a reader can use each pair
 * without checking it against the vertices.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace engine {

void LineRenderer::OnEnable() { RenderSystem::Ensure(world()).Add(*this); }

void LineRenderer::OnDisable()
{
    if (RenderSystem* system = world().GetSystem<RenderSystem>())
        system->Remove(*this);
}

void LineRenderer::SetMesh(std::string meshName, std::vector<Vector3> meshVertices, std::vector<int> lineIndices)
{
    name_ = std::move(meshName);
    vertices_ = std::move(meshVertices);
    indices_.clear();
    const int count = static_cast<int>(vertices_.size());
    // Testing i + 1 skips an odd last index and copes with an empty list.
    for (size_t i = 0; i + 1 < lineIndices.size(); i += 2) {
        const int a = lineIndices[i];
        const int b = lineIndices[i + 1];
        // The whole pair goes, which keeps the rest aligned: with 3 vertices, 0 1 1 3 leaves 0 1.
        if (a < 0 || b < 0 || a >= count || b >= count)
            continue;
        indices_.push_back(a);
        indices_.push_back(b);
    }
}

void LineRenderer::Clear()
{
    name_.clear();
    vertices_.clear();
    indices_.clear();
}

} // namespace engine
