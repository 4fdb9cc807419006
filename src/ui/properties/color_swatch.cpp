/*
 * Builds two small widgets that show a colour or a finish: a round button styled from the current
 * theme palette, and a clickable card with a picture beside two lines of text. Both are plain
 * factories that keep no state and connect no signals, so the caller wires the clicks.
 */
#include "ui/properties/color_swatch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"

namespace qor::ui {

QToolButton* colorSwatch(const QString& colour, bool selected, QWidget* parent)
{
    const Theme::Palette& palette = Theme::instance().palette();
    auto* button = new QToolButton(parent);
    button->setFixedSize(24, 24);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(colour);
    const QString border = selected ? QStringLiteral("2px solid %1").arg(palette.brand.name())
                                    : QStringLiteral("1px solid %1").arg(palette.border.name());
    // The four-argument arg fills the places in one pass, so the inserted texts are not scanned
    // again. The radius is half the width, 24 / 2 = 12, which makes the square a circle;
    // setFixedSize must therefore run before width is read.
    button->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:%2;border-radius:%4px}"
                                         "QToolButton:hover{border:2px solid %3}")
                              .arg(colour, border, palette.borderStrong.name(), QString::number(button->width() / 2)));
    return button;
}

ClickCard* swatchCard(const QPixmap& swatch, const QString& title, const QString& state)
{
    auto* card = new ClickCard(true);
    card->setMinimumHeight(36);
    card->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(8);
    auto* picture = new QLabel;
    picture->setPixmap(swatch);
    layout->addWidget(picture);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(new QLabel(title));
    auto* line = new QLabel(state);
    line->setProperty("role", "hint");
    // The Ignored policy leaves the text's own width out of the layout's reckoning, so a long
    // state line cannot push the card wider.
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(line);
    layout->addLayout(texts, 1);
    return card;
}

}  // namespace qor::ui
