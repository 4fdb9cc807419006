/*
 * Paints fields, indicators, bars, tabs and frames into small blank images and compares chosen
 * pixels with the theme's palette. The tests fill a Qt style option by hand, pass it to the
 * fixture's `style` and read the image back, so no widget has to be shown. A real widget is passed
 * only where its property or class should change the result; the other calls pass nullptr. Sample
 * points are picked so that neighbouring pixels fall inside and outside a shape, which pins its
 * size as well as its colour. The scroll bar and slider helpers build the whole option, so the
 * tests vary a few arguments.
 */
#include "ui/kit/qorvane_style.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QTreeView>

#include "ui/kit/style_test_support.h"

namespace qor::ui {
namespace {

using namespace style_test;
using QorvaneStyleControlsTest = StyleTest;

// One row of the two field tests. State and error go in; the three colours are read at three
// heights of the field, so a row tells fill, outline and focus ring apart.
struct FieldCase {
    const char* name;
    QStyle::State state;
    // Passed to the widget as the dynamic property "error", since QStyle::State has no flag for
    // it.
    bool error;
    QColor fill;
    QColor edge;   // pixel (50, 0): the outline
    QColor inner;  // pixel (50, 1): the focus ring, or the fill
};

// The order of precedence is what these rows fix. Focus beats hover: the focused row also has the
// mouse over it and still expects the plain raised fill. Error beats focus: the edge turns to
// danger and pixel (50, 1) stays the soft fill, so no ring is drawn.
TEST_F(QorvaneStyleControlsTest, LineEditFieldShowsStateErrorAndFocus)
{
    const auto& p = palette();
    const QStyle::State focused = kEnabled | QStyle::State_HasFocus;
    const FieldCase cases[] = {
        {"normal", kEnabled, false, p.raised, p.outline, p.raised},
        {"hovered", kHover, false, Theme::mix(p.raised, p.text, 0.04), p.outline, Theme::mix(p.raised, p.text, 0.04)},
        {"read-only", kEnabled | QStyle::State_ReadOnly, false, p.container, p.outline, p.container},
        {"disabled", QStyle::State_None, false, p.container, p.outline, p.container},
        {"focused", focused | QStyle::State_MouseOver, false, p.raised, p.accent, p.accent},
        {"error", kEnabled, true, p.dangerSoft, p.danger, p.dangerSoft},
        {"focused error", focused, true, p.dangerSoft, p.danger, p.dangerSoft},
    };
    for (const FieldCase& c : cases) {
        QLineEdit edit;
        edit.setProperty("error", c.error);
        QStyleOptionFrame option;
        option.rect = QRect(0, 0, 100, 30);
        option.state = c.state;
        // A line width of 0 is the default and means a frameless edit, for which the style paints
        // nothing; without this line the images would stay blank.
        option.lineWidth = 1;
        QImage image = blankImage(100, 30);
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &edit);
        // The image is read in this same scope, so painting has to end first.
        painter.end();
        // Row 15 is the middle of the 30 px field, far from the outline in row 0 and the ring in
        // row 1.
        EXPECT_EQ(pixelName(image, 50, 15), colorName(c.fill)) << c.name;
        EXPECT_EQ(pixelName(image, 50, 0), colorName(c.edge)) << c.name;
        EXPECT_EQ(pixelName(image, 50, 1), colorName(c.inner)) << c.name;
    }
}

// An open popup arrives as State_On without State_HasFocus, yet must give the accent edge and ring
// of a focused line edit. The error row is open too, so it also shows that error still wins.
TEST_F(QorvaneStyleControlsTest, ComboBoxFieldCountsAnOpenPopupAsFocus)
{
    const auto& p = palette();
    const FieldCase cases[] = {
        {"closed", kEnabled, false, p.raised, p.outline, p.raised},
        {"open", kEnabled | QStyle::State_On, false, p.raised, p.accent, p.accent},
        {"error", kEnabled | QStyle::State_On, true, p.dangerSoft, p.danger, p.dangerSoft},
    };
    for (const FieldCase& c : cases) {
        QComboBox combo;
        combo.setProperty("error", c.error);
        QStyleOptionComboBox option;
        option.rect = QRect(0, 0, 100, 30);
        option.state = c.state;
        QImage image = blankImage(100, 30);
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_ComboBox, &option, &painter, &combo);
        painter.end();
        EXPECT_EQ(pixelName(image, 40, 15), colorName(c.fill)) << c.name;
        EXPECT_EQ(pixelName(image, 50, 0), colorName(c.edge)) << c.name;
        EXPECT_EQ(pixelName(image, 50, 1), colorName(c.inner)) << c.name;
    }
}

