/*
 * Paints push buttons and tool buttons through the style and checks fill, text colour, icon tint,
 * focus ring and menu chevron. The kind of a button is given by dynamic properties or by its
 * parent, so the helpers create real buttons but fill the style options by hand. Panel and label
 * are mostly painted apart: fills are read at fixed pixels of an image without text, and text
 * colours from an image holding just the label. Most tests are tables of kind, state and expected
 * colour, run through one helper.
 */
#include "ui/kit/qorvane_style.h"

#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "ui/kit/style_test_support.h"

namespace qor::ui {
namespace {

using namespace style_test;
using QorvaneStylePaintTest = StyleTest;

// A 100 × 30 push button of a variant painted whole (`element` CE_PushButton) or its label alone
// with the text "Ж" (CE_PushButtonLabel).
QImage pushButtonImage(const QStyle& style, const char* variant, QStyle::State state,
                       QStyle::ControlElement element = QStyle::CE_PushButton)
{
    // The button only carries the variant. Rectangle, state and text come from the option below,
    // so the button's own size and state play no part.
    QPushButton button;
    button.setProperty("variant", variant);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 100, 30);
    option.state = state;
    // A whole button is painted without text, so that the centre pixel shows the fill and not a
    // glyph.
    if (element == QStyle::CE_PushButtonLabel) option.text = "Ж";
    QImage image = blankImage(100, 30);
    QPainter painter(&image);
    // QStyleOptionButton has no font field, so the label's font has to come from the painter; tool
    // button options carry their own.
    painter.setFont(bigFont());
    style.drawControl(element, &option, &painter, &button);
    return image;
}

// Filled variants shift their fill by 0.08 under the mouse and 0.12 when pressed; ghost and
// danger, clear at rest, use 0.10 and 0.16. A checked ghost button looks like a hovered one and
// keeps that tint when disabled. Disabled primary and client buttons both fall back to the same
// neutral fill.
TEST_F(QorvaneStylePaintTest, PushButtonFillFollowsVariantAndState)
{
    const auto& p = palette();
    // A transparent expectation means the pixel was left untouched, since the images start out
    // blank.
    const QColor none = Qt::transparent;
    struct Case {
        const char* variant;
        QStyle::State state;
        QColor fill;
    };
    const Case cases[] = {
        {"", kEnabled, p.high},
        {"", kHover, Theme::mix(p.high, p.text, 0.08)},
        {"", kPressed, Theme::mix(p.high, p.text, 0.12)},
        {"", QStyle::State_None, p.container},
        {"", kChecked, p.secondary},
        {"selected", kEnabled, p.secondary},
        {"selected", kHover, Theme::mix(p.secondary, p.onSecondary, 0.08)},
        {"primary", kEnabled, p.primaryFill},
        {"primary", kHover, Theme::mix(p.primaryFill, p.onPrimary, 0.08)},
        {"primary", kPressed, Theme::mix(p.primaryFill, p.onPrimary, 0.12)},
        {"primary", QStyle::State_None, p.high},
        {"client", kEnabled, p.clientFill},
        {"client", QStyle::State_None, p.high},
        {"warn", kEnabled, p.warnSoft},
        {"warn", kHover, Theme::mix(p.warnSoft, p.warning, 0.08)},
        {"soft", kPressed, Theme::mix(p.soft, p.accent, 0.12)},
        {"search", kEnabled, p.high},
        {"ghost", kEnabled, none},
        {"ghost", kChecked, Theme::mix(p.shell, p.ghostTint, 0.10)},
        {"ghost", kHover, Theme::mix(p.shell, p.ghostTint, 0.10)},
        {"ghost", kPressed, Theme::mix(p.shell, p.ghostTint, 0.16)},
        {"ghost", QStyle::State_On, Theme::mix(p.shell, p.ghostTint, 0.10)},
        {"danger", kEnabled, none},
        {"danger", kHover, Theme::mix(p.shell, p.danger, 0.10)},
        {"danger", kPressed, Theme::mix(p.shell, p.danger, 0.16)},
        {"danger", QStyle::State_None, none},
    };
    for (const Case& c : cases) {
        const QImage image = pushButtonImage(style, c.variant, c.state);
        // The state is printed as its number, because a variant has several rows and its name
        // alone would not identify the failing one.
        EXPECT_EQ(pixelName(image, 50, 15), colorName(c.fill)) << c.variant << " state " << int(c.state);
    }
}

// Only the label is painted here, so a variant's fill cannot be taken for ink. A disabled primary
// button gives up onPrimary for the faint colour, in line with its neutral fill.
TEST_F(QorvaneStylePaintTest, PushButtonTextColourFollowsVariant)
{
    const auto& p = palette();
    struct Case {
        const char* variant;
        QStyle::State state;
        QColor text;
    };
    const Case cases[] = {
        {"", kEnabled, p.text},
        {"", kChecked, p.onSecondary},
        {"primary", kEnabled, p.onPrimary},
        {"primary", QStyle::State_None, p.faint},
        {"client", kEnabled, p.onClient},
        {"ghost", kEnabled, p.text},
        {"danger", kEnabled, p.danger},
        {"warn", kEnabled, p.warning},
        {"search", kEnabled, p.muted},
        {"soft", kEnabled, p.accent},
        {"selected", kEnabled, p.onSecondary},
    };
    // Ghost and danger buttons have no background, so the ink of a label is its text alone.
    for (const Case& c : cases) {
        const QImage image = pushButtonImage(style, c.variant, c.state, QStyle::CE_PushButtonLabel);
        EXPECT_EQ(colorName(inkColor(image)), colorName(c.text)) << c.variant << " state " << int(c.state);
    }
}

TEST_F(QorvaneStylePaintTest, SearchButtonIsAPillWithItsLabelMovedRight)
{
    // Near the corner a pill of radius 15 is open where a 4 px corner is filled.
    EXPECT_EQ(qAlpha(pushButtonImage(style, "search", kEnabled).pixel(2, 2)), 0);
    // The centre of pixel (2, 2) is at (2.5, 2.5). From the centre of a 4 px corner, (4, 4), that
    // is 2.1 px, which is inside; from the centre of a 15 px corner, (15, 15), it is 17.7 px,
    // which is outside.
    EXPECT_EQ(qAlpha(pushButtonImage(style, "", kEnabled).pixel(2, 2)), 255);

    // Moving the left edge by 10 px moves the centre by 5 px, hence the difference of 5. Both
    // images hold the same glyph, so its side bearing cancels out, and 1 px is left for rounding.
    const auto labelLeft = [&](const char* variant) {
        return leftmostInk(pushButtonImage(style, variant, kEnabled, QStyle::CE_PushButtonLabel));
    };
    // The text stays centred in a rectangle that starts 10 px later.
    EXPECT_NEAR(labelLeft("search") - labelLeft(""), 5, 1);
}

// A ghost button has no fill at rest, so the ring is the only thing that can be painted and the
// case without it can demand a wholly blank image.
TEST_F(QorvaneStylePaintTest, KeyboardFocusDrawsARingAndAClickDoesNot)
{
    // State_HasFocus alone is focus gained by a click. The ring also needs
    // State_KeyboardFocusChange, which is added for the first image only.
    const QStyle::State focus = kEnabled | QStyle::State_HasFocus;
    const QImage keyboard = pushButtonImage(style, "ghost", focus | QStyle::State_KeyboardFocusChange);
    const QColor ring = keyboard.pixelColor(50, 1);
    // The ring is the accent colour at alpha 110, lying directly on clear pixels. In a
    // premultiplied image a channel at that alpha comes back in steps of about 255 / 110 = 2.3, so
    // the colour is compared with a tolerance.
    EXPECT_EQ(ring.alpha(), 110);
    EXPECT_NEAR(ring.red(), palette().accent.red(), 2);
    EXPECT_NEAR(ring.blue(), palette().accent.blue(), 2);
    // The middle stays clear: focus adds a ring, not a fill.
    EXPECT_EQ(qAlpha(keyboard.pixel(50, 15)), 0);
    EXPECT_TRUE(isBlank(pushButtonImage(style, "ghost", focus)));
}

// A tool button panel painted for the given properties and state, 40 × 30 px.
QImage toolPanelImage(const QStyle& style, const char* property, bool inContext, QStyle::State state)
{
    QWidget parent;
    // The context bar is recognised by this object name on the parent; nothing else differs
    // between the two cases.
    if (inContext) parent.setObjectName("toolbarContext");
    // Owned by the parent, which deletes it at the end of the function. The parent must therefore
    // outlive the drawing call.
    auto* button = new QToolButton(&parent);
    if (property) button->setProperty(property, true);
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 40, 30);
    option.state = state;
    QImage image = blankImage(40, 30);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, button);
    return image;
}

