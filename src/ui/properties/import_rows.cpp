// The import page's card rows (name, kind, its default clearances and mount height) and the units
// and orientation choices that say how the file's coordinates become the product's.
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/number_format.h"
#include "model/asset.h"
#include "room/object_kinds.h"
#include "scene/model/import_units.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/import_draft.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

// A captioned choice whose every click (also on the current segment) applies it, drops the typed
// sizes and rebuilds the page.
void importChoiceRow(Inspector& panel, const QString& caption, const std::vector<Inspector::Choice>& choices,
                     const QString& current, std::function<void(const QString&)> apply)
{
    // The layout is parented to the row, so the widgets added below belong to it and go when the
    // row goes.
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(caption);
    label->setProperty("role", "muted");
    auto* segments = new Segmented;
    for (const auto& [id, text] : choices) segments->addSegment(id, text, {});
    segments->setCurrent(current);
    // The panel is the context object of the connection, so the handler is cut off when the panel
    // is destroyed and its captured reference can't dangle.
    QObject::connect(segments, &Segmented::changed, &panel, [&panel, apply = std::move(apply)](const QString& id) {
        apply(id);
        Inspector::ImportDraft& d = *panel.importDraft;
        // Zero stands for "no size typed", and the page then falls back to the model's own
        // measure. The rebuild has to come after this and after apply, because it shows what the
        // draft holds.
        d.width = d.depth = d.height = 0;
        panel.rebuild();
    });
    layout->addWidget(label);
    layout->addWidget(segments);
    panel.addRow(row);
}

// A side other than "left" or "right" reads as the front. A left clearance of 200 counted from the
// axis gives "слева 200 от оси"; the caller adds the unit once, after the joined list.
QString clearanceText(const model::Clearance& c)
{
    const QString side = c.side == "left" ? trq("слева ") : c.side == "right" ? trq("справа ") : trq("спереди ");
    return side + QString::fromStdString(formatDecimal(c.mm, 0)) + (c.fromAxis ? trq(" от оси") : QString());
}

}  // namespace

// Works on the current draft, so importDraft must be set before the call. modelHeight counts only
// while no height is typed.
ValueField* Inspector::importNameKind(double modelHeight)
{
    // This reference serves only while the rows are built. The handlers go through importDraft
    // again, since loading another file puts a new draft in its place.
    ImportDraft& d = *importDraft;
    ValueField* name = valueField(trq("Название"), ValueField::Text, {}, d.name, QStringLiteral("name"),
                                  [this](const QString& t) { importDraft->name = t; });
    // textEdited fires on each keystroke of the user and not on setText, so the draft has the name
    // even before the field commits it.
    connect(name->editor(), &QLineEdit::textEdited, this, [this](const QString& t) { importDraft->name = t; });
    addRow(name);
    std::vector<Choice> kinds;
    for (const char* kind : {"toilet", "basin", "vanity", "bath", "shower_tray", "mirror", "mixer", "radiator", "bidet",
                             "cabinet", "washer", "dryer", "other"})
        kinds.emplace_back(QString::fromLatin1(kind), QString::fromStdString(model::objectDisplayName(kind)));
    // The clearance hint and the mount height below depend on the kind, so a new kind needs the
    // page rebuilt.
    addRow(comboRow(trq("{тип}Вид"), kinds, d.kind, [this](const QString& kind) {
        importDraft->kind = kind;
        rebuild();
    }));

    // A throwaway asset that carries just the kind and the height; both must be set before
    // defaultClearances, which fills in the clearances and the mount height read below.
    model::Asset probe;
    probe.kind = d.kind.toStdString();
    probe.size[2] = d.height > 0 ? d.height : modelHeight;
    scene::defaultClearances(probe);
    QStringList zones;
    for (const model::Clearance& c : probe.clearances) zones << clearanceText(c);
    if (!zones.isEmpty()) hintLine(trq1("Зазоры по умолчанию: %1 мм", zones.join(QStringLiteral(", "))), "hint");
    // The text "0" counts as not filled in: a default of 850 turns it into "850", while any other
    // text stays. This writes to the draft during the build, so a row showing the mount height
    // must be made after it.
    if (probe.mountHeight > 0 && d.mount == u"0") d.mount = QString::fromStdString(formatDecimal(probe.mountHeight, 0));
    return name;
}

void Inspector::importUnitsSection(const QString& note, bool plausible)
{
    beginSection(trq("Единицы модели"));
    auto* text = new QLabel(note);
    text->setWordWrap(true);
    text->setProperty("role", plausible ? "muted" : "error");
    addRow(text);
    auto* units = new Segmented;
    for (const auto& [id, label] : std::vector<Choice>{{QStringLiteral("1"), trq("м")}, {QStringLiteral("0.01"), trq("см")},
                                                       {QStringLiteral("0.001"), trq("мм")}, {QStringLiteral("0.0254"), trq("дюйм")}})
        units->addSegment(id, label, {});
    units->setCurrent(QString::number(importDraft->transform.scale, 'g', 6));
    connect(units, &Segmented::changed, this, [this](const QString& id) {
        ImportDraft& d = *importDraft;
        d.transform.scale = id.toDouble();
        // Typed sizes were given for the old scale, so they are dropped and the page shows the
        // model's measures again.
        d.width = d.depth = d.height = 0;
        rebuild();
    });
    addRow(units);
}

void Inspector::importOrientationSection()
{
    const scene::ImportTransform& t = importDraft->transform;
    beginSection(trq("Ориентация"));
    importChoiceRow(*this, trq("Вверх"), {{QStringLiteral("y"), QStringLiteral("Y")}, {QStringLiteral("z"), QStringLiteral("Z")}},
                    t.up == 1 ? QStringLiteral("z") : QStringLiteral("y"),
                    [this](const QString& id) { importDraft->transform.up = id == u"z" ? 1 : 0; });
    // The position in this array is the value of transform.front: 0 is +Z, 1 is −Z, 2 is +X, 3 is
    // −X. The handler below spells out the reverse mapping, so both must change together; a value
    // outside 0 to 3 is shown as +Z.
    const QString fronts[] = {QStringLiteral("pz"), QStringLiteral("nz"), QStringLiteral("px"), QStringLiteral("nx")};
    importChoiceRow(*this, trq("Перед модели"),
                    {{fronts[0], QStringLiteral("+Z")}, {fronts[1], QStringLiteral("−Z")}, {fronts[2], QStringLiteral("+X")},
                     {fronts[3], QStringLiteral("−X")}},
                    t.front >= 0 && t.front < 4 ? fronts[t.front] : fronts[0], [this](const QString& id) {
                        importDraft->transform.front = id == u"nz" ? 1 : id == u"px" ? 2 : id == u"nx" ? 3 : 0;
                    });
    importChoiceRow(*this, trq("Точка вставки"),
                    {{QStringLiteral("back"), trq("Середина спины, на полу")}, {QStringLiteral("file"), trq("Как в файле")}},
                    t.anchor == 1 ? QStringLiteral("file") : QStringLiteral("back"),
                    [this](const QString& id) { importDraft->transform.anchor = id == u"file" ? 1 : 0; });
    hintLine(trq("Стрелка на картинке должна смотреть от стены в помещение, модель — стоять на полу."), "hint");
}

}  // namespace qor::ui
