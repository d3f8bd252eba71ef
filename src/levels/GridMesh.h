#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class LineRenderer;
class Material;
class MeshCollider;
}

namespace slowfire {

// The headquarters' floor grid: xSegments by ySegments cells of xStep by yStep metres in the
// object's horizontal plane, drawn as lines and walked on through one flat quad. Built on the
// first frame; centred on the object unless isCentered is off.
class GridMesh : public engine::Component {
public:
    int xSegments = 8;
    int ySegments = 8;
    float xStep = 1.0f; // metres
    float yStep = 1.0f;
    engine::Material* material = nullptr; // none: magenta
    bool isCentered = true;

    GridMesh();
    ~GridMesh() override;

    void Awake() override;
    void Start() override;

    const std::vector<engine::Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("xSegments", xSegments, {1, 1024});
        v.Field("ySegments", ySegments, {1, 1024});
        v.Field("xStep", xStep);
        v.Field("yStep", yStep);
        v.Field("material", material);
        v.Field("isCentered", isCentered);
    }

private:
    void BuildVertices();
    void BuildIndices();
    void BuildLineMesh();
    void BuildCollisionMesh() const;

    float xOffset_ = 0.0f;
    float zOffset_ = 0.0f;
    std::vector<engine::Vector3> vertices_;
    std::vector<int> indices_;
    engine::Handle<engine::LineRenderer> lines_;
    engine::Handle<engine::MeshCollider> collider_;
    std::unique_ptr<engine::Material> defaultMaterial_;
};

} // namespace slowfire