// Two pixels are read per case because a toggle's panel is inset by 3 px: when checked it is
// filled in the middle but clear in row 1, while other filled panels reach that row. A checked
// segment leaves its panel clear, although its label does change colour.
TEST_F(QorvaneStylePaintTest, ToolButtonPanelFollowsItsKind)
{
    const auto& p = palette();
    const QColor none = Qt::transparent;
    struct Case {
        const char* name;
        const char* property;
        bool inContext;
        QStyle::State state;
        QColor centre;
        QColor top;  // pixel (20, 1): inside the 3 px inset of toggles
    };
    const Case cases[] = {
        {"plain at rest", nullptr, false, kEnabled, none, none},
        {"checked", nullptr, false, kChecked, p.secondary, p.secondary},
        {"checked in context bar", nullptr, true, kChecked, p.primaryFill, p.primaryFill},
        {"primary", "primary", false, kEnabled, p.primaryFill, p.primaryFill},
        {"segment", "seg", false, kChecked, none, none},
        {"toggle checked", "toggle", false, kChecked, p.secondary, none},
        {"toggle at rest", "toggle", false, kEnabled, none, none},
        {"outlined at rest", "outlined", false, kEnabled, none, none},
    };
    for (const Case& c : cases) {
        const QImage image = toolPanelImage(style, c.property, c.inContext, c.state);
        EXPECT_EQ(pixelName(image, 20, 15), colorName(c.centre)) << c.name;
        EXPECT_EQ(pixelName(image, 20, 1), colorName(c.top)) << c.name;
    }
    // Hover and press lay the text colour over nothing at 8 % and 12 %.
    EXPECT_EQ(qAlpha(toolPanelImage(style, nullptr, false, kHover).pixel(20, 15)), qRound(0.08 * 255));
    // The tint is painted on clear pixels, so its strength can be read as alpha: 0.08 × 255 = 20.4
    // gives 20 for hover, and 0.12 × 255 = 30.6 gives 31 for press.
    EXPECT_EQ(qAlpha(toolPanelImage(style, nullptr, false, kPressed).pixel(20, 15)), qRound(0.12 * 255));
    // An outlined button shows its border colour on the edge, a checked one the stronger outline.
    EXPECT_EQ(pixelName(toolPanelImage(style, "outlined", false, kEnabled), 20, 0), colorName(p.border));
    EXPECT_EQ(pixelName(toolPanelImage(style, "outlined", false, kChecked), 20, 0), colorName(p.outline));
}

