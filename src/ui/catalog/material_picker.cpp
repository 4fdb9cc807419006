/*
 * Builds the swatch buttons once from the session's materials, then keeps three things in step:
 * the current id, the checked state of the swatches and the info line. A click goes through
 * setCurrent, which updates all three, and only then emits picked, so the picker is already
 * consistent when listeners run. Hovering changes the info line alone, and leaving a swatch brings
 * back the text of the current id. Swatches are keyed by material id, with the empty id standing
 * for the default swatch.
 */
#include "ui/catalog/material_picker.h"

#include <algorithm>
#include <functional>

#include <QAbstractButton>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "base/translation.h"
#include "desktop/session/session.h"
#include "estimate/material_library.h"
#include "model/catalog.h"
#include "ui/catalog/material_swatch.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

constexpr int kPerLine = 6;

/// A 40 px checkable button showing a material's swatch or a default mark, ringed when chosen or
/// hovered. It paints itself whole, so it is a bare abstract button: a tool button's construction
/// asks the style sheet for its margins, which for the hundreds of swatches of a picker costs more
/// than the rest of the picker.
class Swatch : public QAbstractButton {
public:
    // The material is copied, so painting later does not depend on the catalogue entry the pointer
    // came from. A null pointer leaves the copy default-built, and hasMaterial_ keeps it from
    // being drawn.
    Swatch(Workspace* workspace, const model::LibraryMaterial* material, bool defaultLook, QWidget* parent)
        : QAbstractButton(parent), workspace_(workspace), hasMaterial_(material != nullptr), defaultLook_(defaultLook)
    {
        if (material) material_ = *material;
        setCheckable(true);
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    ~Swatch() override = default;
    QSize sizeHint() const override { return {40, 40}; }
    QSize minimumSizeHint() const override { return {40, 40}; }

    /// Told true when the pointer comes over the swatch and false when it leaves.
    std::function<void(bool)> hovered;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 34 px picture sits 3 px in from each edge of the 40 px button, which leaves room for
        // the ring.
        const QRectF square(3, 3, 34, 34);
        // The button passes itself as receiver, so a texture still being read brings another paint
        // once it arrives.
        if (hasMaterial_) p.drawPixmap(QPointF(3, 3), materialSwatch(workspace_, material_, 34, QString(), this));
        else if (defaultLook_) paintDefaultMark(p, square);
        else paintTileMark(p, square);
        const Theme::Palette& palette = Theme::instance().palette();
        p.setBrush(Qt::NoBrush);
        // The chosen ring wins over the hover ring. Its 2 px pen is centred 1 px in and covers 0
        // to 2 px, clear of the picture that starts at 3.
        if (isChecked()) {
            p.setPen(QPen(palette.accent, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            p.drawRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 4, 4);
        } else if (underMouse()) {
            p.setPen(QPen(palette.borderStrong, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            p.drawRoundedRect(QRectF(1.5, 1.5, width() - 3, height() - 3), 4, 4);
        }
    }

    // The hover ring comes and goes with the pointer.
    void enterEvent(QEnterEvent* event) override
    {
        update();
        // Calling an empty std::function throws, so an unset callback is skipped.
        if (hovered) hovered(true);
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        update();
        if (hovered) hovered(false);
        QAbstractButton::leaveEvent(event);
    }

private:
    Workspace* workspace_;
    model::LibraryMaterial material_;
    bool hasMaterial_;
    bool defaultLook_;
};

QString priceSuffix(const desktop::Session& session, const model::LibraryMaterial& m)
{
    // A zero or negative price counts as no price and adds nothing to the tooltip. Any unit other
    // than "piece" is shown per square metre.
    if (m.priceAmount <= 0) return {};
    return QStringLiteral(" · ") + QString::fromStdString(session.formatMoney(m.priceAmount)) +
           trq(m.priceUnit == "piece" ? "/шт" : "/м²");
}

}  // namespace

MaterialPicker::MaterialPicker(Workspace* workspace, QString currentId, const QString& defaultLabel,
                               const std::vector<std::string>& categories, QWidget* parent)
    : QWidget(parent), workspace_(workspace), currentId_(std::move(currentId)), defaultLabel_(defaultLabel)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* rows = new QGridLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(8);
    rows->setVerticalSpacing(4);
    int row = 0;
    // The caller's label alone selects the mark of the default swatch. Material swatches receive
    // the flag too, but it has no effect there because their picture is tested first.
    const bool defaultLook = defaultLabel_ != trq("Плитка");
    if (!defaultLabel_.isEmpty()) {
        auto* line = new QHBoxLayout;
        line->setSpacing(2);
        line->addWidget(makeSwatch(QString(), nullptr, defaultLook));
        line->addStretch();
        addRow(rows, row, defaultLabel_, line);
    }
    const model::Catalog& catalog = workspace_->session.catalog;
    for (const std::string& key : model::materialCategories()) {
        // The filter only drops categories: rows follow the order of materialCategories(), not
        // that of the caller's list.
        if (!categories.empty() && std::find(categories.begin(), categories.end(), key) == categories.end()) continue;
        std::vector<const model::LibraryMaterial*> materials;
        for (const auto& [id, material] : catalog.materials)
            if (material.category == key) materials.push_back(&material);
        // A category without materials gets no caption and uses no grid row.
        if (materials.empty()) continue;
        model::sortMaterials(materials);
        auto* block = new QGridLayout;
        block->setContentsMargins(0, 0, 0, 0);
        block->setSpacing(2);
        for (std::size_t i = 0; i < materials.size(); ++i) {
            QAbstractButton* swatch = makeSwatch(QString::fromStdString(materials[i]->id), materials[i], defaultLook);
            block->addWidget(swatch, static_cast<int>(i / kPerLine), static_cast<int>(i % kPerLine));
        }
        // Swatches fill columns 0 to 5; column 6 takes the spare width, so a short line stays
        // packed to the left.
        block->setColumnStretch(kPerLine, 1);
        addRow(rows, row, QString::fromStdString(model::materialCategoryTitle(key)), block);
    }
    rows->setColumnStretch(1, 1);
    column->addLayout(rows);
    info_ = mutedLabel(QString(), this);
    info_->setWordWrap(true);
    column->addWidget(info_);
    // This has to follow the creation of info_, which showInfo writes to. An id with no swatch
    // leaves every button unchecked.
    showInfo(currentId_);
}

// The counter is taken by reference and advanced here, so the default row and the category rows
// share one numbering without gaps.
void MaterialPicker::addRow(QGridLayout* rows, int& row, const QString& caption, QLayout* block)
{
    rows->addWidget(captionLabel(caption.toUpper(), this), row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    rows->addLayout(block, row, 1);
    ++row;
}

QAbstractButton* MaterialPicker::makeSwatch(const QString& id, const model::LibraryMaterial* material, bool defaultLook)
{
    auto* swatch = new Swatch(workspace_, material, defaultLook, this);
    swatch->setToolTip(material ? QString::fromStdString(material->name) + priceSuffix(workspace_->session, *material)
                                : defaultLabel_);
    swatch->setChecked(id == currentId_);
    // The map only refers to the buttons; as children of the picker they are destroyed with it.
    swatches_[id] = swatch;
    connect(swatch, &QAbstractButton::clicked, this, [this, id] {
        setCurrent(id);
        Q_EMIT picked(id);
    });
    // currentId_ is read when the pointer leaves, not when the swatch is made, so after a click
    // the line stays on the new choice.
    swatch->hovered = [this, id](bool inside) { showInfo(inside ? id : currentId_); };
    return swatch;
}

void MaterialPicker::setCurrent(const QString& id)
{
    currentId_ = id;
    // The buttons are checkable but not exclusive, so a click on the chosen swatch has already
    // unchecked it; this loop checks it again and clears the others. setChecked does not emit
    // clicked, so it cannot lead back here.
    for (const auto& [key, swatch] : swatches_) swatch->setChecked(key == id);
    showInfo(id);
}

void MaterialPicker::showInfo(const QString& id)
{
    const desktop::Session& session = workspace_->session;
    // The material is looked up anew on each call. An empty id skips the lookup and means the
    // default, while an id without a match is reported as absent from the library.
    if (const model::LibraryMaterial* m = id.isEmpty() ? nullptr : model::findMaterial(session.catalog, id.toStdString())) {
        QString text = QString::fromStdString(m->name);
        if (m->priceAmount > 0)
            text += QStringLiteral(" · ") + QString::fromStdString(session.formatMoney(m->priceAmount)) +
                    trq(m->priceUnit == "piece" ? " за штуку" : " за м²");
        info_->setText(text);
    } else if (id.isEmpty()) {
        info_->setText(defaultLabel_ == trq("Плитка") ? trq("Плитка — как на соседних гранях") : defaultLabel_);
    } else {
        info_->setText(trq1("%1 (нет в библиотеке)", id));
    }
}

}  // namespace qor::ui
