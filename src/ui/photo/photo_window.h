#pragma once
// The photo window: a photo-quality still of the open project rendered progressively from the 3D
// view's camera, with its quality, lens, look and lighting controls, and the finished picture saved,
// sent to the offer or handed to Blender.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <nlohmann/json_fwd.hpp>

#include "pathtrace/photo_records.h"
#include "ui/photo/photo_quality.h"
#include "ui/photo/photo_renderers.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace qor::model {
struct Project;
struct Room;
struct SceneLighting;
}  // namespace qor::model

namespace qor::scene {
struct Scene;
struct SceneOptions;
}  // namespace qor::scene

namespace qor::viewport {
struct FrameSettings;
}

namespace qor::ui {

class PhotoQualityPanel;
class PhotoView;
class Workspace;

/// "%1 с" below a minute, else "%1 мин %2 с" with two-digit seconds.
QString elapsedText(double seconds);
/// A display value as a 16-bit channel: clamped to 0 … 1, scaled and rounded.
std::uint16_t toUnorm16(float value);
/// Writes the picture to path in the format ("PNG", "JPG"; quality −1 for the writer's default),
/// whole or not at all; false with the reason in *error.
bool writePhotoFile(const QImage& image, const QString& path, const char* format, int quality, QString* error);
/// The "scene.setLighting" arguments that give back this lighting whole, as set by hand (no preset).
nlohmann::json ownLightingArgs(const model::SceneLighting& lighting);
/// The default install folders searched for Blender after the executable search path.
QStringList blenderInstallFolders();
/// Blender on the search path, else the last (highest) "blender" under the install folders; empty if none.
QString findBlender(const QStringList& installFolders = blenderInstallFolders());

/// The separate top-level window that stages and renders a photo.
class PhotoWindow : public QWidget {
    Q_OBJECT
public:
    /// Fills the 3D view's eye and target (metres, y up), vertical field of view and aspect.
    using CameraSource = std::function<bool(double* eye, double* target, double& fovDeg, double& aspect)>;
    /// The save dialog: parent, title, proposed path, filters, the selected filter in and out.
    using SaveChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&, QString*)>;
    /// The open dialog: parent, title, start folder, filter.
    using OpenChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    /// Starts a program detached with its arguments; false when it would not start.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;

    PhotoWindow(Workspace* workspace, CameraSource cameraSource, QWidget* parent);
    ~PhotoWindow() override;

    /// Fills the 3D view's camera frame and returns true when the frame is on; set by the main window.
    std::function<bool(viewport::FrameSettings&)> frameSource;
    /// The part of the 3D view the user sees beside the floating panels, as shares of the view's
    /// width and height from its top left corner; the whole view when unset or empty. Set by the
    /// main window.
    std::function<QRectF()> viewPart;

    static SaveChooser askSaveFile;
    static OpenChooser askOpenFile;
    static Starter startDetached;

    // The render run (photo_render.cpp).
    void shoot();
    void startRender(const PhotoQuality& quality);
    void restartRender();
    bool startRenderer(const scene::Scene& scene, const pathtrace::PhotoCamera& camera,
                       const pathtrace::PhotoSettings& settings);
    void pollRender();
    void stopRender();
    bool isRendering() const;

    // The shot camera and the dark-room check (shot_camera.cpp).
    PhotoQuality framedQuality(PhotoQuality q) const;
    bool chooseCamera(const model::Project& project, const scene::SceneOptions& options, int width, int height,
                      pathtrace::PhotoCamera& camera, QString& caption);
    bool checkRoomLit(const model::Room& room, const model::SceneLighting& lighting);
    void addShotLight();
    void openDoorForShot();

    // Output (photo_output.cpp, blender_handoff.cpp).
    void savePhoto();
    bool writeHighPrecision(const QString& path, bool exr, QString* error = nullptr);
    void openInBlender();

    /// Takes the scene depth under the clicked point as the focus distance (photo_render.cpp).
    void focusAt(QPointF point);

    // The controls (photo_window_build.cpp).
    void applyLighting(const std::string& key, const nlohmann::json& value);
    void pickLut();
    void updateLutCaption();
    void updateFocusCaption();

    Workspace* workspace;
    CameraSource cameraSource;
    bool cutaway = false;
    std::size_t shotRoom = 0;
    std::unique_ptr<pathtrace::IPhotoRenderer> renderer;
    QImage picture;
    QTimer pollTimer;
    double focusDistance = 0.0;
    QString gpuFailure;
    pathtrace::PhotoCamera lastCamera;
    PhotoQuality lastQuality;
    bool stopping = false;
    QString notice;
    std::string darkRoomId;
    /// The project's own lighting, as arguments, from before a preset replaced it; with the project's id.
    std::string ownLighting;
    std::string ownLightingProject;

    PhotoView* view = nullptr;
    PhotoQualityPanel* quality = nullptr;
    QLabel* hint = nullptr;
    QCheckBox* verticals = nullptr;
    QDoubleSpinBox* exposure = nullptr;
    QComboBox* fNumber = nullptr;
    QLabel* focusCaption = nullptr;
    QPushButton* focusButton = nullptr;
    QCheckBox* adaptive = nullptr;
    QPushButton* lutButton = nullptr;
    QPushButton* noLutButton = nullptr;
    QComboBox* lighting = nullptr;
    QCheckBox* lamps = nullptr;
    QCheckBox* haze = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* offerButton = nullptr;
    QPushButton* blenderButton = nullptr;
    QWidget* darkNotice = nullptr;
    QLabel* darkLabel = nullptr;
    QPushButton* addLightButton = nullptr;
    QPushButton* openDoorButton = nullptr;
    QPushButton* shootButton = nullptr;
    QPushButton* stopButton = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* status = nullptr;

Q_SIGNALS:
    /// The current picture is to go to the commercial offer.
    void toOffer(const QImage& image);
    /// A render run started (true) or ended, stopped or was dropped with the window (false).
    void runningChanged(bool running);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildColumn();
    QWidget* buildSidePanel();
    void addLensRows(QVBoxLayout* layout);
    void addLookRows(QVBoxLayout* layout);
    void addLightingRows(QVBoxLayout* layout);
    void addOutputRows(QVBoxLayout* layout);
    /// "Сохранить…" and "В коммерческое предложение" in the column's footer under the scroll area.
    void addResultActions(QVBoxLayout* block, QWidget* column);
    void showProjectLighting();
    /// «Свои настройки проекта» chosen: the lighting the project had before its first preset.
    void restoreOwnLighting();
    void fillSettings(const PhotoQuality& framed, const model::Project& project, const scene::SceneOptions& options,
                      pathtrace::PhotoSettings& settings) const;
    void showRunning(const QString& caption, const PhotoQuality& framed);
    void finishRun();
    /// A start that gave up: idle, with the reason (when not empty) in the status line.
    void refuseStart(const QString& reason);
    QString pollText(const pathtrace::PhotoStatus& st) const;
};

}  // namespace qor::ui
