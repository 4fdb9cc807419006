/*
 * Builds a narrow vertical rail of checkable buttons with the icon above the text, each stored
 * under a string id. A click toggles the button through Qt and emits `clicked` with its id;
 * `setCurrent` then brings the check marks in line with one id. Buttons and stretches appear in
 * the order they are added.
 */
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/kit/holst_frame.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

namespace qor::ui {

SideRail::SideRail(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this))
{
    const Theme::Metrics& m = Theme::instance().metrics();
    setObjectName(QStringLiteral("sideRail"));
    // A plain QWidget subclass paints no style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(m.railWidth);
    layout_->setContentsMargins(m.spaceXs / 2, m.spaceS, m.spaceXs / 2, m.spaceS);
    layout_->setSpacing(m.spaceXs);
}

SideRail::~SideRail() = default;

void SideRail::addButton(const QString& id, const QString& iconName, const QString& text, const QString& tooltip)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("railButton"));
    button->setProperty("railId", id);
    button->setText(text);
    button->setToolTip(tooltip);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(m.iconSize, m.iconSize));
    button->setFixedSize(m.railWidth - m.spaceXs, m.railButton);
    setIcon(button, iconName);
    // The id is captured by value, because the reference parameter is gone by the time a click
    // arrives.
    connect(button, &QToolButton::clicked, this, [this, id] { Q_EMIT clicked(id); });
    layout_->addWidget(button, 0, Qt::AlignHCenter);
    buttons_[id] = button;
}

void SideRail::addStretch() { layout_->addStretch(1); }

void SideRail::setCurrent(const QString& id)
{
    // An id that no button has unchecks the whole rail.
    for (const auto& [key, button] : buttons_) button->setChecked(key == id);
}

QAbstractButton* SideRail::button(const QString& id) const
{
    const auto found = buttons_.find(id);
    return found == buttons_.end() ? nullptr : found->second;
}

}  // namespace qor::ui
