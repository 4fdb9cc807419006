#include "model/opening.h"
#include "model/opening_names.h"
#include "scene/structure/openings.h"

namespace qor::scene::detail {
namespace {

constexpr int kFitting = 5;

// The finish a box of the given kind is drawn with: the style's frame, leaf or sill finish, or a
// fixed finish for glass, fittings and the rail of a sliding door.
model::Finish pieceFinish(int type, const model::OpeningOptions& style)
{
    switch (static_cast<unsigned>(type)) {
    case 0:
    case 1: return style.frame;
    case 2:
    case 3: return style.leafFinish;
    case 4: return model::defaultFinish(model::FinishKind::Glass);
    case 5: return {model::FinishKind::Aluminium, 0xC4C8CC};
    case 6: return model::defaultFinish(model::FinishKind::Aluminium);
    case 7: return style.sillFinish;
    default: return {model::FinishKind::Enamel, 0xF4F2EE};
    }
}

}  // namespace

std::string finishKindLabel(int kind)
{
    static constexpr const char* kLabels[] = {"эмаль", "дерево", "краска", "стекло", "ПВХ", "алюминий", "камень"};
    return kind >= 0 && kind < 7 ? kLabels[kind] : "";
}

PieceMaterial pieceMaterial(int type, const model::OpeningOptions& style)
{
    const model::Finish finish = pieceFinish(type, style);
    const bool fitting = type == kFitting;
    PieceMaterial piece;
    piece.look = model::finishLook(finish);
    if (fitting) {
        piece.look.metallic = 1.0F;
        piece.look.roughness = 0.28F;
    }
    // Pieces of one finish share a material: the key holds the finish alone.
    piece.key = std::string("opening:") + (fitting ? "metal" : "fin") + ":" + model::finishKindName(finish.kind) + ":" +
                model::finishColorHex(finish.color & 0xFFFFFFU).substr(1);
    piece.name = std::string(fitting ? "Фурнитура" : "Двери и окна") + " · " +
                 (fitting ? std::string("хром") : finishKindLabel(static_cast<int>(finish.kind)));
    return piece;
}

Material materialOfPiece(const PieceMaterial& piece)
{
    Material m;
    m.name = piece.name;
    m.color = {piece.look.r, piece.look.g, piece.look.b, piece.look.opacity};
    m.roughness = piece.look.roughness;
    m.metallic = piece.look.metallic;
    m.transmission = piece.look.transmission;
    m.glass = piece.look.transmission > 0.0F;
    m.doubleSided = m.glass;
    m.drawLast = true;
    m.sourceKey = piece.key;
    return m;
}

}  // namespace qor::scene::detail
