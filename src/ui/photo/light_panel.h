#pragma once
// The drop-down panel of the 3D view's "Свет и экспозиция": the room lamps, the lighting scene, the
// sun by hand on a dial or by hour and season, the landscape behind the windows and the exposure,
// each change one call of "scene.setLighting"; and three switches of the 3D view kept in the user
// settings and handed to the owner through callbacks.

#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>
#include <nlohmann/json_fwd.hpp>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace qor::model {
struct SceneLighting;
}

namespace qor::ui {

class Segmented;
class SunDial;
class Workspace;

/// "0 EV", else the signed value with one decimal in the interface's separator: "+1,5 EV", "−0,3 EV".
QString exposureText(double ev);
/// The time of day as "H:MM" (minutes rounded, 24:00 as 0:00): 4.25 gives "4:15".
QString clockText(double hour);
/// The picture button of a landscape (the sky gradient without a picture), checkable, 52 × 36 px. The
/// picture is read on a worker and shown once read; one that cannot be read within the cap of a
/// chosen picture leaves the sky, and a line naming the file and why is added to the button's tip.
QAbstractButton* makeLandscapeButton(const QString& imagePath, QWidget* parent);

/// The light panel of the 3D view's light menu.
class LightPanel : public QWidget {
    Q_OBJECT
public:
    LightPanel(Workspace* workspace, QWidget* parent);

    /// Shows the open project's lighting; sends nothing.
    void refresh();
    void setOnLampShadows(std::function<void(bool)> callback);
    void setOnAir(std::function<void(bool)> callback);
    void setOnWater(std::function<void(bool)> callback);
    /// One "scene.setLighting" call with the keys, one undo step "Освещение сцены".
    void commit(const nlohmann::json& params);
    void commitField(const char* key, const nlohmann::json& value);
    /// Trial lightings shown in the 3D view while the hour slider or the sun is dragged.
    void previewHour(double hour);
    void previewSun(double azimuth, double elevation);

    /// Called with a trial lighting while a slider or the dial is dragged; the owner assigns it.
    std::function<void(const model::SceneLighting&)> preview;

    /// One landscape button with the landscape's id; the sky's id is empty.
    struct LandscapeEntry {
        std::string id;
        QAbstractButton* button = nullptr;
    };

    // The controls, for the owner's tests and screenshots.
    QPushButton* lampsButton = nullptr;
    Segmented* scenes = nullptr;
    QLabel* sunCaption = nullptr;
    QPushButton* sunButton = nullptr;
    SunDial* dial = nullptr;
    QSlider* hourSlider = nullptr;
    QLabel* hourCaption = nullptr;
    Segmented* seasons = nullptr;
    QLabel* landscapeCaption = nullptr;
    std::vector<LandscapeEntry> landscapeButtons;
    QLabel* exposureCaption = nullptr;
    QSlider* exposureSlider = nullptr;
    QCheckBox* autoExposure = nullptr;
    QCheckBox* lampShadows = nullptr;
    QCheckBox* air = nullptr;
    QCheckBox* water = nullptr;
    QLabel* hint = nullptr;

private:
    void buildTopRows(QVBoxLayout* layout);
    void buildSunRows(QVBoxLayout* layout);
    void buildLandscapeRow(QVBoxLayout* layout);
    void addLandscapeButton(QLayout* row, const std::string& id, const QString& title, const QString& picture,
                            const QString& description);
    void buildExposureRows(QVBoxLayout* layout);
    void buildViewSwitches(QVBoxLayout* layout);
    void refreshSun(const model::SceneLighting& lighting);
    void refreshLandscape(const std::string& landscape);
    /// The open project's lighting; a default one without a project.
    model::SceneLighting lighting() const;

    Workspace* workspace_;
    bool updating_ = false;
    std::function<void(bool)> onLampShadows_;
    std::function<void(bool)> onAir_;
    std::function<void(bool)> onWater_;
};

}  // namespace qor::ui
