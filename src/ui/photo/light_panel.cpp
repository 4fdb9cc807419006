/*
 * Shows the open project's lighting and turns edits of it into scene.setLighting commands instead
 * of writing to the project itself. Handlers send one field through commitField and commit to the
 * workspace; refresh copies the project's values back into the controls, with updating_ raised so
 * that those writes are not sent out as new commands. The three view switches work apart from
 * this: their state lives in QSettings, and a toggle goes to a callback. The constructor calls
 * refresh last, when the controls it writes to exist.
 */
#include "ui/photo/light_panel.h"

#include <cmath>

#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "base/number_format.h"
#include "desktop/session/session.h"
#include "model/lighting.h"
#include "room/lighting_scenes.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/wheel_guard.h"
#include "ui/photo/frame_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

QLabel* roleLine(const QString& text, const char* role, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    setRole(label, QString::fromLatin1(role));
    return label;
}

// The stored state is set before buildViewSwitches connects the toggled signal, so restoring it
// writes nothing and calls no callback. The fallback counts only while the key has no stored
// value.
QCheckBox* viewSwitch(const char* text, const char* tooltip, const char* key, bool fallback, QWidget* parent)
{
    auto* box = new QCheckBox(trq(text), parent);
    box->setToolTip(trq(tooltip));
    box->setChecked(QSettings().value(QString::fromLatin1(key), fallback).toBool());
    return box;
}

}  // namespace

// Below 0.05 the one-decimal figure would be a signed zero, so a plain 0 is shown. Otherwise the
// sign is written apart from the absolute value, so that a negative one gets the typographic
// minus.
QString exposureText(double ev)
{
    if (std::fabs(ev) < 0.05) return QStringLiteral("0 EV");
    const QString sign = ev > 0 ? QStringLiteral("+") : QString(QChar(0x2212));
    return sign + QString::fromStdString(formatDecimal(std::fabs(ev), 1)) + QStringLiteral(" EV");
}

LightPanel::LightPanel(Workspace* workspace, QWidget* parent) : QWidget(parent), workspace_(workspace)
{
    setMinimumWidth(300);
    guardWheel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(8);
    buildTopRows(layout);
    buildSunRows(layout);
    buildLandscapeRow(layout);
    buildExposureRows(layout);
    buildViewSwitches(layout);
    hint = roleLine(QString(), "hint", this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    refresh();
}

void LightPanel::buildTopRows(QVBoxLayout* layout)
{
    layout->addWidget(roleLine(trq("Свет"), "title", this));
    lampsButton = new QPushButton(trq("Свет помещения"), this);
    lampsButton->setCheckable(true);
    setIcon(lampsButton, QStringLiteral("bulb"));
    lampsButton->setToolTip(trq("Включает и выключает все светильники сразу. День и ночь от него не зависят — их "
                                "задаёт пресет"));
    layout->addWidget(lampsButton);
    layout->addWidget(roleLine(trq("Освещение"), "muted", this));
    scenes = new Segmented(this);
    for (const model::LightingScene& scene : model::lightingScenes())
        scenes->addSegment(QString::fromStdString(scene.id), QString::fromStdString(scene.title),
                           QString::fromStdString(scene.description));
    // No scene is checked until a project's lighting names one.
    scenes->setCurrent(QString());
    layout->addWidget(scenes);
    connect(lampsButton, &QPushButton::toggled, this, [this](bool on) {
        if (!updating_) commitField("lamps", on);
    });
    connect(scenes, &Segmented::changed, this, [this](const QString& id) {
        // An empty id means that no scene is selected, which is nothing to commit.
        if (!updating_ && !id.isEmpty()) commitField("preset", id.toStdString());
    });
}

void LightPanel::buildLandscapeRow(QVBoxLayout* layout)
{
    layout->addLayout(valueRow(trq("За окном"), landscapeCaption, this));
    auto* row = new QHBoxLayout;
    row->setSpacing(Theme::instance().metrics().spaceXs);
    // The sky is the entry with an empty id, and clicking it commits that empty id as the
    // landscape.
    addLandscapeButton(row, {}, trq("Небо"), {}, trq("Только небо по времени суток"));
    for (const model::Landscape& landscape : workspace_->session.catalog.landscapes)
        addLandscapeButton(row, landscape.id, QString::fromStdString(landscape.name),
                           QString::fromStdString(landscape.preview), QString::fromStdString(landscape.license));
    row->addStretch();
    layout->addLayout(row);
}

void LightPanel::addLandscapeButton(QLayout* row, const std::string& id, const QString& title, const QString& picture,
                                    const QString& description)
{
    // A preview refused is said where the landscape is chosen, in the button's tip once its reading
    // ends; the landscape itself still works.
    QAbstractButton* button = makeLandscapeButton(picture, this);
    // The picture's reader reports back through the event loop, so this text is in place before a
    // refusal is appended to it.
    button->setToolTip(description.isEmpty() ? title : title + QLatin1Char('\n') + description);
    button->setAccessibleName(title);
    row->addWidget(button);
    landscapeButtons.push_back({id, button});
    connect(button, &QAbstractButton::clicked, this, [this, id] {
        if (!updating_) commitField("landscape", id);
    });
}

void LightPanel::buildExposureRows(QVBoxLayout* layout)
{
    layout->addLayout(valueRow(trq("Экспозиция"), exposureCaption, this));
    exposureSlider = new QSlider(Qt::Horizontal, this);
    exposureSlider->setRange(-30, 30);
    exposureSlider->setToolTip(trq("Поправка к экспозиции: +1 — вдвое светлее, −1 — вдвое темнее. Двойной щелчок "
                                   "— сбросить в 0"));
    layout->addWidget(exposureSlider);
    autoExposure = new QCheckBox(trq("Автоэкспозиция по яркости кадра"), this);
    autoExposure->setToolTip(trq("Камера подстраивается под среднюю яркость кадра, как глаз: тёмная сцена не уходит в "
                                 "чёрное"));
    layout->addWidget(autoExposure);
    // The slider counts tenths, so 15 is 1.5 EV. While the handle is held only the caption
    // follows; the command waits for sliderReleased, so a drag from 0 to 15 sends one 1.5 instead
    // of a command per step. Keys do not hold the handle and commit here at once.
    connect(exposureSlider, &QSlider::valueChanged, this, [this](int v) {
        exposureCaption->setText(exposureText(v / 10.0));
        if (!updating_ && !exposureSlider->isSliderDown()) commitField("exposureComp", v / 10.0);
    });
    connect(exposureSlider, &QSlider::sliderReleased, this,
            [this] { commitField("exposureComp", exposureSlider->value() / 10.0); });
    connect(autoExposure, &QCheckBox::toggled, this, [this](bool on) {
        if (!updating_) commitField("autoExposure", on);
    });
}

void LightPanel::buildViewSwitches(QVBoxLayout* layout)
{
    lampShadows = viewSwitch("Тени от светильников",
                             "Тени ламп и затенение под тумбой, ванной и в углах. Выключите, если 3D подтормаживает",
                             "view3d/lampShadows", true, this);
    air = viewSwitch("Свет в воздухе",
                     "Лёгкая дымка, как пар в ванной: видны лучи солнца из окна и конусы спотов. В «Фото» дымка "
                     "включается в его окне",
                     "view3d/air", true, this);
    water = viewSwitch("Вода в сантехнике", "Вода в ванне, раковине и поддоне. В 3D и в «Фото»", "view3d/water", false,
                       this);
    // Pairs each switch with the address of its callback member, not a copy: the setters fill the
    // members later, and the handler looks at the current one on each toggle.
    const std::pair<QCheckBox*, std::function<void(bool)>*> switches[] = {
        {lampShadows, &onLampShadows_}, {air, &onAir_}, {water, &onWater_}};
    // These keys must equal those given to viewSwitch above, or a switch would be saved under one
    // name and restored from another.
    const char* keys[] = {"view3d/lampShadows", "view3d/air", "view3d/water"};
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(switches[i].first);
        connect(switches[i].first, &QCheckBox::toggled, this, [callback = switches[i].second, key = keys[i]](bool on) {
            QSettings().setValue(QString::fromLatin1(key), on);
            if (*callback) (*callback)(on);
        });
    }
}

