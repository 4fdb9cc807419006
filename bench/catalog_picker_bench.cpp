// The material swatches (a cache hit, and misses of a plain, a glass, a brushed relief and a
// textured material at 34 px), the picker over 300 cached materials, the catalogue tree's refill of
// 2,000 and 6,000 rows and its first and repeated paint with 3-megapixel collection covers, the
// thumbnail reader on a 4000 × 3000 JPEG, the studio framing over 600,000 points, the quick
// thumbnail of 200,000 triangles (and its storing on the GUI thread), the studio of a
// 200,000-triangle model and a plain copy of its output's size.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include "desktop/present/asset_studio.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "scene/export/glb_export.h"
#include "scene/model/model_cache.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "model/library_material.h"
#include "temp_folder.h"
#include "ui/catalog/catalog_tree_view.h"
#include "ui/catalog/material_picker.h"
#include "ui/catalog/material_swatch.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/asset_thumbs.h"
#include "ui/thumbs/image_read.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

// The members build in declaration order and are destroyed in reverse: the session's configuration
// is made from the folder, and the workspace is built on the session, so neither may move above
// what it uses.
struct Fixture {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
};

// Built on the first call, which comes from inside a benchmark and so after main() has made the
// QApplication. The object is never deleted, so no session or workspace destructor runs once the
// application is gone. All callers share one session: what one benchmark adds to its catalogue,
// later ones see.
Fixture& fixture()
{
    static Fixture* f = new Fixture;
    return *f;
}

// `kind` has the order of the labels in swatchMiss: 0 plain, 1 glass by its category, 2 anisotropy
// 0.5 with relief 1, 3 an albedo texture. A new kind needs a label there and a wider DenseRange.
model::LibraryMaterial material(const std::string& id, int kind)
{
    model::LibraryMaterial m;
    m.id = id;
    m.color = "#8090A0";
    m.category = kind == 1 ? "glass" : "paint";
    m.anisotropy = kind == 2 ? 0.5 : 0;
    m.reliefStrength = kind == 2 ? 1 : 0;
    // A bare file name: swatchMiss copies the picture into data/materials of the fixture's folder
    // before it asks for this swatch.
    if (kind == 3) m.albedoTexture = "bench.jpg";
    return m;
}

// The size is part of the file name, and a file already in the temp directory is used as it is,
// also by later runs. After a change to the pattern or the quality, the old files must be deleted
// to take effect. Pixel (300, 10), for example, gets the colour (44, 10, 54).
QString writeJpeg(int w, int h)
{
    const QString path = QDir::temp().filePath(QStringLiteral("c1-bench-%1x%2.jpg").arg(w).arg(h));
    if (!QFile::exists(path)) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        image.save(path, "jpeg", 85);
    }
    return path;
}

