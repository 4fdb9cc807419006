// The material section of a block, a face or a product's body or metal: the material picker, the
// material brush and, for a tintable library material, the colour swatches and the own colour field.
// Every change is one call of the target's tool; the page is rebuilt from the model afterwards.
#include <functional>

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "desktop/interact/brush_payloads.h"
#include "desktop/session/session.h"
#include "estimate/material_library.h"
#include "estimate/ral_colors.h"
#include "model/catalog.h"
#include "ui/catalog/material_picker.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/properties/color_swatch.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

using ArgsBuilder = std::function<nlohmann::json(const nlohmann::json&)>;

// Hex texts that go into the call unchanged and also serve as their own tooltips.
constexpr const char* kGlassTints[] = {"#5E6468", "#3C4A4E", "#4A5A4E", "#2B3A52", "#6B4A33", "#2B2B2C"};
// RAL codes, not hex values: colorSwatchRows converts each with colorHexOf before comparing or
// sending it.
constexpr const char* kRalSwatches[] = {"9003", "9010", "1013", "1015", "7044", "7047",
                                        "7035", "6021", "5014", "7016", "7021", "9005"};

/// The full arguments of a call of the target: its room and item, "part" when set, then the extras.
ArgsBuilder targetArgs(const Inspector::MaterialTarget& target)
{
    // The fields are captured by value because the builder is copied into click handlers that
    // outlive the target reference. The name of the item argument is data too: a key of "niche"
    // with id "n1" gives {"room": ..., "niche": "n1"}. Extras are written last, so an extra named
    // like an earlier argument replaces it.
    return [room = target.room, key = target.key, id = target.id, part = target.part](const nlohmann::json& extra) {
        nlohmann::json args = {{"room", room}, {key, id}};
        if (!part.empty()) args["part"] = part;
        for (const auto& [name, value] : extra.items()) args[name] = value;
        return args;
    };
}

/// "RAL %1 %2" for a colour of the RAL Classic table, else the colour text itself.
QString colorCaption(const std::string& colour)
{
    // Null means the colour is not in the RAL table, and the text is then shown as it stands.
    const model::RalEntry* entry = model::findRal(colour);
    if (!entry) return QString::fromStdString(colour);
    // The code is passed with its length, so it needs no terminating zero. Only the name is
    // translated.
    return trq2("RAL %1 %2", QString::fromLatin1(entry->code.data(), int(entry->code.size())),
                QString::fromStdString(tr(std::string(entry->name))));
}

// Called by materialSection for tintable materials only. Whatever the handlers need later is
// copied into them, so neither target nor material has to outlive this call.
void colorSwatchRows(Inspector* panel, const Inspector::MaterialTarget& target, const model::LibraryMaterial& material,
                     const ArgsBuilder& args)
{
    // An empty target colour means no override, so the material's own colour is captioned and
    // marked as the current one.
    const std::string current = target.color.empty() ? material.color : target.color;
    panel->hintLine(trq1("Цвет · %1", colorCaption(current)), "muted");
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Capturing by reference is fine here, since the lambda runs only while this function builds
    // the row.
    auto addSwatch = [&](const std::string& colour, const QString& tooltip) {
        const QString text = QString::fromStdString(colour);
        // Hex digits may come in either case: "#5e6468" must still mark the swatch "#5E6468".
        QToolButton* swatch = colorSwatch(text, text.compare(QString::fromStdString(current), Qt::CaseInsensitive) == 0, row);
        swatch->setToolTip(tooltip);
        // The complete call is built now and stored in the handler. It names the material along
        // with the colour, so a click sets both to what this page showed.
        QObject::connect(swatch, &QToolButton::clicked, panel,
                         [panel, call = cmd::api::Call{target.tool, args({{"material", target.material}, {"color", colour}})},
                          label = target.colorLabel] { panel->run(call, nullptr, label); });
        layout->addWidget(swatch);
    };
    if (material.category == "glass") {
        for (const char* tint : kGlassTints) addSwatch(tint, QString::fromLatin1(tint));
    } else {
        for (const char* code : kRalSwatches) {
            // The hex form is what current is compared with and what the call sends; the caption
            // finds the RAL entry again from it.
            const std::string hex = model::colorHexOf(code);
            addSwatch(hex, colorCaption(hex));
        }
    }
    layout->addStretch(1);
    panel->addRow(row);

    // The field starts empty, as the caption above already shows the current colour.
    ValueField* own = panel->valueField(trq("Свой цвет"), ValueField::Text, QString(), QString(), QStringLiteral("color"), {});
    own->setHint(trq("Номер RAL (7044) или #RRGGBB"));
    QObject::connect(own, &ValueField::committed, panel,
                     [panel, own, tool = target.tool, args, material = target.material, label = target.colorLabel](const QString& text) {
                         // colorHexOf doubles as the check of the input: an empty result means it
                         // is neither a known RAL number nor a hex colour. Returning here leaves
                         // the model untouched.
                         if (model::colorHexOf(text.toStdString()).empty()) {
                             Q_EMIT panel->workspace->message(
                                 trq("Нет такого цвета: введите номер RAL Classic, например 7044, или #RRGGBB"), 0);
                             return;
                         }
                         // The text is sent as typed, not as the hex just looked up: 7044 goes out
                         // as "7044".
                         panel->run({tool, args({{"material", material}, {"color", text.toStdString()}})}, own, label);
                     });
    panel->addRow(own);
}

}  // namespace

// The picker is shown for every target, while the brush and the colour rows depend on the material
// already set. The handlers share one argument builder, so the calls address the same room, item
// and part.
void Inspector::materialSection(const MaterialTarget& target)
{
    beginSection(target.title);
    const ArgsBuilder args = targetArgs(target);
    auto* picker = new MaterialPicker(workspace, QString::fromStdString(target.material), target.noneText,
                                      target.categories, nullptr);
    connect(picker, &MaterialPicker::picked, this,
            [this, tool = target.tool, args, setLabel = target.setLabel, clearLabel = target.clearLabel](const QString& id) {
                // The picker reports "no material" as an empty id, but the tool is sent the word
                // "none". The same flag chooses between the clearing and the setting label.
                const bool none = id.isEmpty();
                run({tool, args({{"material", none ? std::string("none") : id.toStdString()}})}, nullptr,
                    none ? clearLabel : setLabel);
            });
    addRow(picker);
    // There is nothing to paint with until a material is set, and the "metal" part gets no brush.
    if (!target.material.empty() && target.part != "metal") {
        auto* brush = new QPushButton(trq("Кисть этим материалом"));
        brush->setToolTip(trq("Щёлкните по изделию или грани — оно окрасится так же. Alt — взять материал, Esc — выход"));
        connect(brush, &QPushButton::clicked, this,
                [this, payload = desktop::materialPayload(target.material, target.color)] { workspace->setBrush(payload); });
        addRow(brush);
    }
    // Null for an id the catalog does not hold; the colour rows are then left out.
    const model::LibraryMaterial* material = model::findMaterial(workspace->session.catalog, target.material);
    if (material && material->tintable) colorSwatchRows(this, target, *material, args);
}

}  // namespace qor::ui
