// Own lines of the estimate: works and services the catalogue does not know, added to the project
// by "estimate.addLine" (one undo step) or stored as a default work of the salon in its profile.
#include "ui/views/estimate_own_lines.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "base/number_format.h"
#include "desktop/session/session.h"
#include "estimate/quantity_text.h"
#include "model/deal.h"
#include "ui/kit/chrome_dialog.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/views/estimate_edit.h"
#include "ui/views/estimate_sheet.h"
#include "ui/views/estimate_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

OwnLineForm buildOwnLineForm(QWidget* parent, const model::CustomLine* line, const QString& priceText)
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* form = new QFormLayout(parent);
    form->setContentsMargins(0, m.spaceXs, 0, 0);
    form->setHorizontalSpacing(m.spaceM);
    form->setVerticalSpacing(m.spaceS);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    OwnLineForm f;
    f.name = new QLineEdit(line ? QString::fromStdString(line->name) : QString(), parent);
    f.name->setPlaceholderText(trq("Демонтаж старой плитки, доставка, вынос мусора"));
    f.unit = new QComboBox(parent);
    f.unit->setEditable(true);
    for (const char* unit : {"шт", "м²", "пог. м", "услуга", "компл."}) f.unit->addItem(trq(unit));
    f.unit->setCurrentText(line ? QString::fromStdString(line->unit) : trq("шт"));
    f.basis = new QComboBox(parent);
    const std::pair<const char*, const char*> bases[] = {{"вручную", "none"},
                                                         {"от всей облицовки, м²", "tiled"},
                                                         {"от облицовки стен, м²", "wall"},
                                                         {"от облицовки пола, м²", "floor"}};
    for (const auto& [text, data] : bases) f.basis->addItem(trq(text), QString::fromLatin1(data));
    if (line && !line->basis.empty())
        f.basis->setCurrentIndex(std::max(0, f.basis->findData(QString::fromStdString(line->basis))));
    f.qty = new QLineEdit(line ? editNumberText(line->qty) : QStringLiteral("1"), parent);
    f.qty->setFixedWidth(kSwatchColumn);
    f.price = new QLineEdit(priceText, parent);
    f.price->setPlaceholderText(trq("за единицу, ₽"));
    for (QWidget* w : std::initializer_list<QWidget*>{f.name, f.unit, f.basis, f.qty, f.price}) w->setMinimumHeight(m.rowHeight);
    auto* quantity = new QHBoxLayout;
    quantity->setSpacing(m.spaceS);
    quantity->addWidget(f.basis, 1);
    quantity->addWidget(f.qty);
    form->addRow(trq("Название"), f.name);
    form->addRow(trq("Единица"), f.unit);
    form->addRow(trq("Количество"), quantity);
    // The note's lines stay reserved while it is hidden, in a row of its own that the form always
    // lays out: the fields below do not jump as a 0 typed brings it and the next key takes it away.
    auto* noteRow = new QWidget(parent);
    auto* noteBox = new QVBoxLayout(noteRow);
    noteBox->setContentsMargins(0, 0, 0, 0);
    f.qtyNote = new QLabel(zeroOwnQuantityNote(QStringLiteral("0")), noteRow);
    f.qtyNote->setTextFormat(Qt::PlainText);
    f.qtyNote->setWordWrap(true);
    setRole(f.qtyNote, QStringLiteral("hint"));
    QSizePolicy kept = f.qtyNote->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    f.qtyNote->setSizePolicy(kept);
    noteBox->addWidget(f.qtyNote);
    form->addRow(QString(), noteRow);
    form->addRow(trq("Цена, ₽"), f.price);
    if (!line) {
        f.toSalon = new QCheckBox(trq("Добавлять во все сметы салона (как работу по умолчанию)"), parent);
        form->addRow(f.toSalon);
    }
    QObject::connect(f.basis, &QComboBox::currentIndexChanged, parent, [f]() mutable { f.syncBasis(); });
    QObject::connect(f.qty, &QLineEdit::textChanged, parent, [f]() mutable { f.syncNote(); });
    f.syncBasis();
    return f;
}

void OwnLineForm::syncBasis()
{
    const bool typed = basis->currentData().toString() == QLatin1String("none");
    qty->setEnabled(typed);
    if (!typed) unit->setCurrentText(trq("м²"));
    syncNote();
}

// A line of quantity 0 is kept, but the estimate shows no row for it: said at the field before it
// is saved, or the line would seem lost once the dialog closes.
void OwnLineForm::syncNote()
{
    const bool typed = basis->currentData().toString() == QLatin1String("none");
    const QString note = typed ? zeroOwnQuantityNote(qty->text()) : QString();
    if (!note.isEmpty()) qtyNote->setText(note);
    qtyNote->setVisible(!note.isEmpty());
}

