#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {

class Material;

// Draws a mesh of line segments at this object's pose: local vertices and pairs of indices,
// one pair a segment, in the material's colour; enabled is whether it draws. The mesh is made
// in code (a generated grid), not designer data.
class LineRenderer : public Component {
public:
    Material* sharedMaterial = nullptr; // null draws white

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("sharedMaterial", sharedMaterial);
    }

    void OnEnable() override;
    void OnDisable() override;

    // Replaces the mesh; an index pair naming a missing vertex is dropped.
    void SetMesh(std::string meshName, std::vector<Vector3> meshVertices, std::vector<int> lineIndices);
    void Clear();

    const std::string& meshName() const { return name_; }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
