// What the photo quality panel does: loading and storing the choices, the device and preset
// choice, the reveal of the custom block and the texts that summarise the choice.

#include "ui/photo/photo_quality_panel.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLayout>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/number_format.h"
#include "base/translation.h"
#include "pathtrace/denoise.h"
#include "pathtrace/photo_records.h"
#include "platform/processor_count.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/spring.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

// The widget default for the maximum height in Qt (QWIDGETSIZE_MAX); setting it lifts the cap the
// reveal animation puts on the custom block.
constexpr int kNoLimit = 16777215;

// key("device") has to spell "photo/device", the name prefersGpu() reads.
QString key(const char* name) { return QStringLiteral("photo/") + QLatin1String(name); }
QString customKey(const char* name) { return QStringLiteral("photo/custom/") + QLatin1String(name); }
QString number(std::int64_t n) { return QString::fromStdString(integerText(n)); }

}  // namespace

const std::vector<PhotoResolution>& photoResolutions()
{
    static const std::vector<PhotoResolution> rows{
        {"hd", "HD", 1280, 720}, {"fhd", "Full HD", 1920, 1080}, {"4k", "4K", 3840, 2160}};
    return rows;
}

int photoThreadCount() { return platform::usableProcessorCount(); }

QString durationText(double seconds)
{
    if (seconds < 60.0) return trq1("%1 с", number(std::llround(seconds)));
    const double m = seconds / 60.0;
    // Values within 0.05 of a whole minute drop the decimal: 150 s gives 2.5 with one decimal,
    // while 182 s is about 3.03 minutes and reads as 3.
    const unsigned decimals = std::abs(m - std::round(m)) < 0.05 ? 0 : 1;
    return trq1("%1 мин", QString::fromStdString(formatDecimal(m, decimals)));
}

// The denoiser list is filled before the body runs, because buildCustomBlock() reads it to decide
// whether the graphics-card entry can be chosen.
PhotoQualityPanel::PhotoQualityPanel(QWidget* parent) : QWidget(parent), denoisers_(pathtrace::denoiseDevices())
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(m.spaceS);
    layout->addWidget(buildDeviceRow());
    layout->addSpacing(m.spaceXs);
    layout->addWidget(buildPresetRow());
    layout->addWidget(buildCustomBlock());
    spring_ = new SpringAnimator(this, {1.0, 3800});
    // The spring animates a rectangle, and only its x is used, as the block's height in pixels.
    // The lower bound keeps a negative value from becoming a maximum height.
    connect(spring_, &SpringAnimator::valueChanged, this,
            [this](const QRectF& r) { custom_->setMaximumHeight(std::max(0, static_cast<int>(std::lround(r.x())))); });
    // The preset is read when the animation ends, not when it starts, so a choice reversed halfway
    // ends in the right state. An open block loses its cap and can follow its layout; a closed one
    // is hidden, as a height of 0 alone would leave it a visible widget.
    connect(spring_, &SpringAnimator::finished, this, [this] {
        if (preset_ == PhotoPreset::Custom)
            custom_->setMaximumHeight(kNoLimit);
        else
            custom_->hide();
    });
    // Loading comes after the rows are built, since it writes into their widgets, and refresh()
    // comes last, since it reads the device, the preset and the boxes. The block's first state is
    // set without animation.
    loadSettings();
    custom_->setVisible(preset_ == PhotoPreset::Custom);
    refresh();
}

PhotoQuality PhotoQualityPanel::settings() const
{
    // A fixed preset does not look at the custom widgets, so their values outlast a change of
    // preset and return when custom is chosen again.
    if (preset_ != PhotoPreset::Custom) return photoPresetSettings(preset_, cpu_);
    PhotoQuality q{width_->value(),  height_->value(), samples_->value(), minutes_->value() * 60.0, bounces_->value(),
                   photoDeviceFromKey(denoise_->currentData().toString()), supersample_->isChecked()};
    return clampPhotoQuality(q);
}

