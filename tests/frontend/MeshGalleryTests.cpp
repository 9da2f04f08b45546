#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "frontend/MeshCatalog.h"
#include "tests/frontend/MeshBounds.h"
#include "tests/frontend/WindowFixture.h"

namespace frontend::testing {
namespace {

// Every mesh of the game in a grid, each scaled to its cell: each must show up in its cell, in
// colours of its own (not the magenta of a missing mesh), with no warning about a missing mesh.
TEST_F(WindowFixture, EveryCatalogMeshDrawsInItsPlace) {
    const MeshCatalog catalog = MeshCatalog::MakeGameCatalog();
    const std::vector<std::string> names = catalog.Names();
    const int columns = 5;
    const float cell = 3.0f;
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    const glm::vec4 background{0.05f, 0.05f, 0.08f, 1.0f};
    std::vector<std::vector<glm::vec3>> samples;  // world points on each mesh

    LoadScene([&](engine::Scene& scene) {
        // in front of the meshes (they face +z), far enough to see the whole grid on the portrait screen
        const float middle = static_cast<float>(rows - 1) * cell * 0.5f;
        AddCamera(scene, {0.0f, 26.0f, middle + 22.0f}, {0.0f, 0.0f, middle}, background);
        for (size_t i = 0; i < names.size(); ++i) {
            const MeshBounds bounds = BoundsOf(*catalog.Build(names[i]));
            const float scale = cell * 0.7f / std::max(bounds.Extent(), 0.01f);
            const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            const glm::vec3 place{(static_cast<float>(col) - (columns - 1) * 0.5f) * cell, 0.0f,
                                  static_cast<float>(row) * cell};
            engine::GameObject& object = AddMesh(scene, names[i], names[i]);
            const glm::vec3 offset = -bounds.Center() * scale;
            const glm::vec3 position = place + offset + glm::vec3(0.0f, bounds.Extent() * scale * 0.5f, 0.0f);
            object.GetTransform().SetPosition(position);
            object.GetTransform().SetLocalScale(glm::vec3(scale));
            // corners of the mesh's triangles, pulled a little towards their triangle's middle
            const MeshData mesh = *catalog.Build(names[i]);
            std::vector<glm::vec3> points;
            const size_t triangles = mesh.TriangleCount();
            for (size_t t = 0; t < triangles; t += std::max<size_t>(1, triangles / 40)) {
                const glm::vec3 middle =
                    (mesh.vertices[3 * t].position + mesh.vertices[3 * t + 1].position + mesh.vertices[3 * t + 2].position) / 3.0f;
                points.push_back(position + scale * glm::mix(mesh.vertices[3 * t].position, middle, 0.5f));
            }
            samples.push_back(points);
        }
    });
    engine::LogCapture log;
    OpenWindow(540, 960);
    RunFrames(2);
    EXPECT_FALSE(log.Contains("[MeshLibrary]")) << "a catalog mesh was not found";

    const Rgb backgroundColour = Rgb::Of(glm::vec3(background));
    const Rgb magenta{255, 0, 255};
    for (size_t i = 0; i < names.size(); ++i) {
        int drawn = 0, missing = 0;
        for (const glm::vec3& point : samples[i]) {
            const Rgb c = PixelOfWorld(point);
            drawn += !c.Near(backgroundColour, 6);
            missing += c.Near(magenta, 30);
        }
        EXPECT_GT(drawn, static_cast<int>(samples[i].size()) / 2) << names[i] << " is not drawn";
        EXPECT_EQ(missing, 0) << names[i] << " looks like the missing mesh";
    }
}

}  // namespace
}  // namespace frontend::testing
