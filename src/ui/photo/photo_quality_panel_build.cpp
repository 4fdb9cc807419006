// The widgets of the photo quality panel: the device row, the preset row and the custom block.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_spin_box.h"
#include "ui/photo/photo_quality_panel.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

QVBoxLayout* column(QWidget* owner, int spacing)
{
    // Constructing the layout with the owner installs it there and hands over its ownership, so
    // callers only add to it.
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QLabel* hintLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    setRole(label, QStringLiteral("hint"));
    label->setWordWrap(true);
    return label;
}

}  // namespace

QSpinBox* makeSpin(int minimum, int maximum, int step, const QString& tooltip, QWidget* parent)
{
    // Any text typed stays, and one that is no value of the range is refused at the box.
    auto* spin = new TypedSpinBox(parent);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    // Stepping speeds up while a button is held; the sample box needs about a thousand steps of 64
    // to cross its range.
    spin->setAccelerated(true);
    spin->setFixedHeight(Theme::sizes().rowHeight);
    spin->setToolTip(tooltip);
    return spin;
}

// Creates the segments and the hint that refresh() and gpuFailed() write to, so it has to run
// before either. It leaves the selection to refresh(), as the stored device is loaded only after
// the rows are built.
QWidget* PhotoQualityPanel::buildDeviceRow()
{
    auto* row = new QWidget(this);
    QVBoxLayout* layout = column(row, Theme::sizes().spaceXs);
    layout->addWidget(mutedLabel(trq("Устройство"), row));
    devices_ = new Segmented(row);
    const GpuProbe& probe = gpuProbe();
    gpuSegment_ = devices_->addSegment(QStringLiteral("gpu"), trq("Видеокарта"),
                                       probe.available ? trq1("Видеокарта — %1", probe.name)
                                                       : trq1("Видеокарта недоступна: %1", probe.error));
    // Only the graphics card's segment can be disabled, which leaves the processor as a choice in
    // every case.
    gpuSegment_->setEnabled(probe.available);
    devices_->addSegment(QStringLiteral("cpu"), trq("Процессор"), cpuText());
    layout->addWidget(devices_);
    deviceHint_ = hintLabel({}, row);
    layout->addWidget(deviceHint_);
    // Any id other than "gpu" counts as the processor.
    connect(devices_, &Segmented::changed, this, [this](const QString& id) { setDevice(id != QLatin1String("gpu")); });
    return row;
}

QWidget* PhotoQualityPanel::buildPresetRow()
{
    auto* row = new QWidget(this);
    QVBoxLayout* layout = column(row, Theme::sizes().spaceXs);
    layout->addWidget(mutedLabel(trq("Качество"), row));
    presets_ = new Segmented(row);
    // The ids in this row have to equal the preset keys: refresh() selects a segment by
    // photoPresetKey(), and the handler below turns the id back into a preset. An id that matches
    // no key would choose standard.
    presets_->addSegment(QStringLiteral("draft"), trq("Черновик"), trq("Быстрый пробный кадр: проверить ракурс и свет"));
    presets_->addSegment(QStringLiteral("standard"), trq("Стандарт"), trq("Кадр для клиента за пару минут"));
    presets_->addSegment(QStringLiteral("high"), trq("Высокое"), trq("Крупный чистый кадр: дольше, меньше шума в тенях"));
    presets_->addSegment(QStringLiteral("max"), trq("Максимум"),
                         trq("Для печати и мощной системы: самый крупный кадр и больше всего отсчётов"));
    presets_->addSegment(QStringLiteral("custom"), trq("Своё"),
                         trq("Свои разрешение, отсчёты, время, отражения и шумоподавление"));
    layout->addWidget(presets_);
    summary_ = hintLabel({}, row);
    layout->addWidget(summary_);
    connect(presets_, &Segmented::changed, this,
            [this](const QString& id) { setPreset(photoPresetFromKey(id, PhotoPreset::Standard)); });
    return row;
}

QWidget* PhotoQualityPanel::buildResolutionRows()
{
    // Parented to the custom block, which buildCustomBlock() therefore creates before calling
    // this.
    auto* rows = new QWidget(custom_);
    QVBoxLayout* layout = column(rows, Theme::sizes().spaceXs);
    layout->addWidget(hintLabel(trq("Разрешение, пикселей"), rows));
    auto* size = new QHBoxLayout;
    size->setSpacing(Theme::sizes().spaceS);
    // Range and limits agree with clampPhotoQuality(), so a size accepted by the box is not
    // altered later. The step of 16 governs the arrows only; typed values may lie between.
    width_ = makeSpin(160, 7680, 16, trq("Ширина кадра"), rows);
    height_ = makeSpin(160, 7680, 16, trq("Высота кадра"), rows);
    auto* times = new QLabel(QStringLiteral("×"), rows);
    setRole(times, QStringLiteral("muted"));
    // Equal stretch gives both boxes the same width, while the sign between them keeps its natural
    // size.
    size->addWidget(width_, 1);
    size->addWidget(times);
    size->addWidget(height_, 1);
    layout->addLayout(size);
    resolutions_ = new Segmented(rows);
    // The id of the row travels with the segment: applyResolution() gets it back on a click, and
    // refresh() uses it to mark the shortcut that fits the boxes.
    for (const PhotoResolution& r : photoResolutions())
        resolutions_->addSegment(QString::fromLatin1(r.id), trq(r.text),
                                 QStringLiteral("%1 × %2").arg(r.width).arg(r.height));
    layout->addWidget(resolutions_);
    connect(resolutions_, &Segmented::changed, this, &PhotoQualityPanel::applyResolution);
    return rows;
}

