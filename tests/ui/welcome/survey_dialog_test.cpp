/*
 * Types into the rows and height field of a SurveyDialog and checks the contour, heights and
 * acceptance that result. The dialog is never shown or run, since its fields and checks are called
 * directly. The scaling of a contour to the sketch area is tested apart, through the free function
 * sketchPoints.
 */
#include <QLineEdit>

#include <gtest/gtest.h>

#include "ui/welcome/survey_dialog.h"

namespace qor::ui::testing {
namespace {

TEST(SurveyDialog, StartsAsARectangleAndClosesAnOpenWalkAlongTheLastWall)
{
    SurveyDialog dialog(nullptr);
    ASSERT_EQ(dialog.rows.size(), 4u);
    EXPECT_EQ(dialog.contour().size(), 4u);
    EXPECT_EQ(dialog.roomHeight(), 2700.0);
    // The last wall typed 100 mm short: the contour still closes, with the last wall recomputed.
    dialog.rows[3].length->setText(QStringLiteral("1900"));
    const geom::Polygon closed = dialog.contour();
    ASSERT_EQ(closed.size(), 4u);
    // The fourth corner comes from the first three walls, so the length typed for the last one
    // does not move it.
    EXPECT_NEAR(closed[3].x, 0.0, 1e-6);
    // Units and decimal commas read; an empty corner height is 0.
    dialog.rows[0].height->setText(QStringLiteral("2,71 м"));
    dialog.heightField->setText(QStringLiteral("2,6 м"));
    EXPECT_NEAR(dialog.cornerHeights()[0], 2710.0, 1e-6);
    EXPECT_EQ(dialog.cornerHeights()[1], 0.0);
    EXPECT_NEAR(dialog.roomHeight(), 2600.0, 1e-6);
}

TEST(SurveyDialog, RefusesWallsThatDoNotReadAndKeepsThreeRows)
{
    SurveyDialog dialog(nullptr);
    std::vector<model::SurveyWall> walls;
    for (const char* bad : {"", "0", "-5", "abc"}) {
        dialog.rows[2].length->setText(QLatin1String(bad));
        EXPECT_FALSE(dialog.readWalls(walls)) << bad;
        EXPECT_FALSE(dialog.acceptCheck()) << bad;
        // One unreadable wall empties the whole contour; no partial outline is returned.
        EXPECT_TRUE(dialog.contour().empty());
    }
    dialog.rows[2].length->setText(QStringLiteral("3000"));
    dialog.rows[2].angle->setText(QStringLiteral("360"));
    EXPECT_FALSE(dialog.readWalls(walls));
    dialog.rows[2].angle->setText(QStringLiteral("90"));
    // The walls read again here, so the refusal comes from the room height alone.
    dialog.heightField->setText(QStringLiteral("500"));
    EXPECT_FALSE(dialog.acceptCheck());
    dialog.heightField->setText(QStringLiteral("2700"));
    EXPECT_TRUE(dialog.acceptCheck());
    // The first call takes four rows to three; the other two change nothing, as a polygon needs
    // three walls.
    for (int i = 0; i < 3; ++i) dialog.removeRow();
    EXPECT_EQ(dialog.rows.size(), 3u);
}

TEST(SurveyDialog, SketchFitsTheContourInsideTheMarginWithYUp)
{
    // The margins leave 400 × 160, giving scales of 0,1 across and 0,16 up. The smaller one is
    // used, so x runs from 20 to 20 + 4000 × 0,1 = 420.
    const auto points = sketchPoints({{0, 0}, {4000, 0}, {4000, 1000}, {0, 1000}}, QSizeF(440, 200), 20);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_DOUBLE_EQ(points[0].x(), 20.0);
    EXPECT_DOUBLE_EQ(points[1].x(), 420.0);
    EXPECT_GT(points[0].y(), points[2].y());
    EXPECT_TRUE(sketchPoints({}, QSizeF(10, 10), 1).empty());
}

}  // namespace
}  // namespace qor::ui::testing
