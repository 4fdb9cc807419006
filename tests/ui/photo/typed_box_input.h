#pragma once
// Typing into a spin box of the photo window as a user does: the box's text selected, each key sent,
// then Enter or the focus leaving; and the reason the box shows, whichever kind of typed box it is.

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QString>

#include "ui/kit/typed_spin_box.h"

namespace qor::ui::testing {

/// Selects the box's text and types `text` over it, key by key.
inline void typeIntoSpin(QAbstractSpinBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    for (const QChar c : text) {
        QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &down);
    }
}

inline void pressEnterInSpin(QAbstractSpinBox* box)
{
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &enter);
}

inline void leaveSpin(QAbstractSpinBox* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

/// The reason the typed box shows; empty for a box of no typed kind.
inline QString spinRefusalShown(const QAbstractSpinBox* box)
{
    if (const auto* whole = dynamic_cast<const TypedSpinBox*>(box)) return whole->shownRefusal();
    if (const auto* decimal = dynamic_cast<const TypedDoubleSpinBox*>(box)) return decimal->shownRefusal();
    return {};
}

/// The box's text without its prefix and suffix.
inline QString spinCleanText(const QAbstractSpinBox* box)
{
    if (const auto* whole = dynamic_cast<const QSpinBox*>(box)) return whole->cleanText();
    if (const auto* decimal = dynamic_cast<const QDoubleSpinBox*>(box)) return decimal->cleanText();
    return box->text();
}

}  // namespace qor::ui::testing
