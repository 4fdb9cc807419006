// Sizes and behaviour hints of the proxy style: its pixel metrics, style hints and the size hints of
// buttons, combo boxes and line edits.

#include <QStyleOption>
#include <QWidget>

#include <algorithm>

#include "ui/kit/qorvane_style.h"
#include "ui/kit/style_draw.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

using namespace style_draw;

// Works from the measured contents without asking the base style. Contents 60 wide with icon and
// text become 60 + 28 + 6 = 94, or 60 + 16 + 6 = 82 for the ghost and danger variants.
QSize pushButtonSize(const QStyleOption* option, const QSize& size, const QWidget* widget)
{
    const Variant variant = buttonVariant(widget);
    const int padding = variant == Variant::Ghost || variant == Variant::Danger ? 16 : 28;
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const bool iconAndText = button && !button->icon.isNull() && !button->text.isEmpty();
    const int width = size.width() + padding + (iconAndText ? 6 : 0);
    // The row height of the theme is a floor, so short contents line up with fields while tall
    // contents still grow the button.
    return {width, std::max(size.height() + 8, Theme::instance().metrics().rowHeight)};
}

QSize toolButtonSize(const QStyleOptionToolButton& button, const QSize& size, const QWidget* widget)
{
    // Segments are tested before the tool bar, so a segment inside the context tool bar keeps this
    // size and not the fixed height below.
    if (flag(widget, "seg"))
        return {size.width() + 24, std::max(size.height() + 8, Theme::instance().metrics().rowHeight - 4)};
    // Room for the chevron only where the whole button opens its menu and shows the chevron.
    const bool arrow = (button.features & QStyleOptionToolButton::HasMenu) &&
                       !(button.features & QStyleOptionToolButton::MenuButtonPopup) && !flag(widget, "noArrow");
    const bool text = button.toolButtonStyle != Qt::ToolButtonIconOnly && !button.text.isEmpty();
    // Contents 50 wide with text and a chevron give 50 + 10 + 12 + 6 = 78. The 12 is the strip
    // drawToolButton cuts from the right of the label for the chevron, so the two numbers must
    // change together.
    const int width = size.width() + 10 + (arrow ? 12 : 0) + (text ? 6 : 0);
    // In the context tool bar the height is fixed and ignores the contents. A lone icon 20 wide
    // gives 30 and is raised to 38.
    if (parentNamed(widget, kToolbarContext)) return {std::max(38, width), 36};
    return {width, std::max(size.height() + 8, 28)};
}

}  // namespace

int QorvaneStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ButtonMargin: return 12;
    case PM_MenuButtonIndicator:
    case PM_TabBarTabVSpace: return 14;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
    case PM_TabBarBaseOverlap:
    case PM_ToolBarFrameWidth: return 0;
    case PM_DefaultFrameWidth: return 1;
    case PM_ScrollBarExtent: return 10;
    case PM_ScrollBarSliderMin: return 32;
    case PM_SliderThickness: return 20;
    case PM_SliderControlThickness:
    case PM_SliderLength:
    // Width and height of the indicator must stay equal, as drawCheckBox scales its mark by the
    // width alone.
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return 16;
    // The style sheet gives splitter handles and main window separators the same 4 pixels, so a
    // change here has to be made there as well.
    case PM_DockWidgetSeparatorExtent:
    case PM_SplitterWidth: return 4;
    case PM_TabBarTabHSpace:
    case PM_ToolBarExtensionExtent: return 24;
    case PM_ToolBarItemSpacing: return 2;
    case PM_ToolBarItemMargin:
    case PM_ToolTipLabelFrameWidth: return 6;
    case PM_ToolBarSeparatorExtent:
        // The widget's own name is compared here, whereas toolButtonSize compares the name of the
        // parent.
        return widget && widget->objectName() == QLatin1String(style_draw::kToolbarContext) ? 9 : 16;
    // Theme values are read at each call, so a changed theme shows up as soon as Qt asks again.
    case PM_ToolBarIconSize: return Theme::instance().metrics().iconSize;
    case PM_SmallIconSize:
    case PM_ButtonIconSize: return Theme::instance().metrics().iconSmall;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing: return 8;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

// The hints answered here put nothing into returnData; it is only passed on to the base style.
int QorvaneStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_DitherDisabledText:
    case SH_ComboBox_Popup:
    // Zero asks for a plain drop-down list rather than a menu-like popup laid over the field.
    case SH_UnderlineShortcut:
    case SH_ItemView_ShowDecorationSelected: return 0;
    case SH_Menu_SubMenuPopupDelay: return 120;
    case SH_ToolTipLabel_Opacity: return 255;
    // A left click in the groove moves the handle straight to that spot instead of by a page step.
    case SH_Slider_AbsoluteSetButtons: return Qt::LeftButton;
    case SH_Widget_Animation_Duration: return Theme::instance().metrics().animationMs;
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QSize QorvaneStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                     const QWidget* widget) const
{
    const int rowHeight = Theme::instance().metrics().rowHeight;
    switch (type) {
    case CT_PushButton: return pushButtonSize(option, size, widget);
    case CT_ToolButton:
        // With another option type the cast fails and the break leads to the base style's size at
        // the end.
        if (const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option))
            return toolButtonSize(*button, size, widget);
        break;
    case CT_ComboBox: {
        // The base class is called directly; asking proxy() for the same size would lead back into
        // this override.
        const QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
        return {base.width() + 8, std::max(base.height(), rowHeight)};
    }
    case CT_LineEdit: {
        const QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
        return {base.width(), std::max(base.height(), rowHeight)};
    }
    default: break;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

}  // namespace qor::ui