void PhotoQualityPanel::applyTo(const PhotoQuality& q, pathtrace::PhotoSettings& s) const
{
    s.width = q.width;
    s.height = q.height;
    s.samples = q.samples;
    s.seconds = q.seconds;
    s.bounces = q.bounces;
    // The flag is inverted into a number here: ticked gives 0 and unticked gives 1.
    s.supersample = q.supersample ? 0 : 1;
    s.denoise = q.denoise != PhotoDevice::Off;
    if (s.denoise) s.denoiseDevice = denoiseDeviceName(q.denoise, denoisers_);
}

// The probe belongs to the process, the failure flag to this panel: a new panel offers the card
// again.
bool PhotoQualityPanel::canUseGpu() const { return gpuProbe().available && !gpuFailed_; }

QString PhotoQualityPanel::gpuName() const { return gpuProbe().available ? gpuProbe().name : QString(); }

// Sets the device directly instead of calling setDevice(), which would store "cpu" and emit
// changed(). The stored wish for the graphics card therefore survives the failure.
void PhotoQualityPanel::gpuFailed(const QString& error)
{
    gpuFailed_ = true;
    cpu_ = true;
    gpuSegment_->setEnabled(false);
    gpuSegment_->setToolTip(trq1("Видеокарта не запустила кадр: %1", error));
    refresh();
}

void PhotoQualityPanel::setDevice(bool cpu)
{
    // A request for a card that cannot be used turns into the processor, and that result is what
    // gets stored; refresh() then moves the segment back to it.
    cpu_ = cpu || !canUseGpu();
    QSettings().setValue(key("device"), cpu_ ? QStringLiteral("cpu") : QStringLiteral("gpu"));
    refresh();
    Q_EMIT changed();
}

void PhotoQualityPanel::setPreset(PhotoPreset preset)
{
    const PhotoPreset old = preset_;
    preset_ = preset;
    QSettings().setValue(key("preset"), photoPresetKey(preset));
    // Animates only on entering or leaving custom; draft to high leaves the block alone. preset_
    // is already new at this point, as the spring's finished handler decides by it.
    if ((old == PhotoPreset::Custom) != (preset == PhotoPreset::Custom)) revealCustom(preset == PhotoPreset::Custom);
    refresh();
    Q_EMIT changed();
}

void PhotoQualityPanel::applyResolution(const QString& id)
{
    for (const PhotoResolution& r : photoResolutions()) {
        if (id != QLatin1String(r.id)) continue;
        // Without the blockers the new width would be stored and shown together with the old
        // height. Both boxes change silently, and the calls after the loop store and show them
        // once.
        const QSignalBlocker blockWidth(width_), blockHeight(height_);
        width_->setValue(r.width);
        height_->setValue(r.height);
    }
    storeCustom();
    refresh();
}

void PhotoQualityPanel::storeCustom()
{
    QSettings s;
    s.setValue(customKey("width"), width_->value());
    s.setValue(customKey("height"), height_->value());
    s.setValue(customKey("samples"), samples_->value());
    // The box holds minutes and the setting holds seconds, the unit of PhotoQuality: 2.5 is stored
    // as 150.
    s.setValue(customKey("seconds"), minutes_->value() * 60.0);
    s.setValue(customKey("bounces"), bounces_->value());
    s.setValue(customKey("denoise"), denoise_->currentData().toString());
    s.setValue(customKey("supersample"), supersample_->isChecked());
}

void PhotoQualityPanel::loadSettings()
{
    const QSettings s;
    cpu_ = !prefersGpu();
    preset_ = photoPresetFromKey(s.value(key("preset")).toString(), PhotoPreset::Standard);
    // Taken after cpu_ is known, because the values used for missing keys depend on it: 1024
    // samples and 90 s on the graphics card, 512 samples and 150 s on the processor.
    const PhotoQuality d = photoPresetSettings(PhotoPreset::Standard, cpu_);
    PhotoQuality q{s.value(customKey("width"), d.width).toInt(),
                   s.value(customKey("height"), d.height).toInt(),
                   s.value(customKey("samples"), d.samples).toInt(),
                   s.value(customKey("seconds"), d.seconds).toDouble(),
                   s.value(customKey("bounces"), d.bounces).toInt(),
                   photoDeviceFromKey(s.value(customKey("denoise"), QStringLiteral("auto")).toString()),
                   s.value(customKey("supersample"), true).toBool()};
    showQuality(clampPhotoQuality(q));
}