// Both indicators are sampled at points that separate fill, mark and outline. The fill point (7,
// 7) must miss the check mark, or it would read the mark's colour instead of the box.
TEST_F(QorvaneStyleControlsTest, CheckBoxAndRadioButtonShowTheirState)
{
    const auto& p = palette();
    // No widget is passed, so the result can depend on the element and the state alone.
    const auto paint = [&](QStyle::PrimitiveElement element, QStyle::State state) {
        QStyleOptionButton option;
        option.rect = QRect(0, 0, 16, 16);
        option.state = state;
        QImage image = blankImage(16, 16);
        QPainter painter(&image);
        style.drawPrimitive(element, &option, &painter, nullptr);
        return image;
    };
    const QImage checked = paint(QStyle::PE_IndicatorCheckBox, kChecked);
    EXPECT_EQ(pixelName(checked, 7, 7), colorName(p.primaryFill));
    // A thin stroke can blend with the fill beneath it, so the mark is held to a lightness bound
    // and not to an exact colour.
    EXPECT_GT(checked.pixelColor(6, 10).lightness(), 150) << "the check mark";
    EXPECT_GT(paint(QStyle::PE_IndicatorCheckBox, kEnabled | QStyle::State_NoChange).pixelColor(8, 7).lightness(),
              150)
        << "the dash of a partial check";
    // State_On without State_Enabled is a disabled box that is checked: it keeps a fill, but
    // borderStrong in place of primaryFill.
    EXPECT_EQ(pixelName(paint(QStyle::PE_IndicatorCheckBox, QStyle::State_On), 7, 7), colorName(p.borderStrong));
    EXPECT_EQ(pixelName(paint(QStyle::PE_IndicatorCheckBox, kEnabled), 7, 7), colorName(p.raised));
    EXPECT_EQ(pixelName(paint(QStyle::PE_IndicatorCheckBox, QStyle::State_None), 7, 7), colorName(p.shell));
    // Row 0 is the outline, which takes the text colour under the mouse.
    EXPECT_EQ(pixelName(paint(QStyle::PE_IndicatorCheckBox, kEnabled), 7, 0), colorName(p.outline));
    EXPECT_EQ(pixelName(paint(QStyle::PE_IndicatorCheckBox, kHover), 7, 0), colorName(p.text));

    // A checked radio button is the reverse of a checked box: the centre stays raised and the
    // colour lies in a ring around it. The last check reads the ring's pixel on an unchecked
    // button, where it must be plain fill.
    const QImage radio = paint(QStyle::PE_IndicatorRadioButton, kChecked);
    EXPECT_EQ(pixelName(radio, 7, 7), colorName(p.raised)) << "light centre";
    EXPECT_EQ(pixelName(radio, 8, 2), colorName(p.primaryFill)) << "ring";
    EXPECT_EQ(pixelName(paint(QStyle::PE_IndicatorRadioButton, kEnabled), 8, 2), colorName(p.raised));
}


// A scroll bar of 10 × 200 px showing half of its range, painted in the given state.
QImage scrollBarImage(const QStyle& style, int maximum, QStyle::State state, QStyle::SubControls active)
{
    QStyleOptionSlider bar;
    bar.rect = QRect(0, 0, 10, 200);
    bar.orientation = Qt::Vertical;
    // The visible share is pageStep / (maximum + pageStep). A maximum of 100 gives 100 / 200, so
    // the thumb is 100 of the 200 px; a maximum of 0 means that everything fits.
    bar.maximum = maximum;
    bar.pageStep = 100;
    bar.state = state;
    // Names the part under the mouse. The state alone widens the bar, while this together with the
    // state decides whether the thumb darkens.
    bar.activeSubControls = active;
    bar.subControls = QStyle::SC_All;
    QImage image = blankImage(10, 200);
    QPainter painter(&image);
    style.drawComplexControl(QStyle::CC_ScrollBar, &bar, &painter, nullptr);
    return image;
}

// The thumb geometry itself is tested with the sub-control rectangles; this test covers what is
// painted inside it in each state.
TEST_F(QorvaneStyleControlsTest, ScrollBarIsAThinPillAndNothingWhenAllFits)
{
    const auto& p = palette();
    EXPECT_TRUE(isBlank(scrollBarImage(style, 0, kEnabled, QStyle::SC_None)));

    // At rest: 4 px wide, 2 px inside the right edge, over the thumb (0…100) less 2 px at each end.
    const QImage rest = scrollBarImage(style, 100, kEnabled, QStyle::SC_None);
    EXPECT_EQ(pixelName(rest, 5, 50), colorName(p.faint));
    // The resting pill covers columns 4 to 7, so columns 3 and 8 are the first clear ones on
    // either side.
    EXPECT_EQ(qAlpha(rest.pixel(3, 50)), 0);
    EXPECT_EQ(qAlpha(rest.pixel(8, 50)), 0);
    EXPECT_EQ(qAlpha(rest.pixel(5, 150)), 0) << "no groove";
    // Under the mouse it widens to 6 px; over the thumb, or pressed, it darkens.
    EXPECT_EQ(pixelName(scrollBarImage(style, 100, kHover, QStyle::SC_None), 3, 50), colorName(p.faint));
    // Column 3 is clear at rest, so a colour there proves the wider pill. Between this call and
    // the one before only the active part differs, which isolates the darkening. The pressed case
    // has no hover and is therefore read at column 5.
    EXPECT_EQ(pixelName(scrollBarImage(style, 100, kHover, QStyle::SC_ScrollBarSlider), 3, 50), colorName(p.muted));
    EXPECT_EQ(pixelName(scrollBarImage(style, 100, kEnabled | QStyle::State_Sunken, QStyle::SC_None), 5, 50),
              colorName(p.muted));
}

