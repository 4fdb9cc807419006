// The drawing tools' settings as they apply with the catalogue in use.
#include "ui/workspace/tool_settings.h"

#include "estimate/material_library.h"
#include "model/catalog.h"

namespace qor::ui {

QString shelfMaterialInForce(const ToolSettings& settings, const model::Catalog& catalog)
{
    // The default names a material a salon's library may not hold; shelves of a missing material
    // would be refused, so they are tiled like the wall until the library has it.
    if (settings.shelfMaterial == u"none" || model::findMaterial(catalog, settings.shelfMaterial.toStdString()))
        return settings.shelfMaterial;
    return QStringLiteral("none");
}

}  // namespace qor::ui
