/*
 * Builds a two-tile demo catalogue in memory, packs it with generated face pictures into one
 * package file under the data folder, and supplies the key list that goes with it. The catalogue
 * JSON and the pictures are tied by path: a face names textures/<id>.png, and the file map must
 * hold an entry of that same name. The package and the key list both take keyOf(11), so change
 * them together.
 */
#include "e2e/demo_content.h"

#include <filesystem>
#include <fstream>

#include <QBuffer>
#include <QImage>

#include <nlohmann/json.hpp>

#include "desktop/session/session.h"
#include "store/package_fixture.h"

namespace qor::e2e {
namespace {

using store::testing::Bytes;

// A tile face picture: a flat colour with a darker frame, so that the laid tiles show their joints.
Bytes facePicture(QRgb colour)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    // Swapping the coordinates draws all four sides in one pass: edge 0 and 63 give the outer
    // rows, then the outer columns.
    for (int i = 0; i < 64; ++i)
        for (int edge : {0, 63}) {
            image.setPixel(i, edge, qRgb(90, 90, 90));
            image.setPixel(edge, i, qRgb(90, 90, 90));
        }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {png.begin(), png.end()};
}

// The caller keeps packM2 consistent with the size in millimetres and the count: 600 × 600 × 4 and
// 600 × 300 × 8 both give 1.44 m².
nlohmann::json tile(const char* id, const char* name, double length, double width, std::int64_t perM2, double packM2,
                    int packCount)
{
    return {{"id", id},
            {"name", name},
            {"manufacturer", "Демо"},
            {"collection", "Демо"},
            {"kind", "tile"},
            {"size", {length, width}},
            {"pack", {{"pcs", packCount}, {"m2", packM2}}},
            {"price", {{"perM2", perM2}}},
            {"faces", {{{"name", "A"}, {"albedo", {{"file", std::string("textures/") + id + ".png"}}}}}}};
}

}  // namespace

// Returns an empty string on success, otherwise the error text.
std::string writeDemoDataFolder(const std::string& dataDir)
{
    const nlohmann::json catalog = {
        {"format", "qor-catalog"},
        {"version", 1},
        {"skus", {tile(kFloorTileId, kFloorTileName, 600, 600, 189000, 1.44, 4),
                  tile(kWallTileId, kWallTileName, 600, 300, 124500, 1.44, 8)}},
        {"assets", nlohmann::json::array()}};
    const std::string text = catalog.dump();
    store::testing::Files files = {{"catalog.json", Bytes(text.begin(), text.end())},
                                   {std::string("textures/") + kFloorTileId + ".png", facePicture(qRgb(70, 72, 78))},
                                   {std::string("textures/") + kWallTileId + ".png", facePicture(qRgb(236, 234, 228))}};
    store::PackageManifest manifest;
    manifest.id = "demo.santech";
    manifest.name = "Демо-каталог";
    manifest.vendor = "demo";
    manifest.version = "1.0";
    manifest.created = "2026-01-01";
    Bytes package;
    std::string error;
    if (!store::writePackage(manifest, files, store::testing::keyOf(11), package, error)) return error;
    // The stream does not create missing folders, so they are made first; a failure here throws
    // instead of returning text.
    std::filesystem::create_directories(std::filesystem::path(dataDir) / "packages");
    std::ofstream out(std::filesystem::path(dataDir) / "packages" / "demo_santech.qorpk", std::ios::binary);
    out.write(reinterpret_cast<const char*>(package.data()), static_cast<std::streamsize>(package.size()));
    return out ? std::string() : "cannot write the demo package into " + dataDir;
}

std::string demoTrustedKeys()
{
    // Appended after a comma, so the built-in keys stay in the list.
    return std::string(desktop::kBuiltinPublisherKeys) + "," + store::testing::hexKey(store::testing::keyOf(11));
}

}  // namespace qor::e2e
