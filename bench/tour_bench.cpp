// The room tour's costs: the shot points of the reference bathroom (on the GUI thread in
// refreshRooms) and of a 20 × 15 m room with 10 obstacles, the encoding of a "max" panorama, the
// archive of 10 rooms with "max" panoramas, and one paint of the tour plan.
#include <chrono>
#include <cstdio>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "fixtures/reference_bathroom.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "ui/cloud/room_tour_window.h"
#include "ui/cloud/tour_archive.h"
#include "ui/cloud/tour_plan_view.h"
#include "ui/cloud/tour_points.h"
#include "ui/kit/theme.h"

namespace {

using namespace qor;

// The project and catalogue are built before the loop, so only the search for the shot points is
// timed.
void BM_TourPointsBathroom(benchmark::State& state)
{
    model::Project project;
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    project.rooms = {fixtures::bathroom::bathRoom(catalog)};
    for (auto _ : state) benchmark::DoNotOptimize(ui::defaultTourPoints(project, &catalog));
}
BENCHMARK(BM_TourPointsBathroom)->Unit(benchmark::kMillisecond);

void BM_TourPointsLargeRoom(benchmark::State& state)
{
    model::Room room = model::rectRoom("Зал", 20000, 15000, 3000);
    // The corners step 1700 in x, from 1500 to 16800, while y cycles through 2000, 2900 and 3800;
    // box 3 is back at y 2000 with x 6600. The step is wider than a 600 box, so no two boxes
    // overlap.
    for (int i = 0; i < 10; ++i) {
        model::Solid box;
        box.footprint = geom::rect(1500.0 + 1700.0 * i, 2000.0 + 900.0 * (i % 3), 600, 600);
        room.solids.push_back(box);
    }
    for (auto _ : state) benchmark::DoNotOptimize(ui::defaultTourPoint(room, nullptr));
}
BENCHMARK(BM_TourPointsLargeRoom)->Unit(benchmark::kMillisecond);

QImage maxPanorama()
{
    QImage picture(6144, 3072, QImage::Format_RGBA8888);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = picture.scanLine(y);
        // x counts bytes, not pixels: four per pixel, so a row takes 24576 writes, alpha included.
        // The mask wraps the ramp: in row 0, byte 36 is 252 and byte 37 is 259 & 255 = 3.
        for (int x = 0; x < picture.width() * 4; ++x) line[x] = static_cast<uchar>((x * 7 + y * 3) & 0xFF);
    }
    return picture;
}

// The three encodes of savePanorama, as its worker runs them.
void BM_PanoramaEncode(benchmark::State& state)
{
    const QImage picture = maxPanorama();
    for (auto _ : state) {
        // The conversion is part of the timed work but done once per iteration; both smaller
        // pictures are scaled from this full-size copy, not from each other.
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        benchmark::DoNotOptimize(ui::encodeJpeg(rgb, 90));
        benchmark::DoNotOptimize(ui::encodeJpeg(rgb.scaled(4096, 2048, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 88));
        benchmark::DoNotOptimize(ui::encodeJpeg(rgb.scaled(1024, 512, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 80));
    }
}
BENCHMARK(BM_PanoramaEncode)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TourArchiveTenMaxRooms(benchmark::State& state)
{
    model::Project project;
    for (int i = 0; i < 10; ++i) project.rooms.push_back(model::rectRoom("Комната", 3000, 2500, 2700));
    const std::vector<ui::TourPoint> points = ui::defaultTourPoints(project, nullptr);
    const QImage rgb = maxPanorama().convertToFormat(QImage::Format_RGB888);
    // All encoding happens here, before the loop, so the timing covers only the writing of the
    // archive.
    ui::TourImage image{"p-0123456789.jpg", "pm-0123456789.jpg", "ps-0123456789.jpg", ui::encodeJpeg(rgb, 90),
                        ui::encodeJpeg(rgb.scaled(4096, 2048), 88), ui::encodeJpeg(rgb.scaled(1024, 512), 80), 6144};
    // Sized from the points, so there is one image per point however many points the rooms yield.
    const std::vector<ui::TourImage> images(points.size(), image);
    for (auto _ : state) benchmark::DoNotOptimize(ui::writeTourArchive(project, "Тур", points, images));
    // Decimal megabytes of the JPEG data handed over for all images, not the size of the finished
    // archive.
    state.counters["MB"] = static_cast<double>(images.size()) *
                           static_cast<double>(image.jpeg.size() + image.medium.size() + image.preview.size()) / 1e6;
}
BENCHMARK(BM_TourArchiveTenMaxRooms)->Unit(benchmark::kMillisecond);

void BM_TourPlanPaint(benchmark::State& state)
{
    model::Project project;
    for (int i = 0; i < 6; ++i) project.rooms.push_back(model::rectRoom("Комната", 3000, 2500, 2700));
    // The view gets the address of this vector, which is declared first and so outlives it.
    std::vector<ui::TourPoint> points = ui::defaultTourPoints(project, nullptr);
    ui::TourPlanView view(nullptr);
    view.resize(780, 440);
    std::vector<geom::Polygon> rooms;
    std::vector<geom::Vec2> origins;
    for (int i = 0; i < 6; ++i) {
        rooms.push_back(project.rooms[static_cast<std::size_t>(i)].contour);
        // Rooms 3000 wide at a pitch of 4000 stand in one row with gaps of 1000: room 2 starts at
        // x 8000.
        origins.push_back({4000.0 * i, 0});
    }
    view.setRooms(rooms, origins);
    view.setPoints(&points);
    view.setProgress(2, {true, true, false, false, false, false});
    // Allocated once at the view's size, so the loop times painting alone.
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) view.render(&target);
}
BENCHMARK(BM_TourPlanPaint)->Unit(benchmark::kMillisecond);

}  // namespace

// The plan view is a widget and needs a live QApplication, hence a main of its own rather than
// BENCHMARK_MAIN.
int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first; a
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    // setPath does not affect QSettings objects that already exist, so the redirection precedes
    // the theme and the benchmarks. User-scope settings opened later land in the temporary
    // directory, which is removed when main returns.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    ui::Theme::instance().apply(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
