// The widget-free rules of the light and wall item pages: numbers and hours as typed, the light's
// summary line, the strip round a room, and the warnings that belong to one wall item.
#include <cmath>

#include <QStringList>

#include "room/light_fixtures.h"
#include "surface/finish_thickness.h"
#include "surface/wall_items.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/tr_qt.h"

namespace qor::ui::detail {
namespace {

// A part of an hour text read as a plain number; an empty part counts 0, an unreadable one none.
std::optional<double> hourPart(const QString& part)
{
    if (part.trimmed().isEmpty()) return 0.0;
    return plainNumberOf(part);
}

}  // namespace

std::optional<double> parseNumber(const QString& text)
{
    // The unit a user may type after the number goes; the number is read as every plain-number field reads it.
    QString t = text.trimmed();
    for (const QChar c : {QChar(u'%'), QChar(0x00B0), QChar(u'K'), QChar(0x041A)}) t.remove(c);
    return plainNumberOf(t);
}

std::optional<double> parseHour(const QString& text)
{
    const QString t = text.trimmed();
    std::optional<double> hour;
    if (t.contains(u':')) {
        const QStringList parts = t.split(u':');
        const std::optional<double> hours = hourPart(parts[0]);
        const std::optional<double> minutes = hourPart(parts[1]);
        if (hours && minutes) hour = *hours + *minutes / 60.0;
    } else {
        hour = parseNumber(t);
    }
    if (!hour || *hour < 0.0 || *hour > 24.0) return std::nullopt;
    return hour;
}

QString lightSummary(const model::Light& light)
{
    const double flux = model::lightFlux(light);
    const QString fluxText = light.kind == model::LightKind::Strip
                                 ? trq2("%1 лм на %2 м", numberText(flux, 0), numberText(model::stripLength(light) / 1000.0, 2))
                                 : trq1("%1 лм", numberText(flux, 0));
    const QString dot = QStringLiteral(" · ");
    return QString::fromStdString(model::lightKindLabel(light.kind)) + dot + fluxText + dot +
           numberText(light.kelvin, 0) + QStringLiteral(" K");
}

nlohmann::json perimeterStripArgs(const model::Room& room, const model::Catalog& catalog, bool profile)
{
    nlohmann::json path = nlohmann::json::array();
    for (const geom::Vec2& p : model::finishedContour(room, catalog, profile ? 9.0 : 4.0)) path.push_back({p.x, p.y});
    return {{"room", room.id},
            {"preset", profile ? "strip-4000-10w" : "strip-thin-4000"},
            {"path", std::move(path)},
            {"closed", true},
            {"z", model::dropBelowCeiling(room, catalog, profile ? 8.0 : 2.0)},
            {"tilt", 20},
            {"rotation", 180},
            {"lumens", profile ? 600 : 450},
            {"name", profile ? "Лента в профиле под потолком" : "Тонкая лента под потолком"}};
}

std::vector<std::string> wallItemWarnings(const model::Room& room, const model::WallItem& item)
{
    // The checks name an unnamed item by its kind's title, so that label finds its warnings too.
    std::vector<std::string> labels{item.name};
    if (item.name.empty()) labels.push_back(model::wallItemKindTitle(item.kind));
    return model::checkWallItemsNaming(room, labels);
}

}  // namespace qor::ui::detail
