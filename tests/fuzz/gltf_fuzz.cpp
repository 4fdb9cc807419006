// Catalogue glTF models (GLB bytes, or glTF JSON with base64 buffers): loading, fitting into the
// asset's size and placing into a scene, as the 3D view does for a placed product.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/asset.h"
#include "model/object.h"
#include "scene/build/builder.h"
#include "scene/model/loaded_model.h"

namespace {

void place(const qor::scene::detail::LoadedModel& loaded, const char* kind, bool stretch, bool mirrored)
{
    qor::model::Asset asset;
    asset.id = "A";
    asset.kind = kind;
    asset.size = {600, 450, 850};
    asset.modelFit = stretch;
    qor::model::Object object;
    object.id = "o";
    object.asset = "A";
    object.mirrored = mirrored;
    qor::scene::detail::Builder builder{nullptr, qor::scene::SceneOptions{}};
    builder.addModel(object, asset, loaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    const auto loaded = qor::scene::detail::loadModel(bytes);
    if (!loaded) return 0;
    place(*loaded, "other", false, false);
    place(*loaded, "mirror", true, true);
    qor::model::Asset asset;
    asset.size = {600, 450, 850};
    std::vector<std::array<double, 3>> points;
    qor::scene::detail::modelPoints(asset, bytes, points);
    return 0;
}