std::optional<model::CustomLine> OwnLineForm::read(const std::string& id, QLineEdit*& invalid, QString& refusal) const
{
    double quantity = 0.0;
    double roubles = 0.0;
    const bool typed = basis->currentData().toString() == QLatin1String("none");
    invalid = nullptr;
    if (name->text().trimmed().isEmpty()) {
        invalid = name;
        refusal = trq("Название: напишите, что это за строка, например «Доставка»");
    } else if (!readQuantity(qty->text(), quantity, refusal, unit->currentText())) {
        invalid = qty;
    } else if (const QString small =
                   typed ? quantityRoundsToZero(qty->text(), quantity, unit->currentText(), model::kMostHeldDecimals)
                         : QString();
               !small.isEmpty()) {
        // The estimate shows an own line's quantity with every decimal it holds, up to its most: this
        // one would read as 0 there while it is priced as more.
        invalid = qty;
        refusal = small;
    } else if (!price->text().trimmed().isEmpty() && !readPrice(price->text(), roubles, refusal)) {
        invalid = price;
    }
    if (invalid) return std::nullopt;
    model::CustomLine line;
    line.id = id;
    line.name = name->text().trimmed().toStdString();
    line.unit = unit->currentText().toStdString();
    const QString chosen = basis->currentData().toString();
    line.basis = chosen == QLatin1String("none") ? std::string() : chosen.toStdString();
    // Kept as typed: the estimate shows and prices every decimal it holds.
    line.qty = quantity;
    line.price = std::llround(roubles * 100);
    return line;
}

const model::CustomLine* EstimateView::findOwnLine(const std::string& key) const
{
    const desktop::Session& session = workspace.session;
    if (!session.projectOpen) return nullptr;
    for (const model::CustomLine& line : session.project.deal.custom)
        if ("custom:" + line.id == key) return &line;
    return nullptr;
}

bool EstimateView::hasOwnLine(const std::string& key) const { return findOwnLine(key) != nullptr; }

void EstimateView::addLineDialog(const desktop::EstimateRow* row)
{
    const model::CustomLine* found = row ? findOwnLine(row->key) : nullptr;
    const std::optional<model::CustomLine> line = found ? std::optional(*found) : std::nullopt;
    const bool editing = line.has_value();
    ChromeDialog dialog(window());
    dialog.setTitle(editing ? trq("Своя строка сметы") : trq("Добавить строку в смету"));
    dialog.setText(QString());
    dialog.setCardWidth(18 * Theme::instance().metrics().rowHeight);
    auto* content = new QWidget(&dialog);
    // The amount without any currency sign, which the reader takes back unchanged.
    const QString priceText = editing ? QString::fromStdString(formatAmount(line->price, "")).trimmed() : QString();
    const OwnLineForm form = buildOwnLineForm(content, editing ? &*line : nullptr, priceText);
    dialog.addContent(content);
    dialog.initialFocus = form.name;
    // Why the form was not taken shows in the dialog itself: a status line behind a modal dialog is
    // out of view.
    dialog.acceptCheck = [this, &dialog, &form, line, editing] {
        QLineEdit* invalid = nullptr;
        QString refusal;
        const std::optional<model::CustomLine> read = form.read(editing ? line->id : std::string(), invalid, refusal);
        if (!read) {
            dialog.showReason(refusal);
            invalid->setFocus(Qt::OtherFocusReason);
            return false;
        }
        QString why;
        if (addLine(*read, form.toSalon && form.toSalon->isChecked(), editing, &why)) return true;
        dialog.showReason(why);
        return false;
    };
    dialog.addButton(trq("Отмена"), 0);
    dialog.addButton(editing ? trq("Сохранить") : trq("Добавить"), 1, QStringLiteral("primary"), true);
    dialog.run();
}

bool EstimateView::addLine(model::CustomLine line, bool toSalon, bool editing, QString* refusal)
{
    // A refusal goes to the caller when it shows it, else to the status line.
    const auto refuse = [this, refusal](const QString& text) {
        if (refusal) *refusal = text;
        else Q_EMIT workspace.message(text, 2);
        return false;
    };
    desktop::Session& session = workspace.session;
    if (toSalon) {
        model::SalonProfile profile = session.salonProfile;
        std::vector<model::CustomLine>& extra = profile.works.extra;
        const auto taken = [&extra](const std::string& id) {
            return std::any_of(extra.begin(), extra.end(), [&id](const model::CustomLine& w) { return w.id == id; });
        };
        std::size_t n = extra.size();
        do line.id = "s" + std::to_string(++n);
        while (taken(line.id));
        extra.push_back(line);
        std::string error;
        if (!session.saveSalonProfile(profile, error)) {
            // A write that failed is told in the banner as every one is, and in the dialog still open.
            const QString failure = QString::fromStdString(error);
            workspace.tellWriteFailed(failure);
            if (refusal) *refusal = failure;
            return false;
        }
        Q_EMIT workspace.documentChanged();
        Q_EMIT workspace.message(profile.works.enabled ? trq("Работа добавлена во все сметы салона")
                                                       : trq("Работа сохранена; включите работы в настройках салона"),
                                 0);
        return true;
    }
    nlohmann::json args = {{"name", line.name}, {"unit", line.unit}, {"qty", line.qty}, {"price", line.price},
                           {"basis", line.basis.empty() ? std::string("none") : line.basis}};
    if (editing) args["id"] = line.id;
    const cmd::api::ScriptResult result = workspace.run(cmd::api::Call{"estimate.addLine", args}, QString(), !refusal);
    if (!result.ok) return refuse(QString::fromStdString(result.error.message));
    // A typed quantity of 0 is kept, but the estimate has no row for it: said, or the line seems lost.
    if (line.basis.empty() && line.qty <= 0)
        Q_EMIT workspace.message(zeroOwnLineText(QString::fromStdString(line.name)), 0);
    return true;
}

}  // namespace qor::ui
