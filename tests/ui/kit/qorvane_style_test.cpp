/*
 * Checks the answers the style gives without painting: metrics, hints, sizes, sub-control
 * rectangles and the changes made by polishing a widget. Expected values are tables of numbers, or
 * the result of the Fusion base where the style should add to it or leave it alone. Most tests
 * call the fixture's `style` directly with a hand-made option. The size hints of whole widgets and
 * the tool tip go through the application's style instead, so those checks also depend on how the
 * application was set up.
 */
#include "ui/kit/qorvane_style.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStyleFactory>
#include <QTabBar>
#include <QToolButton>
#include <QToolTip>

#include <memory>

#include "ui/kit/style_test_support.h"

namespace qor::ui {
namespace {

using style_test::StyleTest;
using QorvaneStyleTest = StyleTest;

// The table is queried without option or widget, so these are the defaults. The separator extent
// is the one value here that is also checked with a widget, and it then changes from 16 to 9.
TEST_F(QorvaneStyleTest, PixelMetricsFollowTheTable)
{
    struct Case {
        QStyle::PixelMetric metric;
        int value;
    };
    const Case cases[] = {
        {QStyle::PM_ButtonMargin, 12},          {QStyle::PM_MenuButtonIndicator, 14},
        {QStyle::PM_TabBarTabVSpace, 14},       {QStyle::PM_ButtonShiftHorizontal, 0},
        {QStyle::PM_ButtonShiftVertical, 0},    {QStyle::PM_TabBarBaseOverlap, 0},
        {QStyle::PM_ToolBarFrameWidth, 0},      {QStyle::PM_DefaultFrameWidth, 1},
        {QStyle::PM_ScrollBarExtent, 10},       {QStyle::PM_ScrollBarSliderMin, 32},
        {QStyle::PM_SliderThickness, 20},       {QStyle::PM_SliderControlThickness, 16},
        {QStyle::PM_SliderLength, 16},          {QStyle::PM_IndicatorWidth, 16},
        {QStyle::PM_IndicatorHeight, 16},       {QStyle::PM_ExclusiveIndicatorWidth, 16},
        {QStyle::PM_ExclusiveIndicatorHeight, 16}, {QStyle::PM_DockWidgetSeparatorExtent, 4},
        {QStyle::PM_SplitterWidth, 4},          {QStyle::PM_TabBarTabHSpace, 24},
        {QStyle::PM_ToolBarExtensionExtent, 24}, {QStyle::PM_ToolBarItemSpacing, 2},
        {QStyle::PM_ToolBarItemMargin, 6},      {QStyle::PM_ToolTipLabelFrameWidth, 6},
        {QStyle::PM_ToolBarSeparatorExtent, 16}, {QStyle::PM_ToolBarIconSize, 18},
        {QStyle::PM_SmallIconSize, 16},         {QStyle::PM_ButtonIconSize, 16},
        {QStyle::PM_CheckBoxLabelSpacing, 8},   {QStyle::PM_RadioButtonLabelSpacing, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(style.pixelMetric(c.metric), c.value) << "metric " << c.metric;

    // Here the named widget itself is passed; in the tool button tests the name sits on the
    // button's parent. The style has to recognise both.
    QWidget context;
    context.setObjectName("toolbarContext");
    EXPECT_EQ(style.pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, &context), 9);
    // A metric the table leaves alone comes from Fusion.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    // The value is compared with a fresh Fusion style and not with a number, so the check does not
    // depend on what Fusion returns.
    EXPECT_EQ(style.pixelMetric(QStyle::PM_TitleBarHeight), fusion->pixelMetric(QStyle::PM_TitleBarHeight));
}

TEST_F(QorvaneStyleTest, StyleHintsFollowTheTable)
{
    struct Case {
        QStyle::StyleHint hint;
        int value;
    };
    // Several of these switch off base behaviour with 0. The left button as an absolute-set button
    // makes a click on a slider's track jump to that spot instead of moving by a page.
    const Case cases[] = {
        {QStyle::SH_DitherDisabledText, 0},
        {QStyle::SH_ComboBox_Popup, 0},
        {QStyle::SH_UnderlineShortcut, 0},
        {QStyle::SH_ItemView_ShowDecorationSelected, 0},
        {QStyle::SH_Menu_SubMenuPopupDelay, 120},
        {QStyle::SH_ToolTipLabel_Opacity, 255},
        {QStyle::SH_Slider_AbsoluteSetButtons, int(Qt::LeftButton)},
        {QStyle::SH_Widget_Animation_Duration, 200},
    };
    for (const Case& c : cases) EXPECT_EQ(style.styleHint(c.hint), c.value) << "hint " << c.hint;
}

// The width is the contents plus 14 px on both sides, or 8 px for ghost and danger: 50 + 28 = 78
// and 50 + 16 = 66. An icon adds 6 px, giving 84 and 72. The height is the contents plus 8 px but
// at least 30: 16 + 8 = 24 is raised to 30, while 40 + 8 = 48 stays.
TEST_F(QorvaneStyleTest, PushButtonSizeAddsVariantPaddingAndKeepsTheRowHeight)
{
    struct Case {
        const char* variant;
        bool icon;
        QSize contents;
        QSize expected;
    };
    const Case cases[] = {
        {"", false, {50, 16}, {78, 30}},        {"primary", false, {50, 16}, {78, 30}},
        {"ghost", false, {50, 16}, {66, 30}},   {"danger", false, {50, 16}, {66, 30}},
        {"", true, {50, 16}, {84, 30}},         {"ghost", true, {50, 40}, {72, 48}},
    };
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    for (const Case& c : cases) {
        QPushButton button;
        button.setProperty("variant", c.variant);
        QStyleOptionButton option;
        // The contents size comes from the table, so this text adds no width of its own.
        option.text = "OK";
        if (c.icon) option.icon = QIcon(pixmap);
        EXPECT_EQ(style.sizeFromContents(QStyle::CT_PushButton, &option, c.contents, &button), c.expected)
            << c.variant << (c.icon ? " with icon" : "");
    }
}

// An icon gets 10 px of width and a text 16 px, so 16 gives 26 and 40 gives 56. A menu adds 12 px
// for its arrow, but not with "noArrow" or a split button. A segment adds 24 px and is 26 px high.
// In the context bar 38 × 36 is a minimum: the plain icon is raised to it, while 60 + 16 + 12 = 88
// goes beyond.
TEST_F(QorvaneStyleTest, ToolButtonSizeDependsOnItsKindMenuAndText)
{
    struct Case {
        const char* name;
        const char* property;
        bool inContext;
        QStyleOptionToolButton::ToolButtonFeatures features;
        bool text;
        QSize contents;
        QSize expected;
    };
    using F = QStyleOptionToolButton;
    const Case cases[] = {
        {"plain icon", nullptr, false, F::None, false, {16, 16}, {26, 28}},
        {"with text", nullptr, false, F::None, true, {40, 16}, {56, 28}},
        {"menu", nullptr, false, F::HasMenu, false, {16, 16}, {38, 28}},
        {"menu without arrow", "noArrow", false, F::HasMenu, false, {16, 16}, {26, 28}},
        {"split menu", nullptr, false, F::HasMenu | F::MenuButtonPopup, false, {16, 16}, {26, 28}},
        {"tall contents", nullptr, false, F::None, false, {16, 30}, {26, 38}},
        {"segment", "seg", false, F::None, true, {40, 16}, {64, 26}},
        {"context bar", nullptr, true, F::None, false, {16, 16}, {38, 36}},
        {"wide in context bar", nullptr, true, F::HasMenu, true, {60, 16}, {88, 36}},
    };
    for (const Case& c : cases) {
        QWidget parent;
        if (c.inContext) parent.setObjectName("toolbarContext");
        // The parent owns the button and carries the context name, so it has to live until the
        // size has been computed.
        auto* button = new QToolButton(&parent);
        if (c.property) button->setProperty(c.property, true);
        QStyleOptionToolButton option;
        option.features = c.features;
        // The text below is set in all cases, so only the button style tells icon-only buttons
        // from those with text. Testing the text for being empty would give the icon cases the
        // wider padding.
        option.toolButtonStyle = c.text ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
        option.text = "Стена";
        EXPECT_EQ(style.sizeFromContents(QStyle::CT_ToolButton, &option, c.contents, button), c.expected) << c.name;
    }
}

TEST_F(QorvaneStyleTest, FieldsAreAtLeastOneRowHigh)
{
    // The base sizes are Fusion's, computed with this style's metrics.
    const auto base = [&](QStyle::ContentsType type, const QStyleOption& option, QSize contents) {
        // The qualified call bypasses this style's override, which gives the size before any
        // minimum or extra width is applied.
        return style.QProxyStyle::sizeFromContents(type, &option, contents, nullptr);
    };
    QStyleOptionFrame frame;
    frame.lineWidth = 1;
    const QSize edit = base(QStyle::CT_LineEdit, frame, {100, 14});
    EXPECT_EQ(style.sizeFromContents(QStyle::CT_LineEdit, &frame, {100, 14}, nullptr), QSize(edit.width(), 30));
    // Contents of 40 px already exceed a row, and the size must come back unchanged: 30 px is a
    // minimum, not a fixed height.
    const QSize tall = base(QStyle::CT_LineEdit, frame, {100, 40});
    EXPECT_EQ(style.sizeFromContents(QStyle::CT_LineEdit, &frame, {100, 40}, nullptr), tall);
    QStyleOptionComboBox combo;
    const QSize box = base(QStyle::CT_ComboBox, combo, {100, 14});
    // A combo box is also 8 px wider than the base makes it; the line edit above keeps the base
    // width.
    EXPECT_EQ(style.sizeFromContents(QStyle::CT_ComboBox, &combo, {100, 14}, nullptr), QSize(box.width() + 8, 30));

    // Through the widgets under the application's style (and its style sheet).
    EXPECT_EQ(QPushButton("OK").sizeHint().height(), 30);
    // A lower bound only, since the field may grow with the application's font.
    EXPECT_GE(QLineEdit().sizeHint().height(), 30);
}

TEST_F(QorvaneStyleTest, LineEditTextIsInsetOnlyWhenFramed)
{
    QStyleOptionFrame frame;
    frame.rect = QRect(0, 0, 120, 30);
    frame.lineWidth = 1;
    // The inset is 8 px on the left and right, 120 - 16 = 104, and none above or below. With a
    // line width of 0 the rectangle must be the base's, because such an edit sits inside another
    // control.
    EXPECT_EQ(style.subElementRect(QStyle::SE_LineEditContents, &frame), QRect(8, 0, 104, 30));
    frame.lineWidth = 0;
    EXPECT_EQ(style.subElementRect(QStyle::SE_LineEditContents, &frame),
              style.QProxyStyle::subElementRect(QStyle::SE_LineEditContents, &frame, nullptr));
}

TEST_F(QorvaneStyleTest, PolishTurnsOnHoverForInteractiveControls)
{
    std::vector<std::unique_ptr<QWidget>> hovering;
    hovering.emplace_back(new QPushButton);
    hovering.emplace_back(new QToolButton);
    hovering.emplace_back(new QComboBox);
    hovering.emplace_back(new QLineEdit);
    hovering.emplace_back(new QSlider);
    hovering.emplace_back(new QTabBar);
    for (const auto& widget : hovering) {
        // Hover may already be on from the widget's own set-up. Without clearing it the check
        // could pass even if polish did nothing.
        widget->setAttribute(Qt::WA_Hover, false);
        style.polish(widget.get());
        EXPECT_TRUE(widget->testAttribute(Qt::WA_Hover)) << widget->metaObject()->className();
    }
    // A label is the counter-example: polish must not turn on hover, or a translucent background,
    // for every widget.
    QLabel label;
    style.polish(&label);
    EXPECT_FALSE(label.testAttribute(Qt::WA_Hover));
    EXPECT_FALSE(label.testAttribute(Qt::WA_TranslucentBackground));
}

TEST_F(QorvaneStyleTest, MenusAndToolTipsGetTranslucentFramelessWindows)
{
    QMenu menu;
    style.polish(&menu);
    // Translucency and the frameless flag belong together, because on Windows a translucent
    // background works only for frameless windows.
    EXPECT_TRUE(menu.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(menu.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(menu.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    // Polish has to add to the window flags. If it replaced them, the menu would lose Qt::Popup
    // and no longer behave as one.
    EXPECT_TRUE(menu.windowFlags().testFlag(Qt::Popup)) << "its own flags are kept";

    // The tool-tip label is private to Qt; the application's style polishes it when it is shown.
    QToolTip::showText(QPoint(10, 10), "Подсказка");
    // The class has no public header, so the tip is looked up by class name among the top-level
    // widgets.
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel")) tip = widget;
    // ASSERT and not EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->testAttribute(Qt::WA_TranslucentBackground));
    QToolTip::hideText();
}

// The length is 200 × page / (range + page), at least 32, and the position is (200 - length) ×
// value / range. A page of 10 in 100000 would give a thumb far below 1 px, so it becomes 32 and
// ends at 168. With a range of 0 the thumb fills the bar, and no division by the range may happen.
// In the last row range plus page is 4000000000, more than a 32-bit int holds, so the sum needs a
// wider type.
TEST_F(QorvaneStyleTest, ScrollBarThumbIsProportionalButNeverShorterThanTheMinimum)
{
    struct Case {
        const char* name;
        int maximum;
        int pageStep;
        int value;
        QRect slider;
    };
    const Case cases[] = {
        {"half visible, at the top", 100, 100, 0, {0, 0, 10, 100}},
        {"half visible, at the end", 100, 100, 100, {0, 100, 10, 100}},
        {"long list", 100000, 10, 0, {0, 0, 10, 32}},
        {"long list, at the end", 100000, 10, 100000, {0, 168, 10, 32}},
        {"fits", 0, 10, 0, {0, 0, 10, 200}},
        {"huge range and page", 2000000000, 2000000000, 0, {0, 0, 10, 100}},
    };
    for (const Case& c : cases) {
        QStyleOptionSlider bar;
        bar.rect = QRect(0, 0, 10, 200);
        bar.orientation = Qt::Vertical;
        bar.minimum = 0;
        bar.maximum = c.maximum;
        bar.pageStep = c.pageStep;
        bar.sliderPosition = c.value;
        const QRect slider = style.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider);
        EXPECT_EQ(slider, c.slider) << c.name;
        // The page areas must meet the thumb without gap or overlap. QRect::bottom() is the last
        // row inside, hence the + 1: a thumb of rows 0 to 99 leaves an empty area above and 100 px
        // from row 100 below.
        EXPECT_EQ(style.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSubPage),
                  QRect(0, 0, 10, slider.top()))
            << c.name;
        EXPECT_EQ(style.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddPage),
                  QRect(0, slider.bottom() + 1, 10, 200 - slider.bottom() - 1))
            << c.name;
        // The bar has no arrow buttons, so both line areas are empty and the groove is the whole
        // bar.
        EXPECT_TRUE(style.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddLine).isEmpty());
        EXPECT_TRUE(style.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSubLine).isEmpty());
        EXPECT_EQ(style.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarGroove), bar.rect);
    }
}

// The same rule along the width: 300 × 100 / (200 + 100) = 100 px long, at (300 - 100) × 100 / 200
// = 100.
TEST_F(QorvaneStyleTest, HorizontalScrollBarRunsAlongItsWidth)
{
    QStyleOptionSlider bar;
    bar.rect = QRect(0, 0, 300, 10);
    bar.orientation = Qt::Horizontal;
    bar.maximum = 200;
    bar.pageStep = 100;
    bar.sliderPosition = 100;
    EXPECT_EQ(style.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider), QRect(100, 0, 100, 10));
    bar.upsideDown = true;
    // The position must leave the middle for this check: a centred thumb would be at 100 in either
    // direction and prove nothing. At 0 the reversed bar puts it at the far end, 300 - 100 = 200.
    bar.sliderPosition = 0;
    EXPECT_EQ(style.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider), QRect(200, 0, 100, 10));
}

}  // namespace
}  // namespace qor::ui
