// The selection outline in the brand colour and the fainter hover outline, per kind.
#include "desktop/interact/selection_helpers.h"
#include "input_fixture.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

using HighlightTest = InputFixture;

int brandPixels(const QImage& image, const QColor& brand, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - brand.red()) <= tolerance && std::abs(c.green() - brand.green()) <= tolerance &&
                std::abs(c.blue() - brand.blue()) <= tolerance)
                ++n;
        }
    return n;
}

TEST_F(HighlightTest, TheSelectionIsOutlinedInTheBrandColourAndTheHoverFainter)
{
    openFurnished();
    const QColor brand = Theme::instance().palette().brand;
    ws.select({});
    const int none = brandPixels(render(), brand, 6);
    ws.select({5, "bath", "", "o1", -1});
    const QImage selected = render();
    selected.save(QString::fromStdString(shotFile("p2-highlight-selected.png")));
    EXPECT_GT(brandPixels(selected, brand, 6), none + 200);
    // Hovered, the same outline is blended at 55 %: far fewer pixels keep the full brand colour.
    ws.select({});
    view->hoverSelection = {5, "bath", "", "o1", -1};
    const QImage hovered = render();
    hovered.save(QString::fromStdString(shotFile("p2-highlight-hover.png")));
    EXPECT_LT(brandPixels(hovered, brand, 6), none + 60);
    // A room is outlined only when selected.
    view->hoverSelection = {1, "bath", "", "", -1};
    const int roomHover = brandPixels(render(), brand, 6);
    view->hoverSelection = {};
    ws.select({1, "bath", "", "", -1});
    EXPECT_GT(brandPixels(render(), brand, 6), roomHover + 200);
    // A plan wall picked from its room stresses the room side.
    ws.select(desktop::planWallSelection(session.project, "w1", {1250, -50}));
    EXPECT_GT(brandPixels(render(), brand, 6), none + 300);
}

}  // namespace
}  // namespace qor::ui::testing