QWidget* PhotoQualityPanel::captioned(const QString& caption, QWidget* control)
{
    auto* cell = new QWidget(custom_);
    QVBoxLayout* layout = column(cell, Theme::sizes().spaceXs);
    layout->addWidget(hintLabel(caption, cell));
    // The controls are created as children of the custom block; adding one to this layout moves it
    // under the cell, which owns it from then on.
    layout->addWidget(control);
    return cell;
}

QWidget* PhotoQualityPanel::buildCustomBlock()
{
    // Has to exist first, because the helpers called below use the member as the parent of their
    // widgets.
    custom_ = new QWidget(this);
    QVBoxLayout* layout = column(custom_, Theme::sizes().spaceS);
    // Replaces the zero margins with a gap at the top. As the gap belongs to the block, it folds
    // away with it during the animation.
    layout->setContentsMargins(0, Theme::sizes().spaceXs, 0, 0);
    layout->addWidget(buildResolutionRows());
    samples_ = makeSpin(1, 65536, 64, trq("Предел отсчётов на пиксель: больше — чище тени и блики"), custom_);
    bounces_ = makeSpin(1, 64, 1, trq("Сколько раз луч отражается: стекло и зеркала любят больше"), custom_);
    // Any text typed stays, and one that is no value of the range is refused at the box.
    minutes_ = new TypedDoubleSpinBox(custom_);
    // In minutes, the range of clampPhotoQuality() in seconds: 1/12 is 5 s and 240 is 14400 s.
    minutes_->setRange(1.0 / 12.0, 240.0);
    minutes_->setSingleStep(0.5);
    minutes_->setDecimals(1);
    minutes_->setSuffix(trq(" мин"));
    minutes_->setAccelerated(true);
    minutes_->setFixedHeight(Theme::sizes().rowHeight);
    minutes_->setToolTip(trq("Кадр готов, когда набрал отсчёты или вышло время — что раньше"));
    denoise_ = new QComboBox(custom_);
    denoise_->setToolTip(
        trq("Open Image Denoise дочищает кадр в конце; «Авто» — видеокарта, если умеет, иначе процессор"));
    // The first text is shown translated; the second is the item's data, which is stored and read
    // by photoDeviceFromKey(). The graphics card has to stay second, as the code below disables
    // the item at index 1.
    for (const auto& [text, key] : {std::pair{"Авто", "auto"}, {"Видеокарта", "gpu"}, {"Процессор", "cpu"},
                                    {"Выключено", "off"}})
        denoise_->addItem(trq(text), QString::fromLatin1(key));
    // Disabling stops the user from picking the entry, but a stored "gpu" can still select it.
    // denoiseDeviceName() then answers "auto", so such a setting keeps working.
    if (!hasGpuDenoiser(denoisers_)) {
        if (auto* items = qobject_cast<QStandardItemModel*>(denoise_->model())) items->item(1)->setEnabled(false);
    }
    auto* grid = new QGridLayout;
    grid->setSpacing(Theme::sizes().spaceS);
    grid->addWidget(captioned(trq("Отсчётов на пиксель"), samples_), 0, 0);
    grid->addWidget(captioned(trq("Предел времени"), minutes_), 0, 1);
    grid->addWidget(captioned(trq("Отражений"), bounces_), 1, 0);
    grid->addWidget(captioned(trq("Шумоподавление"), denoise_), 1, 1);
    layout->addLayout(grid);
    supersample_ = new QCheckBox(trq("Кадр 2× с уменьшением, если машина успевает"), custom_);
    supersample_->setToolTip(trq("Быстрая видеокарта или процессор: кадр считается вдвое крупнее и уменьшается — "
                                 "резче кромки и текстуры, меньше шума. Решается по первому проходу."));
    layout->addWidget(supersample_);
    // Every edit stores the whole block and then refreshes, which also updates the marked
    // resolution shortcut when a side is changed by hand.
    const auto changed = [this] {
        storeCustom();
        refresh();
    };
    // Connected only after all widgets are built and set up. Setting a range can move a value, and
    // adding the first entry selects it; with the signals already connected, either would run
    // storeCustom() while some members are still null and overwrite the stored values.
    for (QSpinBox* spin : {width_, height_, samples_, bounces_})
        connect(spin, &QSpinBox::valueChanged, this, changed);
    connect(minutes_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(denoise_, &QComboBox::currentIndexChanged, this, changed);
    // A toggle alone is stored at once, so it is not lost when nothing else is edited.
    connect(supersample_, &QCheckBox::toggled, this, &PhotoQualityPanel::storeCustom);
    return custom_;
}

}  // namespace qor::ui