void PhotoQualityPanel::showQuality(const PhotoQuality& q)
{
    // Each of these widgets stores the whole block when it changes. Unblocked, setting the width
    // would write the six values not yet loaded over the stored ones.
    const QSignalBlocker b1(width_), b2(height_), b3(samples_), b4(minutes_), b5(bounces_), b6(denoise_),
        b7(supersample_);
    width_->setValue(q.width);
    height_->setValue(q.height);
    samples_->setValue(q.samples);
    minutes_->setValue(q.seconds / 60.0);
    bounces_->setValue(q.bounces);
    // findData() gives -1 for a key that is not in the list; the first entry, automatic, is then
    // selected.
    denoise_->setCurrentIndex(std::max(0, denoise_->findData(photoDeviceKey(q.denoise))));
    supersample_->setChecked(q.supersample);
}

void PhotoQualityPanel::revealCustom(bool show)
{
    // A panel that is not on screen has nothing to animate: the block takes its final state at
    // once, with no cap on its height.
    if (!isVisible()) {
        custom_->setVisible(show);
        custom_->setMaximumHeight(kNoLimit);
        return;
    }
    // A running spring goes on from where it is, so a quick change of mind does not jump. A
    // resting one is first set to the block's real height, which may have changed since the last
    // animation.
    if (!spring_->isRunning()) spring_->jumpTo(QRectF(custom_->isVisible() ? custom_->height() : 0, 0, 0, 0));
    int target = 0;
    if (show) {
        // The block is shown, polished and its layout invalidated before the size hint is read, so
        // that the target comes from current sizes and not from a cached hint. When closing, the
        // target stays 0 and the block remains visible until the spring finishes.
        custom_->show();
        custom_->ensurePolished();
        custom_->layout()->invalidate();
        target = custom_->layout()->sizeHint().height();
    }
    spring_->animateTo(QRectF(target, 0, 0, 0));
}

QString PhotoQualityPanel::cpuText() const
{
    return trq1("Процессор (%1)", trPlural("%n поток|%n потока|%n потоков", photoThreadCount()));
}

void PhotoQualityPanel::refresh()
{
    {
        // The blockers keep a change made here from coming back through setDevice() or
        // setPreset(), which would store it and call refresh() again.
        const QSignalBlocker blockDevices(devices_), blockPresets(presets_);
        devices_->setCurrent(cpu_ ? QStringLiteral("cpu") : QStringLiteral("gpu"));
        presets_->setCurrent(photoPresetKey(preset_));
    }
    const GpuProbe& probe = gpuProbe();
    QString hint = cpu_ ? cpuText() : trq1("Видеокарта — %1", shortGpuName(probe.name));
    if (!probe.available) hint += trq(" · видеокарта недоступна");
    deviceHint_->setText(hint);
    deviceHint_->setToolTip(probe.available ? probe.name : probe.error);
    {
        const QSignalBlocker blockResolutions(resolutions_);
        // A size that fits no shortcut, such as 1920 × 1200, leaves the id empty, so no shortcut
        // is named as current.
        QString match;
        for (const PhotoResolution& r : photoResolutions())
            if (r.width == width_->value() && r.height == height_->value()) match = QString::fromLatin1(r.id);
        resolutions_->setCurrent(match);
    }
    const PhotoQuality q = settings();
    // The custom block already shows its values in its own boxes, so the summary line serves the
    // fixed presets only.
    summary_->setVisible(preset_ != PhotoPreset::Custom);
    summary_->setText(fillArgs(trq("%1 × %2 · до %3 · до %4 · %5"),
                               {number(q.width), number(q.height),
                                trPlural("%n отсчёта|%n отсчётов|%n отсчётов", q.samples), durationText(q.seconds),
                                trPlural("%n отражение|%n отражения|%n отражений", q.bounces)}));
}

}  // namespace qor::ui