// Reports the restored state at once, since the switch was set before this callback was there to
// be told.
void LightPanel::setOnLampShadows(std::function<void(bool)> callback)
{
    onLampShadows_ = std::move(callback);
    if (onLampShadows_) onLampShadows_(lampShadows->isChecked());
}

void LightPanel::setOnAir(std::function<void(bool)> callback)
{
    onAir_ = std::move(callback);
    if (onAir_) onAir_(air->isChecked());
}

// Only stores the callback; its first call comes with the next toggle.
void LightPanel::setOnWater(std::function<void(bool)> callback) { onWater_ = std::move(callback); }

void LightPanel::commit(const nlohmann::json& params)
{
    workspace_->run(cmd::api::Call{"scene.setLighting", params}, trq("Освещение сцены"), true);
}

// The braces make a JSON object with one member, such as lamps set to true, because the inner pair
// starts with a string.
void LightPanel::commitField(const char* key, const nlohmann::json& value) { commit({{key, value}}); }

// Returns a copy; with no project open it holds the default lighting.
model::SceneLighting LightPanel::lighting() const
{
    return workspace_->session.projectOpen ? workspace_->session.project.lighting : model::SceneLighting{};
}

// Without an open project the controls keep what they show. That return comes before updating_ is
// raised, so it cannot leave the flag up.
void LightPanel::refresh()
{
    if (!workspace_->session.projectOpen) return;
    updating_ = true;
    const model::SceneLighting& l = workspace_->session.project.lighting;
    lampsButton->setChecked(l.lampsOn);
    lampsButton->setText(l.lampsOn ? trq("Свет помещения: включён") : trq("Свет помещения: выключен"));
    scenes->setCurrent(QString::fromStdString(l.preset));
    // Undoes the handlers' division by 10: a stored 1.3 sets position 13. A plain cast without
    // rounding could cut a product just under 13 to 12.
    exposureSlider->setValue(static_cast<int>(std::lround(model::clampExposure(l.exposureComp) * 10)));
    exposureCaption->setText(exposureText(l.exposureComp));
    autoExposure->setChecked(l.autoExposure);
    refreshSun(l);
    refreshLandscape(l.landscape);
    exposureSlider->setEnabled(true);
    // Null when the preset id matches no known scene; the hint then calls the settings custom.
    const model::LightingScene* scene = model::findLightingScene(l.preset);
    hint->setText(scene ? QString::fromStdString(scene->description)
                        : trq("Свои настройки: выберите пресет или меняйте свет в инспекторе"));
    updating_ = false;
}

// Takes the caption from the matching button's accessible name, where addLandscapeButton put the
// title. The caption stays on the sky for an empty id and for an id that no button has; in the
// latter case no button is checked.
void LightPanel::refreshLandscape(const std::string& landscape)
{
    QString caption = trq("Небо");
    for (const LandscapeEntry& entry : landscapeButtons) {
        entry.button->setChecked(entry.id == landscape);
        if (entry.id == landscape && !entry.id.empty()) caption = entry.button->accessibleName();
    }
    landscapeCaption->setText(caption);
}

}  // namespace qor::ui
