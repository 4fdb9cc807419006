#pragma once
// Pixmaps kept in item data.

#include <QPixmap>
#include <QVariant>

namespace qor::ui {

/// The pixmap the variant holds; a null pixmap for anything else.
inline QPixmap variantPixmap(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QPixmap>() ? value.value<QPixmap>() : QPixmap();
}

}  // namespace qor::ui
