// The user's own tiles and models: the own-tile editor's rebuild with 12 big photos (first and
// cached), its preview's painting, the relief built from a 6000 × 4000 photo, the import preview at
// growing triangle counts, and adding a model with a 50 MB texture to the catalogue.
#include <fstream>
#include <random>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "temp_folder.h"
#include "ui/properties/import_draft.h"
#include "ui/properties/property_panel.h"
#include "ui/properties/tile_preview.h"
#include "ui/thumbs/tile_pictures.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

// Members are declared in the order they depend on each other: the session is configured from the
// folder, the workspace refers to the session, and the panel points at the workspace. Destruction
// runs the other way, so the panel goes first and the folder last. Keep this order when adding
// members.
struct Panel {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    std::unique_ptr<ui::Inspector> panel;

    Panel()
    {
        session.newProject("Проверка", 2700);
        panel = std::make_unique<ui::Inspector>(&ws, nullptr);
        panel->resize(360, 800);
        panel->show();
        // Handles the events that showing the widget queued, so they do not fall into a case's
        // first measurement.
        QApplication::processEvents();
    }
    void rebuild()
    {
        // The rebuild and the events it queues count as one step, so a case that times this call
        // also pays for the work Qt puts off to the event loop.
        panel->rebuild();
        QApplication::processEvents();
    }
};

// A photo of the size with a smooth pattern (so it decodes like a photo, not like a flat fill).
std::string photo(const std::string& path, int w, int h, int seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    // The remainder keeps the hue within the 0 to 359 that fromHsv takes, and the two factors
    // spread the seeds apart: seed 3 runs from hue 87 to 159, seed 11 from 319 to 223.
    g.setColorAt(0, QColor::fromHsv(seed * 29 % 360, 80, 200));
    g.setColorAt(1, QColor::fromHsv(seed * 53 % 360, 120, 90));
    p.fillRect(image.rect(), g);
    // The painter must let go of the image before it is saved.
    p.end();
    image.save(QString::fromStdString(path), "JPG", 90);
    return path;
}

// Twelve 4000 × 3000 photos, made once for the whole run.
const std::vector<std::string>& twelvePhotos()
{
    // Static like the paths below, so the files exist for as long as the paths are handed out.
    static TempFolder folder;
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> made;
        for (int i = 0; i < 12; ++i) made.push_back(photo(folder.file("p" + std::to_string(i) + ".jpg"), 4000, 3000, i));
        return made;
    }();
    return paths;
}

