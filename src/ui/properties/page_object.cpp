// The page of one placed product: what it is (kind, size, mirroring, maker, article, price), then its
// position, the colours of its model's details, a ceiling track's mount, its wall and group hints,
// its size, its materials, its clearances and checks, the tiles under it and a bath's screen.
#include <QStringList>

#include "desktop/session/session.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/object_geometry.h"
#include "room/object_kinds.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

/// The pattern translated and its "%1" to "%5" filled in one pass.
QString objectTitle(std::string_view pattern, const QString& name, double width, double depth, double height,
                    const QString& suffix)
{
    return fillArgs(trq(pattern), {name, groupedNumberText(width), groupedNumberText(depth), groupedNumberText(height), suffix});
}

}  // namespace

void Inspector::pageObject(const model::Room& room, const model::Object& object)
{
    const desktop::Session& session = workspace->session;
    const model::Asset* asset = session.catalog.findAsset(object.asset);
    if (asset && asset->kind == "furniture") return pageFurniture(room, object, *asset);
    QString line;
    if (asset) {
        const std::array<double, 3> size = model::objectSize(object, *asset);
        line = objectTitle("%1 · %2×%3×%4 мм%5", QString::fromStdString(model::objectDisplayName(asset->kind)), size[0],
                           size[1], size[2], object.mirrored ? trq(" · отражено") : QString());
    }
    header(QString::fromStdString(room.name), QString::fromStdString(asset ? asset->name : object.asset), line);
    if (asset) {
        QStringList card;
        if (!asset->manufacturer.empty()) card << QString::fromStdString(asset->manufacturer);
        if (!asset->article.empty()) card << trq1("арт. %1", QString::fromStdString(asset->article));
        // The price is one word to the line breaking: a narrow panel breaks the line at a " · ",
        // never between the roubles' groups or before the currency sign.
        if (asset->price > 0) card << QString::fromStdString(session.formatMoney(asset->price)).replace(u' ', QChar(0x00A0));
        if (!card.isEmpty()) hintLine(card.join(QStringLiteral(" · ")), "hint");
    }
    objectPositionSection(room, object, asset);
    const bool materials = !asset || detail::isPlumbingKind(asset->kind) || !object.finishMaterial.empty() ||
                           !object.metalMaterial.empty();
    const bool colours = asset && factoryColorRow(room, object, *asset);
    if (asset && asset->track) {
        objectMountSection(room, object, *asset);
        objectLinkHints(room, object);
        objectSizeSection(room, object, *asset);
    } else {
        objectLinkHints(room, object);
        if (asset) objectSizeSection(room, object, *asset);
    }
    if (!colours || materials) objectDetailMaterials(room, object);
    objectClearancesSection(room, object, asset);
    salonNoTileUnder(room, object);
    if (asset && model::isBathAsset(*asset)) bathScreenCard(room, object, *asset);
}

}  // namespace qor::ui
