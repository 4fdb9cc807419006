#pragma once
// A plan canvas in a plain host widget over a workspace whose session holds the reference bathroom
// (drawn from four plan walls) or an empty project, painted into images.

#include <algorithm>
#include <cstdlib>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui::testing {

/// How two pictures of a 32-bit format differ: the pixels whose channels differ by more than
/// `tolerance`, and the largest channel difference; every pixel when their sizes differ.
struct PixelDifference {
    int count = 0;
    int largest = 0;
};

inline PixelDifference pixelDifference(const QImage& a, const QImage& b, int tolerance)
{
    PixelDifference out;
    if (a.size() != b.size()) return {a.width() * a.height(), 255};
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                    std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
            out.count += d > tolerance;
            out.largest = std::max(out.largest, d);
        }
    }
    return out;
}

class PlanFixture : public ::testing::Test {
protected:
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    Workspace ws{session, nullptr};
    QWidget host;
    PlanView* view = new PlanView(&ws, &host);

    PlanFixture()
    {
        Theme::instance().apply(1);
        host.resize(800, 600);
        view->resize(800, 600);
    }

    /// Opens an empty project and lets the workspace announce it.
    void openEmpty()
    {
        session.newProject("План", 2700);
        ws.reset();
    }

    /// Opens the reference bathroom, its articles coloured, bounded by its four plan walls.
    void openBathroom()
    {
        namespace bath = fixtures::bathroom;
        session.newProject("Ванная", 2700);
        model::Catalog catalog = bath::bathCatalog();
        for (auto& [id, sku] : catalog.skus) sku.color = id == bath::kFloorTile ? "#C8B89A" : "#E8EEF2";
        session.catalog = catalog;
        ++session.catalogVersion;
        session.project.floorPlan.walls = {bath::planWall("w1", {{-50, -50}, {2550, -50}}),
                                           bath::planWall("w2", {{2550, -50}, {2550, 3050}}, 0.129),
                                           bath::planWall("w3", {{2550, 3050}, {-50, 3050}}),
                                           bath::planWall("w4", {{-50, 3050}, {-50, -50}})};
        session.project.floorPlan.walls[1].material = model::BaseMaterial::Brick;
        model::Room room = bath::bathRoom(session.catalog);
        room.name = "Ванная";
        session.project.rooms = {room};
        ws.reset();
    }

    /// The bathroom with a wooden column standing across its first wall.
    void openBathroomWithColumn()
    {
        openBathroom();
        model::Column column;
        column.id = "c1";
        column.polygon = geom::rect(1000, -400, 300, 500);
        column.material = model::BaseMaterial::Wood;
        session.project.floorPlan.columns.push_back(column);
        ws.documentChanged();
    }

    /// Paints the canvas into an image of its size.
    QImage render()
    {
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        view->render(&image);
        return image;
    }
};

}  // namespace qor::ui::testing
