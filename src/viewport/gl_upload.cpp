// Scene upload: GPU meshes kept by geometry key from scene to scene, and the draw list.
#include "scene/view/scene_queries.h"
#include "viewport/gl_access.h"

namespace qor::viewport {
namespace {

constexpr GLsizei kStride = static_cast<GLsizei>(scene::kPackedVertexFloats * sizeof(float));

// Takes the offset in floats and turns it into bytes: 6 becomes 24. The attribute reads from
// whatever buffer is bound to GL_ARRAY_BUFFER at the call, and the setting is stored in the bound
// vertex array.
void vertexAttribute(QOpenGLFunctions_3_3_Core* gl, GLuint location, GLint floats, GLsizei stride, std::size_t offset)
{
    gl->glEnableVertexAttribArray(location);
    gl->glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
}

// Leaves the new buffer bound to its target, which the callers' attribute setup and index binding
// rely on.
GLuint uploadBuffer(QOpenGLFunctions_3_3_Core* gl, GLenum target, const void* data, std::size_t bytes)
{
    GLuint buffer = 0;
    gl->glGenBuffers(1, &buffer);
    gl->glBindBuffer(target, buffer);
    gl->glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    return buffer;
}

}  // namespace

// Looks in the new table first, then in the cache of the previous scene, and uploads only when
// neither has the key. Meshes of equal key thus share one set of buffers. The returned reference
// stays valid while the table grows, as std::map does not move its nodes.
GpuMesh& GlBackend::meshBuffers(const scene::Scene& scene, int mesh, std::map<std::uint64_t, GpuMesh>& table)
{
    const std::uint64_t key = geometryKey(scene, mesh);
    if (const auto found = table.find(key); found != table.end()) return found->second;
    // Extracting moves ownership of the buffers out of meshCache, so the caller's later
    // deleteMeshes(meshCache) cannot free what the new table uses.
    if (auto kept = meshCache.extract(key)) return table.insert(std::move(kept)).position->second;

    const scene::Mesh& source = scene.meshes[static_cast<std::size_t>(mesh)];
    const std::vector<float> cut = scene::cutAttributes(scene, mesh);
    std::vector<float> vertices, packedCut;
    std::vector<std::uint32_t> indices;
    scene::packMeshVertices(source, vertices, indices, cut.empty() ? nullptr : &cut, cut.empty() ? nullptr : &packedCut);
    GpuMesh gpu;
    gpu.indexCount = static_cast<int>(indices.size());
    gpu.closed = source.isConsistent();
    meshBounds(source, gpu);
    gl->glGenVertexArrays(1, &gpu.vao);
    // Bound before the uploads because the index buffer binding is part of the vertex array's
    // state.
    gl->glBindVertexArray(gpu.vao);
    gpu.vertexBuffer = uploadBuffer(gl, GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(float));
    gpu.indexBuffer = uploadBuffer(gl, GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size() * sizeof(std::uint32_t));
    gl->glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    // Interleaved layout in floats: 3 at 0, 3 at 3, 2 at 6 and 4 at 8, twelve in all, which has to
    // agree with packMeshVertices.
    vertexAttribute(gl, 0, 3, kStride, 0);
    vertexAttribute(gl, 1, 3, kStride, 3);
    vertexAttribute(gl, 2, 2, kStride, 6);
    vertexAttribute(gl, 3, 4, kStride, 8);
    // Meshes without cut data leave attribute 4 disabled and cutBuffer at 0.
    if (!packedCut.empty()) {
        gpu.cutBuffer = uploadBuffer(gl, GL_ARRAY_BUFFER, packedCut.data(), packedCut.size() * sizeof(float));
        vertexAttribute(gl, 4, 4, 4 * sizeof(float), 0);
    }
    // The vertex array is released first, so that later index buffer bindings do not alter it.
    gl->glBindVertexArray(0);
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    return table.emplace(key, gpu).first->second;
}

// Frees the GL objects and empties the table; a handle of 0 was never created and is passed over.
// Needs the context current.
void GlBackend::deleteMeshes(std::map<std::uint64_t, GpuMesh>& table)
{
    for (auto& [key, gpu] : table) {
        for (std::uint32_t* buffer : {&gpu.vertexBuffer, &gpu.indexBuffer, &gpu.cutBuffer})
            if (*buffer != 0) gl->glDeleteBuffers(1, buffer);
        if (gpu.vao != 0) gl->glDeleteVertexArrays(1, &gpu.vao);
    }
    table.clear();
}

void GlBackend::setScene(const scene::Scene& scene)
{
    if (!ready) return;
    colorTextures.clear();
    dataTextures.clear();
    textureAverages.clear();
    drawList.clear();
    idValid = false;
    bindSceneTextures(scene);
    std::map<std::uint64_t, GpuMesh> table;
    // Everything else first, then door and window parts, each group in scene order.
    for (const std::uint8_t order : {0, 1})
        for (int m = 0; m < static_cast<int>(scene.meshes.size()); ++m) {
            // Each pass takes one order class, so class 1 lands behind class 0 in the draw list
            // whatever the scene order.
            if (!meshDrawable(scene, m) || drawOrderClass(scene, m) != order) continue;
            DrawItem item;
            makeDrawItem(scene, m, meshBuffers(scene, m, table), colorTextures, dataTextures, item);
            drawList.push_back(item);
        }
    // The section colour comes from the shell item with the smallest RGB sum: 0.2 + 0.2 + 0.2 wins
    // over 0.3 + 0.3 + 0.3. On a tie the first stays, and without a shell the previous colour is
    // kept.
    const DrawItem* darkest = nullptr;
    for (const DrawItem& item : drawList) {
        const auto sum = [](const DrawItem& i) { return i.baseColor[0] + i.baseColor[1] + i.baseColor[2]; };
        if (item.shell && (darkest == nullptr || sum(item) < sum(*darkest))) darkest = &item;
    }
    if (darkest != nullptr) sectionColor = darkest->baseColor;
    // Only now does meshCache hold just the meshes the new scene did not take over, so this must
    // follow the loop above.
    deleteMeshes(meshCache);
    meshCache = std::move(table);
    pickIndex.build(scene);
    sunShadowDirty = true;
    findMirrorPlanes(scene);
    setupLights(scene);
}

// Swaps buffers and bounds under the existing draw list, leaving its order, colours and textures
// alone. On false the backend is unchanged.
bool GlBackend::updateGeometry(const scene::Scene& scene)
{
    if (!ready || drawList.empty()) return false;
    // All items are checked before the first is touched, so a refusal cannot leave the list half
    // updated.
    for (const DrawItem& item : drawList)
        if (item.mesh < 0 || static_cast<std::size_t>(item.mesh) >= scene.meshes.size() || !meshDrawable(scene, item.mesh))
            return false;
    std::map<std::uint64_t, GpuMesh> table;
    for (DrawItem& item : drawList) {
        const GpuMesh& gpu = meshBuffers(scene, item.mesh, table);
        item.vao = gpu.vao;
        item.indexCount = gpu.indexCount;
        item.boundsMin = gpu.boundsMin;
        item.boundsMax = gpu.boundsMax;
    }
    // The items already point at the new table's vertex arrays, so the leftovers can go.
    deleteMeshes(meshCache);
    meshCache = std::move(table);
    pickIndex.build(scene);
    // The shadow map was drawn from the former shapes.
    sunShadowDirty = true;
    return true;
}

}  // namespace qor::viewport