void ownTilePageTwelvePhotos(benchmark::State& state)
{
    Panel p;
    p.panel->tileDraft.photos = twelvePhotos();
    // Every photo with a relief built from it: the page shows twelve shaded previews and sliders.
    for (std::size_t i = 0; i < 12; ++i) {
        // A reference into the draft: the two assignments below fill the maps of photo i in place.
        desktop::FaceMaps& maps = desktop::faceMapsAt(p.panel->tileDraft, i);
        maps.normal = ui::reliefMapFile(QString::fromStdString(p.panel->tileDraft.photos[i]), 40, nullptr).toStdString();
        // The same 40 that the map above was built with; change the two together.
        maps.relief = 40;
    }
    // Counts the maps that were really built and reports the number: 12 when all succeeded, fewer
    // when reliefMapFile gave back an empty path for some photo.
    int maps = 0;
    for (const desktop::FaceMaps& m : p.panel->tileDraft.faceMaps) maps += !m.normal.empty();
    state.counters["normal_maps"] = maps;
    p.panel->specialPage = QStringLiteral("newTile");
    // The first build is timed by hand and reported on its own, because the loop's average would
    // hide it. The loop below then measures rebuilds of a page that has already been shown once.
    const auto start = std::chrono::steady_clock::now();
    p.rebuild();
    state.counters["first_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (auto _ : state) p.rebuild();
}
BENCHMARK(ownTilePageTwelvePhotos)->Unit(benchmark::kMillisecond);

void tilePreviewPaint(benchmark::State& state)
{
    Panel p;
    desktop::TileDraft draft;
    draft.length = "600";
    draft.width = "300";
    const std::vector<std::string> photos = twelvePhotos();
    // The first argument picks how many photos the draft gets. It may not exceed 12, the length of
    // the list, or the end iterator would run past it.
    draft.photos.assign(photos.begin(), photos.begin() + state.range(0));
    ui::TilePreview preview(p.session, draft, nullptr);
    preview.resize(328, 168);
    const double ratio = double(state.range(1));
    // The target has device pixels while the widget is measured in logical ones: at ratio 2 it is
    // 656 × 336 pixels for a widget of 328 × 168. Setting the ratio on the image makes the
    // rendering fill it.
    QImage target(int(328 * ratio), int(168 * ratio), QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    preview.render(&target);  // the pictures come into the cache once
    for (auto _ : state) preview.render(&target);
}
BENCHMARK(tilePreviewPaint)->ArgNames({"pictures", "ratio"})->ArgsProduct({{0, 1, 12}, {1, 2}})->Unit(benchmark::kMillisecond);

void reliefFromBigPhoto(benchmark::State& state)
{
    TempFolder folder;
    const QString path = QString::fromStdString(photo(folder.file("big.jpg"), 6000, 4000, 3));
    int strength = 1;
    for (auto _ : state) {
        QString error;
        // The strength changes with each call, running 1, 2 … 99, 0 and round again, so two
        // neighbouring iterations do not ask for the same map.
        benchmark::DoNotOptimize(ui::reliefMapFile(path, strength++ % 100, &error));
    }
}
BENCHMARK(reliefFromBigPhoto)->Unit(benchmark::kMillisecond);

void importPreview(benchmark::State& state)
{
    std::vector<scene::ImportedTriangle> triangles;
    // With a fixed seed a smaller case is a prefix of a larger one: the 4000 case holds the same
    // first 3999 triangles as the 3999 case plus one more, so their times compare directly.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0, 600);
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        const geom::Vec3 a{at(random) - 300, -at(random), at(random)};
        triangles.push_back({{a, a + geom::Vec3{20, 0, 0}, a + geom::Vec3{0, 0, 20}}, 0});
    }
    for (auto _ : state) benchmark::DoNotOptimize(ui::renderImportPreview(triangles, 300, 210, 2));
}
BENCHMARK(importPreview)->Arg(3999)->Arg(4000)->Arg(20000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void addModelWithBigTexture(benchmark::State& state)
{
    Panel p;
    // A 4096 × 4096 noise picture: a PNG of about 50 MB, beside a box that uses it.
    QImage noise(4096, 4096, QImage::Format_RGB32);
    std::mt19937 random(11);
    for (int y = 0; y < noise.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(noise.scanLine(y));
        // The mask sets alpha to opaque and leaves 24 random bits a pixel. Noise does not
        // compress, so the file stays near 4096 × 4096 × 3 bytes, about 50.3 million.
        for (int x = 0; x < noise.width(); ++x) row[x] = random() | 0xFF000000U;
    }
    noise.save(QString::fromStdString(p.folder.file("big.png")), "PNG", 0);
    std::ofstream(p.folder.file("box.mtl")) << "newmtl Skin\nKd 1 1 1\nmap_Kd big.png\n";
    std::ofstream obj(p.folder.file("box.obj"));
    // Four corners of a 600 × 850 rectangle with a texture corner each, and two triangles that
    // share the diagonal from corner 1 to corner 3.
    obj << "mtllib box.mtl\nusemtl Skin\nv 0 0 0\nv 600 0 0\nv 600 850 0\nv 0 850 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
           "f 1/1 2/2 3/3\nf 1/1 3/3 4/4\n";
    // Flushes the text to disk before the panel reads the file; the material file above was a
    // temporary stream, closed at the end of its statement.
    obj.close();
    state.counters["texture_MB"] = double(std::filesystem::file_size(p.folder.file("big.png"))) / 1e6;
    for (auto _ : state) {
        p.panel->loadImportModel(QString::fromStdString(p.folder.file("box.obj")));
        // The button is found by its visible label, so this text must follow the label in the
        // panel; without a match the loop would time the loading alone.
        for (QPushButton* b : p.panel->page->findChildren<QPushButton*>())
            if (b->text() == "Добавить в каталог") b->click();
        // The events left after the click are handled off the clock, so the time covers loading
        // and the click itself.
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(addModelWithBigTexture)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name when the application object is constructed, so this has to come
    // first. The cases create widgets, which need that object, hence a main of its own here
    // instead of BENCHMARK_MAIN.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
