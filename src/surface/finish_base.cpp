#include "surface/finish_base.h"

#include "base/translation.h"

namespace qor::model {

std::string finishBaseTitle(FinishBase base)
{
    switch (base) {
    case FinishBase::Paint: return tr("Покраска");
    case FinishBase::None: return tr("Без отделки");
    case FinishBase::Tile: break;
    }
    return tr("Плитка");
}

std::string decorKindOf(const Sku& sku)
{
    if (!sku.role.empty()) return sku.role;
    // Catalogue names carry the kind as their first word; the comparison is byte for byte, so a
    // lower-case "декор" is an ordinary article.
    const std::string_view name = sku.name;
    if (name.starts_with("Декор")) return "decor";
    if (name.starts_with("Бордюр") || name.starts_with("Карандаш")) return "border";
    if (name.starts_with("Панно")) return "panel";
    return {};
}

}  // namespace qor::model