// A slider at `value` of 0…100, painted by the style or, with `base`, by the style's Fusion base.
QImage sliderImage(const QorvaneStyle& style, Qt::Orientation orientation, int value, bool base = false)
{
    QStyleOptionSlider slider;
    slider.rect = orientation == Qt::Horizontal ? QRect(0, 0, 200, 20) : QRect(0, 0, 20, 200);
    slider.orientation = orientation;
    slider.maximum = 100;
    slider.sliderPosition = value;
    slider.sliderValue = value;
    slider.state = kEnabled;
    // Tick marks are not requested, so the image holds the groove and the handle alone.
    slider.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    QImage image = blankImage(slider.rect.width(), slider.rect.height());
    QPainter painter(&image);
    // The qualified call skips this style's own override and goes straight to the proxy's base.
    // The parameter is a QorvaneStyle, not a QStyle, because this needs the concrete class.
    if (base)
        style.QProxyStyle::drawComplexControl(QStyle::CC_Slider, &slider, &painter, nullptr);
    else
        style.drawComplexControl(QStyle::CC_Slider, &slider, &painter, nullptr);
    return image;
}

// The horizontal slider is checked pixel by pixel, the vertical one as a whole image against the
// base style.
TEST_F(QorvaneStyleControlsTest, HorizontalSliderIsFlatAndVerticalOneIsFusions)
{
    const auto& p = palette();
    const QImage flat = sliderImage(style, Qt::Horizontal, 50);
    // The handle's place is asked from the style for the same rectangle and value, so the knob
    // check follows a change of handle size. Orientation stays at Qt's default, horizontal.
    const QRect handle = [&] {
        QStyleOptionSlider slider;
        slider.rect = QRect(0, 0, 200, 20);
        slider.maximum = 100;
        slider.sliderPosition = 50;
        return style.subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle);
    }();
    // The middle row is 10. A centred track of 4 px covers rows 8 to 11, so row 6, read as y - 4,
    // must be clear.
    const int y = flat.height() / 2;
    EXPECT_EQ(pixelName(flat, 20, y), colorName(p.primaryFill)) << "done part of the track";
    EXPECT_EQ(pixelName(flat, 180, y), colorName(p.high)) << "rest of the track";
    EXPECT_EQ(qAlpha(flat.pixel(180, y - 4)), 0) << "the track is 4 px high";
    EXPECT_EQ(pixelName(flat, handle.center().x(), y), colorName(p.raised)) << "knob";

    // Equal images show that vertical sliders pass through to the base. The unequal horizontal
    // pair guards the comparison: if `base` had no effect, both pairs would be equal.
    EXPECT_TRUE(sliderImage(style, Qt::Vertical, 30) == sliderImage(style, Qt::Vertical, 30, true));
    EXPECT_FALSE(sliderImage(style, Qt::Horizontal, 30) == sliderImage(style, Qt::Horizontal, 30, true));
}

