#pragma once
// The quality block of the photo window: device, preset and, for the own preset, frame size, limits
// and denoising, each choice remembered under "photo/". It hands the window a PhotoQuality and fills
// the renderer's settings from one.

#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "ui/photo/photo_quality.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QToolButton;
class QVBoxLayout;

namespace qor::pathtrace {
struct PhotoSettings;
}

namespace qor::ui {

class Segmented;
class SpringAnimator;

/// One resolution shortcut of the custom block.
struct PhotoResolution {
    const char* id;
    const char* text;
    int width;
    int height;
};
/// HD, Full HD and 4K.
const std::vector<PhotoResolution>& photoResolutions();
/// The processors the program may use (its affinity mask, a container's quota), at least 1.
int photoThreadCount();
/// "%1 с" below a minute, else minutes with at most one decimal in "%1 мин".
QString durationText(double seconds);
/// An accelerated integer spin box of the control height.
QSpinBox* makeSpin(int minimum, int maximum, int step, const QString& tooltip, QWidget* parent);

/// The device, preset and custom quality of the photo.
class PhotoQualityPanel : public QWidget {
    Q_OBJECT
public:
    explicit PhotoQualityPanel(QWidget* parent);
    /// The chosen quality: the preset's row, or the custom values clamped.
    PhotoQuality settings() const;
    /// Copies the quality into the renderer's settings.
    void applyTo(const PhotoQuality& q, pathtrace::PhotoSettings& s) const;
    bool usesCpu() const { return cpu_; }
    /// The probe has a graphics card and it has not failed in this panel's life.
    bool canUseGpu() const;
    QString gpuName() const;
    /// The graphics card did not start a frame: the processor for the rest of this panel's life.
    void gpuFailed(const QString& error);

    void setDevice(bool cpu);
    void setPreset(PhotoPreset preset);
    PhotoPreset preset() const { return preset_; }
    QWidget* customBlock() const { return custom_; }

Q_SIGNALS:
    /// The device or the preset was chosen.
    void changed();

private:
    QWidget* buildDeviceRow();
    QWidget* buildPresetRow();
    QWidget* buildCustomBlock();
    QWidget* buildResolutionRows();
    QWidget* captioned(const QString& caption, QWidget* control);
    void applyResolution(const QString& id);
    void storeCustom();
    void loadSettings();
    void showQuality(const PhotoQuality& q);
    void revealCustom(bool show);
    void refresh();
    QString cpuText() const;

    bool cpu_ = true;
    PhotoPreset preset_ = PhotoPreset::Standard;
    bool gpuFailed_ = false;
    std::vector<std::string> denoisers_;
    Segmented* devices_ = nullptr;
    QToolButton* gpuSegment_ = nullptr;
    QLabel* deviceHint_ = nullptr;
    Segmented* presets_ = nullptr;
    QLabel* summary_ = nullptr;
    QWidget* custom_ = nullptr;
    SpringAnimator* spring_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    Segmented* resolutions_ = nullptr;
    QSpinBox* samples_ = nullptr;
    QDoubleSpinBox* minutes_ = nullptr;
    QSpinBox* bounces_ = nullptr;
    QComboBox* denoise_ = nullptr;
    QCheckBox* supersample_ = nullptr;
};

}  // namespace qor::ui
