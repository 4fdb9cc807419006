// The brush chip and the project tile tray over a bare canvas widget.

#include <QLabel>
#include <QToolButton>

#include "ui/kit/theme.h"
#include "ui/window/brush_chip.h"
#include "ui/window/project_tray.h"
#include "../workspace/workspace_fixture.h"

namespace qor::ui::testing {
namespace {

/// Room A's four walls carry tiles T1…T4 and room B's floor T5…T8 (in its slots); T1 is red.
class CanvasOverlayTest : public WorkspaceTest {
protected:
    QWidget canvas;

    CanvasOverlayTest()
    {
        for (int i = 1; i <= 8; ++i) {
            model::Sku sku;
            sku.id = "T" + std::to_string(i);
            sku.name = "Плитка " + std::to_string(i);
            sku.size = {300, 200};
            session.catalog.skus[sku.id] = sku;
        }
        session.catalog.skus["T1"].color = "#FF0000";
        model::Room& a = session.project.rooms.at(0);
        for (int w = 0; w < 4; ++w) a.finishes["wall:" + std::to_string(w)].skuSlots = {"T" + std::to_string(w + 1)};
        session.project.rooms.at(1).finishes["floor"].skuSlots = {"T5", "T6", "T7", "T8"};
        canvas.resize(1200, 700);
        ws.setRoom(roomIdOf(0));
    }
};

TEST_F(CanvasOverlayTest, ChipFollowsTheBrushAndKeepsClearOfPanelsAndTray)
{
    BrushChip chip(&ws, &canvas);
    EXPECT_TRUE(chip.isHidden());
    ws.setBrush("T1");
    ASSERT_FALSE(chip.isHidden());
    EXPECT_EQ(chip.titleLabel()->text(), "Кладём: Плитка 1");
    EXPECT_EQ(chip.swatchColor(), QColor(Qt::red));
    const int f = Theme::instance().metrics().floatInset;
    EXPECT_EQ(chip.pos(), QPoint(f, 699 - f - chip.height()));
    chip.setBottomInset(50);
    chip.setInsets(30, 0);
    EXPECT_EQ(chip.pos(), QPoint(30 + f, 699 - 50 - f - chip.height()));
    EXPECT_EQ(chip.occupiedHeight(), chip.height() + 8);
    // The hint needs the home width beside the panels: 1000 − 60 is too narrow.
    canvas.resize(1000, 700);
    chip.setInsets(30, 30);
    EXPECT_TRUE(chip.hintLabel()->isHidden());
    canvas.resize(1100, 700);
    chip.place();
    EXPECT_FALSE(chip.hintLabel()->isHidden());
    // An unknown article has no colour; the close button takes the brush off and hides the chip.
    ws.setBrush("nosuch");
    EXPECT_FALSE(chip.swatchColor().isValid());
    chip.closeButton()->click();
    EXPECT_TRUE(ws.brush.empty());
    EXPECT_TRUE(chip.isHidden());
    EXPECT_EQ(chip.occupiedHeight(), 0);
}

TEST_F(CanvasOverlayTest, TrayOffersSixUsedTilesCurrentRoomFirstAndKeepsTheTakenBrush)
{
    ProjectTray tray(&ws, &canvas);
    int changed = 0;
    QObject::connect(&tray, &ProjectTray::changed, [&] { ++changed; });
    tray.refresh();
    EXPECT_EQ(tray.shownIds(), (std::vector<std::string>{"T1", "T2", "T3", "T4", "T5", "T6"}));
    EXPECT_FALSE(tray.isHidden());
    EXPECT_EQ(changed, 1);
    const int f = Theme::instance().metrics().floatInset;
    EXPECT_EQ(tray.pos(), QPoint(f, 699 - f - tray.height()));
    ws.setRoom(roomIdOf(1));
    EXPECT_EQ(tray.shownIds(), (std::vector<std::string>{"T5", "T6", "T7", "T8", "T1", "T2"}));
    EXPECT_EQ(changed, 1) << "staying visible emits nothing";

    // A click puts the tile on the brush and keeps it; its swatch is outlined after the rebuild.
    const QList<QToolButton*> buttons = tray.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    QToolButton* first = nullptr;
    for (QToolButton* b : buttons)
        if (b->isVisibleTo(&tray) && b->toolTip() == "Плитка 5 · 20×30 — взять кистью") first = b;
    ASSERT_NE(first, nullptr);
    first->click();
    EXPECT_EQ(ws.brush, "T5");
    EXPECT_TRUE(ws.keepBrush);

    // Without catalogue tiles the tray hides, once.
    for (model::Room& room : session.project.rooms) room.finishes.clear();
    tray.refresh();
    EXPECT_TRUE(tray.isHidden());
    EXPECT_EQ(changed, 2);
    tray.refresh();
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(tray.occupiedHeight(), 0);
}

TEST_F(CanvasOverlayTest, DisallowedTrayHides)
{
    ProjectTray tray(&ws, &canvas);
    tray.refresh();
    ASSERT_FALSE(tray.isHidden());
    tray.setAllowed(false);
    EXPECT_TRUE(tray.isHidden());
    EXPECT_TRUE(tray.shownIds().empty());
    tray.setAllowed(true);
    EXPECT_FALSE(tray.isHidden());
}

}  // namespace
}  // namespace qor::ui::testing
