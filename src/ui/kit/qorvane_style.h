/*
 * Declares the hooks through which Qt asks a style to prepare, measure and paint widgets, and the
 * private painters that the drawing hooks dispatch to. The class has no data members and its
 * painters are const, so a paint works from the option, the widget and the theme in force.
 * Measuring and painting belong together: a change to the space reserved by a size or rectangle
 * hook usually needs a matching change in the painter.
 */
#pragma once

#include <QProxyStyle>

namespace qor::ui {

/// The program's flat look: a proxy over Qt's Fusion style that paints buttons, tool buttons,
/// fields, check boxes, radio buttons, scroll bars, sliders, progress bars, tool tips and menus
/// itself, from the theme's colours at paint time and the widgets' dynamic properties.
class QorvaneStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Needs the application object to exist, as widget styles do in general.
    QorvaneStyle();

    // The palette and application overloads stay those of the base.
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    // Declaring these overrides would hide the base overloads of the same names, which is why the
    // using declarations come first.
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    // The widget defaults to null, so painters have to cope without one.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    // Both option and widget may be null here, as Qt can ask for a metric without having a control
    // at hand.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    // Panel and label are separate because Qt paints the bevel of a push button and its contents
    // in two steps.
    void drawPushPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawPushLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawToolPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawToolLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    // Entry point for the whole complex control, whereas the two functions above answer requests
    // for its panel and its label alone.
    void drawToolButton(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawLineEdit(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    // Takes no widget because it also serves the check marks of item views, where the option
    // carries the state.
    void drawCheckBox(const QStyleOption* option, QPainter* painter) const;
    void drawRadioButton(const QStyleOption* option, QPainter* painter) const;
    void drawScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    // Gives the geometry behind subControlRect for scroll bars.
    QRect scrollBarRect(const QStyleOptionComplex* option, SubControl sub, const QWidget* widget) const;
    void drawSlider(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    // The element tells the groove from the contents.
    void drawProgress(ControlElement element, const QStyleOption* option, QPainter* painter) const;
    void drawTab(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
};

}  // namespace qor::ui