void swatchHit(benchmark::State& state)
{
    const model::LibraryMaterial m = material("hit", 0);
    // The untimed call fills the cache, so that the loop measures hits from its first iteration.
    ui::materialSwatch(&fixture().ws, m, 34, {}, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(ui::materialSwatch(&fixture().ws, m, 34, {}, nullptr));
}
BENCHMARK(swatchHit)->Unit(benchmark::kMicrosecond);

void swatchMiss(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    if (kind == 3) {
        const std::string dir = fixture().folder.file("data/materials");
        QDir().mkpath(QString::fromStdString(dir));
        // QFile::copy does not overwrite, so when the library calls this function again to settle
        // the iteration count, the first copy stays.
        QFile::copy(writeJpeg(1024, 1024), QString::fromStdString(dir + "/bench.jpg"));
    }
    const model::LibraryMaterial m = material("miss", kind);
    for (auto _ : state) {
        // The material keeps the id "miss" throughout, so without the clear the second iteration
        // would find the first one's swatch. The clear empties the whole application's pixmap
        // cache and is part of the measured time.
        QPixmapCache::clear();
        benchmark::DoNotOptimize(ui::materialSwatch(&fixture().ws, m, 34, {}, nullptr));
    }
    const char* labels[] = {"plain", "glass", "brushed with relief", "textured, read on the calling thread"};
    state.SetLabel(labels[kind]);
}
BENCHMARK(swatchMiss)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Ids m0 to m299 are the keys in the shared catalogue, so a repeated call replaces the materials
// and the count stays at 300. The nine categories take turns: the first three get 34 materials
// each, the other six 33. "m7", given to the picker, is one of them.
void picker300(benchmark::State& state)
{
    const char* categories[] = {"ceramic", "metal", "coating", "glass", "stone", "wood", "acrylic", "concrete", "paint"};
    for (int i = 0; i < 300; ++i) {
        model::LibraryMaterial m = material("m" + std::to_string(i), 0);
        m.category = categories[i % 9];
        fixture().session.catalog.materials[m.id] = m;
    }
    for (auto _ : state) {
        ui::MaterialPicker picker(&fixture().ws, "m7", "Плитка", {}, nullptr);
        picker.resize(picker.sizeHint());
        // Twice the pixels at ratio 2 keeps the logical size: a picker of 400 × 300 is painted
        // into 800 × 600 pixels.
        QPixmap target(picker.size() * 2);
        target.setDevicePixelRatio(2);
        picker.render(&target);
    }
    state.SetLabel("build and paint, swatches cached after the first run");
}
BENCHMARK(picker300)->Unit(benchmark::kMillisecond);

// `rows` counts groups, factories and collections together, without the root. A full group takes 1
// + 20 × (1 + 4) = 101 rows, so 2,000 rows are 19 full groups (1,919) and a last one with 16
// factories (1 + 80). Factory and collection titles repeat between groups; the filter with its
// parents' titles tells them apart.
desktop::CatalogNode treeOf(int rows)
{
    desktop::CatalogNode root;
    int made = 0;
    for (int g = 0; made < rows; ++g) {
        desktop::CatalogNode& group = root.children.emplace_back();
        group.kind = desktop::kCategoryNode;
        group.title = "Группа " + std::to_string(g);
        group.filter.category = group.title;
        ++made;
        for (int f = 0; f < 20 && made < rows; ++f, ++made) {
            desktop::CatalogNode& factory = group.children.emplace_back();
            factory.kind = desktop::kFactoryNode;
            factory.title = "Фабрика " + std::to_string(f);
            factory.filter = {group.title, factory.title, {}};
            // The factory is counted only by the outer loop's ++made, after its collections, hence
            // made + 1: with 200 rows the last factory starts at made = 197, gets two collections
            // and ends at exactly 200.
            for (int c = 0; c < 4 && made + 1 < rows; ++c, ++made) {
                desktop::CatalogNode& collection = factory.children.emplace_back();
                collection.kind = desktop::kCollectionNode;
                collection.title = "Коллекция " + std::to_string(c);
                collection.filter = {group.title, factory.title, collection.title};
            }
        }
    }
    return root;
}

void treeRefill(benchmark::State& state)
{
    const desktop::CatalogNode root = treeOf(static_cast<int>(state.range(0)));
    ui::CatalogTreeView view(nullptr);
    // Only the third callback is set; the first, through which treePaintCovers supplies its
    // covers, stays empty here.
    view.setCallbacks({{}, {}, [](const desktop::CatalogNode& n) { return QString::number(n.count); }});
    for (auto _ : state) view.setTree(root, {}, true);
}
BENCHMARK(treeRefill)->Arg(2000)->Arg(6000)->Unit(benchmark::kMillisecond);

void treePaintCovers(benchmark::State& state)
{
    const bool first = state.range(0) == 1;
    const QString cover = writeJpeg(2000, 1500);
    const desktop::CatalogNode root = treeOf(200);
    QPixmap target(640, 1600);
    target.setDevicePixelRatio(2);
    for (auto _ : state) {
        state.PauseTiming();
        // The view outlives the iteration and the call. The runs go in the order Arg(1), Arg(0),
        // so the repaint run starts with the view last painted by the first-paint run; run alone,
        // it finds none and builds its own. Deleting and building happen while the timer is
        // paused.
        static ui::CatalogTreeView* kept = nullptr;
        ui::CatalogTreeView* view = kept;
        if (first || !view) {
            delete kept;
            kept = view = new ui::CatalogTreeView(nullptr);
            view->setCallbacks({[cover](const desktop::CatalogNode&) { return cover; }, {}, {}});
            view->resize(320, 800);
            view->setTree(root, {}, true);
        }
        state.ResumeTiming();
        view->render(&target);
    }
    state.SetLabel(first ? "first paint, covers decoded" : "repaint from the cache");
}
BENCHMARK(treePaintCovers)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

void readScaled(benchmark::State& state)
{
    const QString path = writeJpeg(4000, 3000);
    for (auto _ : state) benchmark::DoNotOptimize(ui::readImageScaled(path, 240));
}
BENCHMARK(readScaled)->Unit(benchmark::kMillisecond);

// Triangles wound around the vertical axis: the angle grows by 0.001 per index, so 200,000 of them
// make about 32 turns, while the radius swings between 0.2 and 0.4 and the height climbs in 100
// steps. For i = 150 the base lies at 0.4 × 50 / 100 = 0.2 and the tip at 0.204. Everything stays
// within the box that fitCamera600k passes, ±0.4 across and 0 to 0.4 high; a wider shape needs a
// wider box there.
std::vector<desktop::PreviewTriangle> triangles(int n)
{
    std::vector<desktop::PreviewTriangle> out(n);
    for (int i = 0; i < n; ++i) {
        const float a = i * 0.001F, r = 0.3F + 0.1F * std::sin(i * 0.01F);
        out[i].p0 = {r * std::cos(a), 0.4F * (i % 100) / 100, r * std::sin(a)};
        out[i].p1 = {r * std::cos(a + 0.01F), 0.4F * (i % 100) / 100, r * std::sin(a + 0.01F)};
        out[i].p2 = {r * std::cos(a), 0.4F * (i % 100 + 1) / 100, r * std::sin(a)};
        out[i].normal = {std::cos(a), 0, std::sin(a)};
        out[i].color = {0.8F, 0.8F, 0.78F};
    }
    return out;
}

void fitCamera600k(benchmark::State& state)
{
    desktop::AssetStudio studio;
    // Three corners of each of 200,000 triangles give the 600,000 points; only `points` is filled
    // before the camera is fitted.
    for (const desktop::PreviewTriangle& t : triangles(200000))
        for (const auto& p : {t.p0, t.p1, t.p2}) studio.points.push_back(p);
    for (auto _ : state) studio.fitCamera({-0.4, 0, -0.4}, {0.4, 0.4, 0.4});
}
BENCHMARK(fitCamera600k)->Unit(benchmark::kMillisecond);

void quickThumb200k(benchmark::State& state)
{
    const std::vector<desktop::PreviewTriangle> tris = triangles(200000);
    for (auto _ : state) benchmark::DoNotOptimize(ui::quickAssetThumbnail(tris, 320));
    state.SetLabel("160 px at ratio 2, on a worker");
}
BENCHMARK(quickThumb200k)->Unit(benchmark::kMillisecond);

// What the GUI thread does with a finished quick thumbnail before `ready`: the picture made a pixmap.
void quickThumbStored(benchmark::State& state)
{
    const QImage image = ui::quickAssetThumbnail(triangles(200000), 320);
    for (auto _ : state) {
        QPixmap picture = QPixmap::fromImage(image);
        picture.setDevicePixelRatio(2);
        benchmark::DoNotOptimize(picture);
    }
    state.SetLabel("GUI thread per ready");
}
BENCHMARK(quickThumbStored)->Unit(benchmark::kMicrosecond);

// A GLB of a 200,000-triangle grid (a 317 × 316 lattice bent into a half cylinder), written once.
std::string bigModel(const std::string& folder)
{
    const std::string path = folder + "/big.glb";
    scene::Scene model;
    model.materials.emplace_back().name = "finish";
    scene::Mesh& mesh = model.meshes.emplace_back();
    mesh.name = "grid";
    mesh.material = 0;
    // 317 × 316 cells of two triangles make 200,344. The loops below run to <= because the lattice
    // has one more vertex than cells each way: 318 × 317 = 100,806 vertices, too many for 16-bit
    // indices.
    const int cols = 317, rows = 316;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            const float a = 3.14159F * i / cols;
            mesh.positions.insert(mesh.positions.end(), {0.3F * std::cos(a), 0.5F * j / rows, 0.3F * std::sin(a)});
            mesh.normals.insert(mesh.normals.end(), {std::cos(a), 0, std::sin(a)});
            mesh.uvs.insert(mesh.uvs.end(), {float(i) / cols, float(j) / rows});
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // `v` is the cell's first corner and `w` the vertex one row above it. For i = 2, j =
            // 1: v = 320, w = 638, and the triangles are (320, 321, 639) and (320, 639, 638),
            // which share a diagonal and the same winding.
            const std::uint32_t v = j * (cols + 1) + i, w = v + cols + 1;
            mesh.indices.insert(mesh.indices.end(), {v, v + 1, w + 1, v, w + 1, w});
        }
    std::string error;
    if (!scene::writeGlb(model, path, error, nullptr)) std::fprintf(stderr, "%s\n", error.c_str());
    return path;
}

