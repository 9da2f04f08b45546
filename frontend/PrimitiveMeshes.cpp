#include "frontend/MeshBuilder.h"
#include "frontend/MeshCatalog.h"

namespace frontend {

// Unit shapes centred on their object, white, for the content to scale and colour by material.
void RegisterPrimitiveMeshes(MeshCatalog& catalog) {
    const glm::vec4 white{1.0f};
    catalog.Register("Cube", [white] {
        MeshBuilder b;
        b.Box(glm::vec3(0.0f), glm::vec3(1.0f), white);
        return b.Finish();
    });
    catalog.Register("Sphere", [white] {
        MeshBuilder b;
        b.Sphere(glm::vec3(0.0f), glm::vec3(0.5f), 6, 12, white);
        return b.Finish();
    });
    catalog.Register("Cylinder", [white] {
        MeshBuilder b;
        b.Cylinder({0.0f, -0.5f, 0.0f}, 0.5f, 0.5f, 1.0f, 12, white);
        return b.Finish();
    });
    catalog.Register("Quad", [white] {
        // facing up, 1 x 1
        MeshBuilder b;
        b.FlatTriangle({-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, white);
        b.FlatTriangle({-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f}, white);
        return b.Finish();
    });
}

}  // namespace frontend