TEST_F(QorvaneStyleControlsTest, ProgressTrackFillsItsFraction)
{
    const auto& p = palette();
    const auto paint = [&](int minimum, int maximum, int progress) {
        QStyleOptionProgressBar bar;
        bar.rect = QRect(0, 0, 100, 12);
        bar.minimum = minimum;
        bar.maximum = maximum;
        bar.progress = progress;
        QImage image = blankImage(100, 12);
        QPainter painter(&image);
        // Groove first, then contents, as Qt's own progress bar does; the filled part has to lie
        // on top of the track.
        style.drawControl(QStyle::CE_ProgressBarGroove, &bar, &painter, nullptr);
        style.drawControl(QStyle::CE_ProgressBarContents, &bar, &painter, nullptr);
        return image;
    };
    // 100 of 0…200 is one half, so the fill ends near column 50: column 25 is done and column 75
    // is still track. In 12 px of height the 4 px track covers rows 4 to 7, which leaves row 2
    // clear.
    const QImage half = paint(0, 200, 100);
    EXPECT_EQ(pixelName(half, 25, 6), colorName(p.primaryFill));
    EXPECT_EQ(pixelName(half, 75, 6), colorName(p.high));
    EXPECT_EQ(qAlpha(half.pixel(50, 2)), 0) << "4 px high, centred";
    // Progress outside the range must not paint outside the track. 250 of 100 is read near the
    // right end and -5 near the left end, where a wrong clamp would show first.
    EXPECT_EQ(pixelName(paint(0, 100, 250), 95, 6), colorName(p.primaryFill)) << "clamped to full";
    EXPECT_EQ(pixelName(paint(0, 100, -5), 5, 6), colorName(p.high)) << "clamped to empty";
    // A range of 0…0 is Qt's sign for a busy bar. There is no fraction to compute, and the track
    // is still painted.
    EXPECT_EQ(pixelName(paint(0, 0, 0), 5, 6), colorName(p.high)) << "busy bar stays empty";
}

TEST_F(QorvaneStyleControlsTest, OnlyTheSelectedTabIsUnderlined)
{
    const auto paint = [&](QStyle::State state) {
        QStyleOptionTab tab;
        tab.rect = QRect(0, 0, 80, 30);
        tab.state = state;
        QImage image = blankImage(80, 30);
        QPainter painter(&image);
        style.drawControl(QStyle::CE_TabBarTabShape, &tab, &painter, nullptr);
        return image;
    };
    const QImage selected = paint(kEnabled | QStyle::State_Selected);
    // The underline is 2 px high, in rows 28 and 29, and inset 10 px at both ends, so it spans
    // columns 10 to 69 of 80. The checks take its first and last column, the columns just outside
    // and the row above.
    EXPECT_EQ(pixelName(selected, 10, 28), colorName(palette().ghostTint));
    EXPECT_EQ(pixelName(selected, 69, 29), colorName(palette().ghostTint));
    EXPECT_EQ(qAlpha(selected.pixel(9, 29)), 0);
    EXPECT_EQ(qAlpha(selected.pixel(70, 29)), 0);
    EXPECT_EQ(qAlpha(selected.pixel(40, 27)), 0);
    EXPECT_TRUE(isBlank(paint(kHover)));
}

TEST_F(QorvaneStyleControlsTest, FramesAndHandlesThatFusionDrawsAreLeftOut)
{
    const QStyle::PrimitiveElement blank[] = {
        QStyle::PE_FrameDefaultButton, QStyle::PE_FrameFocusRect,          QStyle::PE_FrameLineEdit,
        QStyle::PE_FrameStatusBarItem, QStyle::PE_FrameTabBarBase,         QStyle::PE_IndicatorToolBarHandle,
        QStyle::PE_IndicatorToolBarSeparator, QStyle::PE_PanelStatusBar,   QStyle::PE_FrameDockWidget,
    };
    for (QStyle::PrimitiveElement element : blank) {
        QStyleOption option;
        option.rect = QRect(0, 0, 30, 30);
        // Focus and orientation are set on purpose: an element that paints only in such a state
        // would otherwise look blank for the wrong reason.
        option.state = kEnabled | QStyle::State_HasFocus | QStyle::State_Horizontal;
        QImage image = blankImage(30, 30);
        QPainter painter(&image);
        style.drawPrimitive(element, &option, &painter, nullptr);
        painter.end();
        EXPECT_TRUE(isBlank(image)) << "element " << element;
    }

    // A line edit without a frame sits inside another control and paints nothing of its own.
    QStyleOptionFrame frameless;
    frameless.rect = QRect(0, 0, 30, 30);
    frameless.state = kEnabled;
    frameless.lineWidth = 0;
    QImage image = blankImage(30, 30);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_PanelLineEdit, &frameless, &painter, nullptr);
    painter.end();
    EXPECT_TRUE(isBlank(image));
}

// The widget's class decides here. A QTreeView gets nothing from this element, while another
// widget gets a chevron if the branch has children; State_Item alone leaves the image blank.
TEST_F(QorvaneStyleControlsTest, BranchChevronsAreLeftToTreeViews)
{
    const auto paint = [&](const QWidget* widget, QStyle::State state) {
        QStyleOption option;
        option.rect = QRect(0, 0, 20, 20);
        option.state = kEnabled | state;
        QImage image = blankImage(20, 20);
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter, widget);
        return image;
    };
    QTreeView tree;
    QWidget other;
    EXPECT_TRUE(isBlank(paint(&tree, QStyle::State_Children)));
    EXPECT_TRUE(isBlank(paint(&other, QStyle::State_Item)));
    EXPECT_FALSE(isBlank(paint(&other, QStyle::State_Children)));
}

}  // namespace
}  // namespace qor::ui
