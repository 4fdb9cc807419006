/*
 * Answers Qt's style calls by switching on the element asked for and handing it to one painter,
 * while whatever is not listed falls through to the Fusion base. Widgets first pass through
 * polish, which sets the hover and translucency attributes that the painting relies on. Colours
 * and metrics are read from the Theme singleton during each paint, so nothing here has to be
 * refreshed after a theme change beyond a repaint.
 */
#include "ui/kit/qorvane_style.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTreeView>

#include "ui/kit/style_draw.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

using namespace style_draw;

// The cast of a null widget gives null, so painting without a widget counts as outside a tree
// view.
bool inTreeView(const QWidget* widget)
{
    return qobject_cast<const QTreeView*>(widget) != nullptr;
}

// A chevron filling the role of one of Qt's arrow primitives.
void drawArrow(QStyle::PrimitiveElement element, const QStyleOption* option, QPainter* painter)
{
    // Down is the fallback of this chain; the caller passes in just the four arrow elements.
    const auto& palette = Theme::instance().palette();
    const Qt::ArrowType arrow = element == QStyle::PE_IndicatorArrowUp     ? Qt::UpArrow
                                : element == QStyle::PE_IndicatorArrowLeft ? Qt::LeftArrow
                                : element == QStyle::PE_IndicatorArrowRight ? Qt::RightArrow
                                                                            : Qt::DownArrow;
    const QColor color = option->state & QStyle::State_Enabled ? palette.muted : palette.faint;
    drawChevron(painter, QRectF(option->rect).center(), 3.5, 1.4, arrow, color);
}

// Tree branches show a chevron only for items with children; tree views draw their own.
void drawBranch(const QStyleOption* option, QPainter* painter, const QWidget* widget)
{
    // Returning without painting also drops the lines that a base style may draw between siblings.
    if (inTreeView(widget) || !(option->state & QStyle::State_Children)) return;
    const auto& palette = Theme::instance().palette();
    const QColor color = option->state & QStyle::State_MouseOver ? palette.text : palette.muted;
    const Qt::ArrowType arrow = option->state & QStyle::State_Open ? Qt::DownArrow : Qt::RightArrow;
    drawChevron(painter, QRectF(option->rect).center(), 3.5, 1.4, arrow, color);
}

void drawTipPanel(const QStyleOption* option, QPainter* painter)
{
    // The rounded corners show what is behind the tip because polish made its window translucent.
    fillRounded(painter, QRectF(option->rect), Theme::instance().palette().tooltip, Theme::instance().metrics().radiusS);
}

}  // namespace

// The proxy takes ownership of the Fusion style created here.
QorvaneStyle::QorvaneStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void QorvaneStyle::polish(QWidget* widget)
{
    // The base goes first, so the attributes and flags set below are applied on top of its own
    // polishing.
    QProxyStyle::polish(widget);
    // With WA_Hover Qt repaints these widgets when the pointer enters or leaves; without it a
    // painter that looks at State_MouseOver could show a stale state.
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
        qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSlider*>(widget) ||
        qobject_cast<QTabBar*>(widget))
        widget->setAttribute(Qt::WA_Hover);
    // Kept for the two tests below. Tool tips are recognised by class name instead, since
    // QTipLabel is not a public Qt class to cast to.
    const bool menu = qobject_cast<QMenu*>(widget) != nullptr;
    // Menus and tool tips paint rounded panels; the corners outside them must show what lies below.
    if (menu || widget->inherits("QTipLabel")) widget->setAttribute(Qt::WA_TranslucentBackground);
    // Both bits are needed: a native shadow would follow the rectangular window and not the
    // rounded panel. The test below compares against the whole mask, so a menu that has just one
    // of them is still updated.
    const Qt::WindowFlags frameless = Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
    // Setting flags re-parents the window, so it is done only when they are missing.
    if (menu && (widget->windowFlags() & frameless) != frameless)
        widget->setWindowFlags(widget->windowFlags() | frameless);
}

void QorvaneStyle::unpolish(QWidget* widget)
{
    QProxyStyle::unpolish(widget);
}

void QorvaneStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // A case that returns replaces the base drawing, and a case that breaks goes on to Fusion at
    // the end.
    switch (element) {
    // This group paints nothing at all, so focus rectangles, field frames and tool bar separators
    // leave no mark from these primitives.
    case PE_FrameDefaultButton:
    case PE_FrameDockWidget:
    case PE_FrameFocusRect:
    case PE_FrameLineEdit:
    case PE_FrameStatusBarItem:
    case PE_FrameTabBarBase:
    case PE_IndicatorButtonDropDown:
    case PE_IndicatorToolBarHandle:
    case PE_IndicatorToolBarSeparator:
    case PE_PanelStatusBar: return;
    case PE_PanelButtonCommand: drawPushPanel(option, painter, widget); return;
    case PE_PanelButtonTool: drawToolPanel(option, painter, widget); return;
    case PE_PanelToolBar: painter->fillRect(option->rect, Theme::instance().palette().shell); return;
    case PE_PanelLineEdit: drawLineEdit(option, painter, widget); return;
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
    case PE_IndicatorArrowUp: drawArrow(element, option, painter); return;
    case PE_IndicatorBranch: drawBranch(option, painter, widget); return;
    // Stand-alone check boxes and the check marks of item views share one painter and so look
    // alike.
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck: drawCheckBox(option, painter); return;
    case PE_IndicatorRadioButton: drawRadioButton(option, painter); return;
    case PE_PanelTipLabel: drawTipPanel(option, painter); return;
    // A tree view gets no row background from the style; other item views keep the one of the
    // base.
    case PE_PanelItemViewRow:
        if (inTreeView(widget)) return;
        break;
    default: break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void QorvaneStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    // CE_PushButton is not listed: the base splits it into bevel and label and calls back through
    // the proxy, which brings the parts to drawPushPanel and drawPushLabel.
    switch (element) {
    case CE_PushButtonLabel: drawPushLabel(option, painter, widget); return;
    case CE_ToolButtonLabel: drawToolLabel(option, painter, widget); return;
    // Shape and label arrive as separate calls, so the element is passed on to tell them apart;
    // the progress bar below works the same way.
    case CE_TabBarTabShape:
    case CE_TabBarTabLabel: drawTab(element, option, painter, widget); return;
    case CE_ProgressBarGroove:
    case CE_ProgressBarContents: drawProgress(element, option, painter); return;
    case CE_Splitter: painter->fillRect(option->rect, Theme::instance().palette().shell); return;
    default: QProxyStyle::drawControl(element, option, painter, widget);
    }
}

QRect QorvaneStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    // A framed field keeps 8 pixels free at each side, so a 120 pixel wide field leaves 104 for
    // its contents. With a line width of 0, or an option of another type, the base decides.
    if (element == SE_LineEditContents) {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (frame && frame->lineWidth > 0) return option->rect.adjusted(8, 0, -8, 0);
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

void QorvaneStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const
{
    // Controls not listed, such as spin boxes, are drawn whole by the base.
    switch (control) {
    case CC_ToolButton: drawToolButton(option, painter, widget); return;
    case CC_ComboBox: drawComboBox(option, painter, widget); return;
    case CC_ScrollBar: drawScrollBar(option, painter, widget); return;
    case CC_Slider: drawSlider(option, painter, widget); return;
    default: QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

QRect QorvaneStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                   const QWidget* widget) const
{
    // Qt also uses these rectangles to work out which part of the bar the mouse is on, so they
    // have to match what drawScrollBar paints.
    if (control == CC_ScrollBar) return scrollBarRect(option, sub, widget);
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

}  // namespace qor::ui