// The ink colour of a tool button's text label for the given properties and state.
QColor toolLabelInk(const QStyle& style, const char* property, bool brandParent, QStyle::State state)
{
    QWidget parent;
    // The property is set in both cases, to true or false, so the style has to read its value; its
    // mere presence must not count as a brand parent.
    parent.setProperty("brand", brandParent);
    auto* button = new QToolButton(&parent);
    if (property) button->setProperty(property, true);
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 60, 40);
    option.state = state;
    option.text = "Ж";
    option.font = bigFont();
    // Text only, so that no icon can add to the ink that is measured.
    option.toolButtonStyle = Qt::ToolButtonTextOnly;
    QImage image = blankImage(60, 40);
    QPainter painter(&image);
    style.drawControl(QStyle::CE_ToolButtonLabel, &option, &painter, button);
    // The ink is read before the painter goes out of scope, so painting is ended by hand.
    painter.end();
    return inkColor(image);
}

// Toggles and segments are muted at rest and take onSecondary when checked, except that a checked
// segment in a brand parent takes the shell colour. Disabled beats both kind and checked state:
// the last row is a toggle that is on and still faint.
TEST_F(QorvaneStylePaintTest, ToolButtonTextColourFollowsItsKind)
{
    const auto& p = palette();
    struct Case {
        const char* name;
        const char* property;
        bool brand;
        QStyle::State state;
        QColor text;
    };
    const Case cases[] = {
        {"plain", nullptr, false, kEnabled, p.text},
        {"plain checked", nullptr, false, kChecked, p.onSecondary},
        {"primary", "primary", false, kEnabled, p.onPrimary},
        {"toggle", "toggle", false, kEnabled, p.muted},
        {"toggle hovered", "toggle", false, kHover, p.text},
        {"toggle checked", "toggle", false, kChecked, p.onSecondary},
        {"segment", "seg", false, kEnabled, p.muted},
        {"segment checked", "seg", false, kChecked, p.onSecondary},
        {"brand segment checked", "seg", true, kChecked, p.shell},
        {"disabled primary", "primary", false, QStyle::State_None, p.faint},
        {"disabled toggle", "toggle", false, QStyle::State_On, p.faint},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorName(toolLabelInk(style, c.property, c.brand, c.state)), colorName(c.text)) << c.name;
}