// The studio of a 200,000-triangle product: its scene build alone (0), the whole studio (1) and the
// preview triangles (2); the model read and parsed each time (0) or held by a model cache, as the
// session's cache holds it after the first picture (1).
void studio200k(benchmark::State& state)
{
    // Static, because the library enters this function several times for each of the six argument
    // pairs, and the model should be written once. The folder must come first, since the path is
    // made from it.
    static TempFolder folder;
    static const std::string written = bigModel(folder.path());
    model::Catalog catalog;
    model::Asset asset;
    asset.id = "big";
    asset.kind = "toilet";
    asset.size = {600, 600, 500};
    // Relative to `folders`, which holds the folder that bigModel wrote into; the name must match
    // the one used there.
    asset.model = "big.glb";
    catalog.assets[asset.id] = asset;
    const std::vector<std::string> folders{folder.path()};
    const int what = static_cast<int>(state.range(0));
    // A null cache means the file is read in every iteration. Otherwise each call starts with a
    // new cache that its iterations share.
    const std::shared_ptr<scene::ModelCache> models = state.range(1) ? scene::makeModelCache() : nullptr;
    for (auto _ : state) {
        if (what == 0) benchmark::DoNotOptimize(desktop::assetPreviewScene(asset, catalog, folders, models));
        if (what == 1) benchmark::DoNotOptimize(desktop::assetStudio(asset, catalog, folders, models));
        if (what == 2) benchmark::DoNotOptimize(desktop::assetPreviewTriangles(asset, catalog, folders, models));
    }
    const char* labels[] = {"scene build", "studio", "preview triangles"};
    state.SetLabel(std::string(labels[what]) + (models ? ", model cached" : ", model read each time"));
}
BENCHMARK(studio200k)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

