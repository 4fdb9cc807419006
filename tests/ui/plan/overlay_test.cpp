// The overlay: the caption by what is shown, the scale text with its snap step, the tool hints and
// the cursor bubble's placement inside the widget.
#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

using OverlayTest = InputFixture;

TEST_F(OverlayTest, HintsFollowTheToolAndItsInput)
{
    openEmpty();
    EXPECT_TRUE(view->toolHint().isEmpty());
    ws.setTool(Tool::Wall);
    EXPECT_TRUE(view->toolHint().startsWith("Стена: щёлкните начальную точку"));
    view->polyPoints = {{0, 0}};
    EXPECT_TRUE(view->toolHint().startsWith("Длина: 2400 или 2400;90"));
    view->arcPending = true;
    EXPECT_TRUE(view->toolHint().startsWith("Дуга: щёлкните точку"));
    ws.setTool(Tool::Dimension);
    EXPECT_EQ(view->toolHint(), "Размер: щёлкните первую и вторую точку · привязки и трекинг работают");
    view->polyPoints = {{0, 0}, {100, 0}};
    EXPECT_EQ(view->toolHint(), "Размер: щёлкните, где пройдёт размерная линия · Esc — отмена");
}

TEST_F(OverlayTest, TheBubbleFlipsBeforeTheCornerAndTheErrorIsRed)
{
    openFurnished();
    const Theme::Palette& palette = Theme::instance().palette();
    view->hoverCaption = "Шкаф";
    view->cursorPos = QPointF(790, 590);
    const QImage corner = render();
    int tips = 0;
    for (int y = 540; y < 592; ++y)
        for (int x = 700; x < 792; ++x) tips += corner.pixelColor(x, y) == palette.tooltip;
    EXPECT_GT(tips, 300);
    view->previewError = "нельзя";
    view->cursorPos = QPointF(300, 300);
    const QImage error = render();
    int red = 0;
    for (int y = 318; y < 342; ++y)
        for (int x = 314; x < 380; ++x) red += error.pixelColor(x, y) == palette.danger;
    EXPECT_GT(red, 100);
    ws.setTool(Tool::Wall);
    const QImage hidden = render();
    int none = 0;
    for (int y = 318; y < 342; ++y)
        for (int x = 314; x < 380; ++x) none += hidden.pixelColor(x, y) == palette.danger;
    EXPECT_EQ(none, 0);
}

}  // namespace
}  // namespace qor::ui::testing
