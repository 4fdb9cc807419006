#pragma once
// The drop-down panel of the 3D view's "Кадр": the photo frame (switch, orientation, format, lens,
// shift, verticals, thirds) kept in "view3d/frame" and announced through a callback, the 3D
// camera's eye height, and the shot presets: six built-in ones and the user's own, kept in
// "view3d/framePresets" for every project.

#include <functional>
#include <vector>

#include <QString>
#include <QWidget>

#include "viewport/frame_settings.h"

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QVBoxLayout;

namespace qor::ui {

class Segmented;

/// One preset of the panel: built-in (named and hinted by the panel) or the user's own.
struct FramePreset {
    QString id;    ///< built-in id, or "own-" and the creation time in ms
    QString name;  ///< the button text
    QString hint;  ///< a built-in preset's tooltip; empty for own ones
    viewport::FrameSettings frame;
    double heightM = 1.25;  ///< camera eye height, m
    bool own = false;
};

/// The focal lengths of the lens slider's ten positions, mm.
const std::vector<int>& lensSteps();
/// The slider position nearest the focal length; ties go to the shorter lens.
int nearestLensStep(double focalMm);
/// What a focal length is good for.
QString lensHint(double focalMm);
/// A row of a muted title, a stretch and a value label, which it hands back (the side panels' rows).
QHBoxLayout* valueRow(const QString& title, QLabel*& value, QWidget* parent);
/// "1,25 м": two decimals in the interface's separator.
QString heightText(double metres);
/// The own presets of the stored text; anything unreadable is dropped.
std::vector<FramePreset> ownPresetsFromText(const QString& text);
/// The compact JSON array of the list's own presets.
QString ownPresetsText(const std::vector<FramePreset>& presets);

/// The camera frame panel.
class FramePanel : public QWidget {
    Q_OBJECT
public:
    explicit FramePanel(QWidget* parent);

    /// Takes the callbacks (an empty one clears its slot) and announces the current frame once.
    void setOnChanged(std::function<void(const viewport::FrameSettings&)> onChanged,
                      std::function<double()> cameraHeight, std::function<void(double)> setCameraHeight);
    /// Follows the camera's eye height, then the preset state.
    void syncCameraHeight();
    /// Shows a frame in the controls without feeding back.
    void syncControls(const viewport::FrameSettings& s);
    void applyPreset(int index);
    void saveAsOwnPreset();
    void removePreset(int index);
    void updatePresetState();

    const viewport::FrameSettings& settings() const { return settings_; }
    const std::vector<FramePreset>& presets() const { return presets_; }
    const QString& presetId() const { return presetId_; }

    // The controls, for tests and screenshots.
    QCheckBox* frameSwitch = nullptr;
    QWidget* settingsGroup = nullptr;
    Segmented* orientation = nullptr;
    Segmented* format = nullptr;
    QLabel* lensCaption = nullptr;
    QSlider* lensSlider = nullptr;
    QSpinBox* focalSpin = nullptr;
    QLabel* lensHintLabel = nullptr;
    QLabel* heightLabel = nullptr;
    QSlider* heightSlider = nullptr;
    QLabel* shiftLabel = nullptr;
    QSlider* shiftSlider = nullptr;
    QCheckBox* verticals = nullptr;
    QCheckBox* thirds = nullptr;
    QLabel* presetHint = nullptr;
    QPushButton* saveButton = nullptr;
    std::vector<QPushButton*> presetButtons;

private:
    void buildPresetRows(QVBoxLayout* layout);
    void buildFrameRows(QVBoxLayout* layout);
    void buildCameraRows(QVBoxLayout* layout);
    void rebuildPresetButtons();
    void storeOwnPresets() const;
    void commit();
    /// Connects a slider, spin box or checkbox to a settings change that commits, outside syncing.
    template <typename Widget, typename Signal, typename Change>
    void onEdit(Widget* widget, Signal signal, Change change);

    viewport::FrameSettings settings_;
    QString presetId_;
    std::vector<FramePreset> presets_;
    QGridLayout* presetGrid_ = nullptr;
    QWidget* presetsGroup_ = nullptr;
    bool syncing_ = false;
    std::function<void(const viewport::FrameSettings&)> onChanged_;
    std::function<double()> cameraHeight_;
    std::function<void(double)> setCameraHeight_;
};

}  // namespace qor::ui
