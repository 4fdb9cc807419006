// The plan's door symbol in both themes: its swing arc stands out from the tiles under it, also with
// the door selected and the floor round it dimmed.

#include <algorithm>

#include <QImage>

#include "room/opening_outline.h"
#include "ui/kit/colour_contrast.h"
#include "plan_fixture.h"

namespace qor::ui::testing {
namespace {

// The strongest contrast between two pixels of the square of 7 px about the point.
double contrastAbout(const QImage& image, QPointF at)
{
    double lightest = 0, darkest = 1;
    QRgb light = 0, dark = 0;
    for (int y = int(at.y()) - 3; y <= int(at.y()) + 3; ++y)
        for (int x = int(at.x()) - 3; x <= int(at.x()) + 3; ++x) {
            const QRgb c = image.pixel(x, y);
            const double l = QColor(c).lightnessF();
            if (l >= lightest) lightest = l, light = c;
            if (l <= darkest) darkest = l, dark = c;
        }
    return contrastRatio(light, dark);
}

TEST_F(PlanFixture, TheDoorsSwingArcStandsOutInBothThemesAlsoSelected)
{
    const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
    for (const int mode : {1, 2}) {
        Theme::instance().apply(mode);
        openBathroom();
        view->fitView();
        const model::Room& room = session.project.rooms[0];
        const desktop::PlanGeometry* g = view->geometryFor(room.id);
        ASSERT_NE(g, nullptr);
        // The middle of the dashed swing arc of the door.
        std::vector<QPointF> arc;
        for (const desktop::OpeningOutlineShape& entry : g->drawing.openingOutlines)
            for (const model::SymbolLine& line : model::openingSymbol(entry.outline, model::OpeningKind(entry.kind),
                                                                       model::DoorType(entry.doorType), entry.style))
                if (line.style == model::SymbolStyle::Dashed && line.points.size() > 4)
                    arc.push_back(view->toScreen(line.points[line.points.size() / 2]));
        ASSERT_EQ(arc.size(), 1u);
        for (const bool selected : {false, true}) {
            if (selected) ws.select(desktop::Selection{4, room.id, {}, "door", -1});
            const QImage shot = render();
            const QString file = dir + QStringLiteral("/plan-door-%1%2.png").arg(mode == 2 ? "dark" : "light", selected ? "-selected" : "");
            EXPECT_TRUE(shot.save(file)) << file.toStdString();
            EXPECT_GE(contrastAbout(shot, arc[0]), 3.0) << file.toStdString();
        }
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