// The floor under the studio and the preview triangles of that model: one plain copy of as many
// bytes as either writes (200,000 preview triangles of 64 bytes; the studio's points and copies).
void outputCopy(benchmark::State& state)
{
    const std::size_t bytes = 200000 * sizeof(desktop::PreviewTriangle);
    const std::vector<char> from(bytes, 1);
    // The vector zero-fills its bytes, so its pages are already in use when the timing starts;
    // outputCopyFresh differs in just this.
    std::vector<char> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetLabel("12.8 MB into a buffer written before");
}
BENCHMARK(outputCopy)->Unit(benchmark::kMillisecond);

// A fresh target each time, as the studio's lists are: the copy then also pays for new pages.
void outputCopyFresh(benchmark::State& state)
{
    const std::size_t bytes = 200000 * sizeof(desktop::PreviewTriangle);
    const std::vector<char> from(bytes, 1);
    for (auto _ : state) {
        // Plain new[] leaves the bytes uninitialised; std::make_unique<char[]>(bytes) would zero
        // them and touch every page before the copy. Allocation and release are timed too.
        std::unique_ptr<char[]> to(new char[bytes]);
        std::memcpy(to.get(), from.data(), bytes);
        // Handing the pointer out makes the buffer count as visible elsewhere, so that
        // ClobberMemory keeps the compiler from dropping the copy.
        benchmark::DoNotOptimize(to.get());
        benchmark::ClobberMemory();
    }
    state.SetLabel("12.8 MB into a newly allocated buffer");
}
BENCHMARK(outputCopyFresh)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed. With
    // "offscreen" the widgets render without a display, whatever the environment had set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::Theme::instance().apply(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
