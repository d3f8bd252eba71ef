/*
 * Builds a flat grid in two forms, line pairs for the renderer and a two-triangle quad for
 * collision. Awake has to run before Start, since it sets the centring offsets and finds both
 * components. BuildIndices relies on the row order of BuildVertices, and BuildLineMesh needs the
 * results of both. The quad is worked out from the same sizes and offsets, not from the vertices.
 */
#include "levels/GridMesh.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

namespace slowfire {

namespace {

const engine::Color kDefaultColor{1.0f, 0.0f, 1.0f, 1.0f};

} // namespace

GridMesh::GridMesh() = default;
// Defined here, where engine::Material is a complete type, because the unique_ptr must be able to
// delete it.
GridMesh::~GridMesh() = default;

void GridMesh::Awake()
{
    // Half the full extent: 8 cells of 1 metre give an offset of 4, so x runs from -4 to 4.
    // Otherwise the offsets stay zero and the grid starts at the object.
    if (isCentered) {
        xOffset_ = xStep * static_cast<float>(xSegments) * 0.5f;
        zOffset_ = yStep * static_cast<float>(ySegments) * 0.5f;
    }
    lines_ = GetComponent<engine::LineRenderer>();
    collider_ = GetComponent<engine::MeshCollider>();
}

void GridMesh::Start()
{
    BuildVertices();
    BuildIndices();
    BuildLineMesh();
    BuildCollisionMesh();
}

// Row by row, from the near left corner.
void GridMesh::BuildVertices()
{
    vertices_.clear();
    // One more line than cells each way: 8 by 8 cells need 81 vertices.
    vertices_.reserve(static_cast<size_t>((xSegments + 1) * (ySegments + 1)));
    for (int i = 0; i <= ySegments; ++i)
        for (int j = 0; j <= xSegments; ++j)
            vertices_.push_back({xStep * static_cast<float>(j) - xOffset_, 0.0f, yStep * static_cast<float>(i) - zOffset_});
}

// Every cell's four edges as line pairs; edges that cells share are drawn twice.
void GridMesh::BuildIndices()
{
    const int row = xSegments + 1;
    indices_.clear();
    indices_.reserve(static_cast<size_t>(xSegments * ySegments * 8));
    for (int i = 0; i < ySegments; ++i) {
        for (int j = 0; j < xSegments; ++j) {
            // The cell's near left vertex; a + row is the one beyond it. With 8 cells across, row
            // is 9, so the cell at i = 1, j = 2 has a = 11 and its edges run 11, 20, 21, 12 and
            // back to 11.
            const int a = i * row + j;
            for (const int index : {a, a + row, a + row, a + row + 1, a + row + 1, a + 1, a + 1, a})
                indices_.push_back(index);
        }
    }
}

void GridMesh::BuildLineMesh()
{
    engine::LineRenderer* lines = lines_.Get();
    if (!lines) {
        engine::Debug::LogError("GridMesh '" + gameObject().name() + "': no line renderer to draw on");
        return;
    }
    lines->Clear();
    lines->SetMesh("Grid Mesh", vertices_, indices_);
    if (!material) {
        // Kept as a member because the renderer is handed only its raw pointer.
        defaultMaterial_ = std::make_unique<engine::Material>();
        defaultMaterial_->color = kDefaultColor;
    }
    lines->sharedMaterial = material ? material : defaultMaterial_.get();
}

void GridMesh::BuildCollisionMesh() const
{
    engine::MeshCollider* collider = collider_.Get();
    if (!collider)
        return;
    const float left = -xOffset_;
    const float right = xStep * static_cast<float>(xSegments) - xOffset_;
    const float near = -zOffset_;
    const float far = yStep * static_cast<float>(ySegments) - zOffset_;
    // Both triangles wind the same way and so face the same side; they share the diagonal from
    // corner 1 to corner 2.
    collider->SetMesh({{left, 0.0f, near}, {left, 0.0f, far}, {right, 0.0f, near}, {right, 0.0f, far}}, {0, 1, 2, 2, 1, 3});
}

} // namespace slowfire
