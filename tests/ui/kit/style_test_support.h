#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStyle>
#include <QStyleOption>

#include <gtest/gtest.h>

#include "ui/kit/qorvane_style.h"
#include "ui/kit/theme.h"

namespace qor::ui::style_test {

inline constexpr QStyle::State kEnabled = QStyle::State_Enabled;
inline constexpr QStyle::State kHover = QStyle::State_Enabled | QStyle::State_MouseOver;
inline constexpr QStyle::State kPressed = QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken;
inline constexpr QStyle::State kChecked = QStyle::State_Enabled | QStyle::State_On;

/// A font large enough that glyph stems hold fully opaque pixels.
inline QFont bigFont()
{
    QFont font;
    font.setPixelSize(28);
    return font;
}

/// A transparent image to paint one control into, so unpainted pixels keep alpha 0.
inline QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

/// The colour at a pixel as #AARRGGBB text, so failures show both colours readably.
inline QString pixelName(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).name(QColor::HexArgb);
}

inline QString colorName(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

/// The colour of the most opaque pixel: for text or a glyph, its ink; invalid when nothing is opaque.
inline QColor inkColor(const QImage& image)
{
    QColor best;
    int bestAlpha = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.alpha() > bestAlpha) {
                bestAlpha = c.alpha();
                best = c;
            }
    return bestAlpha == 255 ? best : QColor();
}

/// The leftmost column holding a pixel with some alpha, or -1 when the image is empty.
inline int leftmostInk(const QImage& image)
{
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0) return x;
    return -1;
}

/// Whether no pixel of the image was painted.
inline bool isBlank(const QImage& image)
{
    return leftmostInk(image) < 0;
}

/// A style of its own per test over a light theme, whose palette the painting reads.
class StyleTest : public ::testing::Test {
protected:
    void SetUp() override { Theme::instance().apply(1); }
    const Theme::Palette& palette() const { return Theme::instance().palette(); }

    QorvaneStyle style;
};

}  // namespace qor::ui::style_test