TEST_F(QorvaneStylePaintTest, ToggleIconsAreTintedAndNavEntriesStartAtTheLeft)
{
    // A solid red icon acts as a probe: red in the result means the icon was painted as it is, any
    // theme colour means it was tinted.
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const auto paint = [&](const char* property, QStyle::State state, const QString& text) {
        QToolButton button;
        button.setProperty(property, true);
        QStyleOptionToolButton option;
        option.rect = QRect(0, 0, 120, 30);
        option.state = state;
        option.icon = QIcon(red);
        option.iconSize = QSize(16, 16);
        option.text = text;
        option.font = bigFont();
        // An empty text selects an icon-only button, whose 16 px icon is centred in the 120 × 30
        // rectangle and so covers pixel (60, 15).
        option.toolButtonStyle = text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon;
        QImage image = blankImage(120, 30);
        QPainter painter(&image);
        style.drawControl(QStyle::CE_ToolButtonLabel, &option, &painter, &button);
        return image;
    };
    EXPECT_EQ(pixelName(paint("toggle", kChecked, {}), 60, 15), colorName(palette().accent));
    EXPECT_EQ(pixelName(paint("toggle", kEnabled, {}), 60, 15), colorName(palette().muted));

    const QImage nav = paint("nav", kEnabled, "Ж");
    // A nav entry is not centred: its icon covers columns 8 to 23. Pixel (10, 15) is inside it and
    // still red, so nav icons are not tinted.
    EXPECT_EQ(leftmostInk(nav), 8);
    EXPECT_EQ(pixelName(nav, 10, 15), colorName(QColor(Qt::red)));
    // The text begins after the icon (8 + 16) and a gap of 8, allowing for the glyph's side bearing.
    QImage text = nav.copy(24, 0, 96, 30);
    // The copy starts at column 24, just past the icon, so 24 is added to get back to button
    // coordinates. The text should begin at 8 + 16 + 8 = 32, with up to 4 px more for the bearing.
    EXPECT_GE(leftmostInk(text) + 24, 32);
    EXPECT_LE(leftmostInk(text) + 24, 36);
}

// The same red probe for push buttons. Primary and client icons must match their label colour,
// while a ghost button, which has no fill, keeps the icon's own colours.
TEST_F(QorvaneStylePaintTest, FilledPushButtonIconsTakeTheLabelColour)
{
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const auto iconInk = [&](const char* variant) {
        QPushButton button;
        button.setProperty("variant", variant);
        QStyleOptionButton option;
        option.rect = QRect(0, 0, 30, 30);
        option.state = kEnabled;
        option.icon = QIcon(red);
        option.iconSize = QSize(16, 16);
        QImage image = blankImage(30, 30);
        QPainter painter(&image);
        style.drawControl(QStyle::CE_PushButtonLabel, &option, &painter, &button);
        // Without text the 16 px icon is centred in the 30 px square, so the middle pixel belongs
        // to it.
        return pixelName(image, 15, 15);
    };
    EXPECT_EQ(iconInk("primary"), colorName(palette().onPrimary));
    EXPECT_EQ(iconInk("client"), colorName(palette().onClient));
    EXPECT_EQ(iconInk("ghost"), colorName(QColor(Qt::red)));
}

// The option has neither icon nor text and the state leaves the panel clear, so all ink found is
// the chevron's. That is why the case with "noArrow" can expect a wholly blank image.
TEST_F(QorvaneStylePaintTest, MenuButtonShowsAChevronUnlessToldNot)
{
    const auto paint = [&](bool noArrow) {
        QToolButton button;
        button.setProperty("noArrow", noArrow);
        QStyleOptionToolButton option;
        option.rect = QRect(0, 0, 40, 30);
        option.state = kEnabled | QStyle::State_Raised;
        option.subControls = QStyle::SC_ToolButton;
        // HasMenu without MenuButtonPopup: the whole button opens the menu, and no separate arrow
        // part is requested.
        option.features = QStyleOptionToolButton::HasMenu;
        QImage image = blankImage(40, 30);
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_ToolButton, &option, &painter, &button);
        return image;
    };
    // The chevron is centred 10 px inside the right edge and reaches 3 px and its round cap to each side.
    const QImage withArrow = paint(false);
    // The centre is at 40 - 10 = 30; 3 px of arm and about 1 px of cap put the left end at column
    // 26. On the right the chevron ends by column 33, so columns 34 to 39 must be clear.
    EXPECT_NEAR(leftmostInk(withArrow), 40 - 10 - 4, 1);
    EXPECT_TRUE(isBlank(withArrow.copy(34, 0, 6, 30)));
    // One row below the middle, next to the chevron's centre column. The stroke may cover the
    // pixel only in part, so alpha need only exceed one half and the colour has a tolerance of 8.
    const QColor ink = withArrow.pixelColor(29, 16);
    EXPECT_GT(ink.alpha(), 128);
    EXPECT_NEAR(ink.red(), palette().muted.red(), 8);
    EXPECT_NEAR(ink.green(), palette().muted.green(), 8);
    EXPECT_TRUE(isBlank(paint(true)));
}

}  // namespace
}  // namespace qor::ui
