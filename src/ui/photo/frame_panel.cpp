/*
 * Builds the frame controls and keeps them, the stored settings and the 3D view in step. An edit
 * changes settings_ and calls commit, which stores it, hands it to the listener and writes the
 * whole state back through syncControls. Those writes fire the controls' signals again, and
 * syncing_ makes the guarded handlers ignore that echo. Camera height takes a separate path: it is
 * read and set through two callbacks and is not stored with the frame. Both paths end in
 * updatePresetState.
 */
#include "ui/photo/frame_panel.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "base/number_format.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_spin_box.h"
#include "ui/kit/wheel_guard.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

const QString kFrameKey = QStringLiteral("view3d/frame");

// Parsing runs with exceptions off, so an absent or broken entry gives a discarded JSON value
// instead of a throw, and frameSettingsFromJson receives that value.
viewport::FrameSettings loadFrameSettings()
{
    const std::string text = QSettings().value(kFrameKey).toString().toStdString();
    return viewport::frameSettingsFromJson(nlohmann::json::parse(text, nullptr, false));
}

void storeFrameSettings(const viewport::FrameSettings& settings)
{
    QSettings().setValue(kFrameKey, QString::fromStdString(viewport::frameSettingsToJson(settings).dump()));
}

QString shiftText(double shiftPct)
{
    if (std::fabs(shiftPct) < 0.5) return trq("нет");
    const long pct = std::lround(std::fabs(shiftPct));
    return shiftPct > 0 ? trQ("вверх %1 %", int(pct)) : trQ("вниз %1 %", int(pct));
}

}  // namespace

const std::vector<int>& lensSteps()
{
    static const std::vector<int> steps = {12, 14, 16, 18, 20, 24, 28, 35, 50, 85};
    return steps;
}

// Moves on only for a strictly smaller distance. For 30 mm, 28 is 2 away and 35 is 5 away, so
// position 6 wins; for 26 mm, 24 and 28 are both 2 away and position 5 stays.
int nearestLensStep(double focalMm)
{
    int best = 0;
    for (int i = 1; i < int(lensSteps().size()); ++i)
        if (std::fabs(lensSteps()[i] - focalMm) < std::fabs(lensSteps()[best] - focalMm)) best = i;
    return best;
}

QString lensHint(double f)
{
    if (f < 16) return trq("Сверхширокий: предметы у краёв кадра тянутся. Держите вертикали прямыми");
    if (f <= 24) return trq("Широкий: обычный выбор для ванной и кухни");
    if (f <= 35) return trq("Почти как глаз: вся комната не войдёт, зато без искажений");
    return trq("Для деталей: смеситель, плитка, ниша, раковина");
}

// The label comes back through the value reference; the row has no parent until the caller adds it
// to a layout.
QHBoxLayout* valueRow(const QString& title, QLabel*& value, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addWidget(mutedLabel(title, parent));
    row->addStretch();
    value = new QLabel(parent);
    setRole(value, QStringLiteral("value"));
    row->addWidget(value);
    return row;
}

QString heightText(double metres) { return trq1("%1 м", QString::fromStdString(formatDecimal(metres, 2))); }

// The order matters: both group widgets are stored before the row builders run, because the
// builders use them as parents, and syncControls comes last, because it writes to the controls
// they create.
FramePanel::FramePanel(QWidget* parent) : QWidget(parent)
{
    setMinimumWidth(Theme::instance().metrics().sidePanelWidth);
    guardWheel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(8);
    auto* title = new QLabel(trq("Кадр"), this);
    setRole(title, QStringLiteral("title"));
    layout->addWidget(title);
    frameSwitch = new QCheckBox(trq("Рамка кадра в 3D"), this);
    frameSwitch->setToolTip(trq("Показывает границы будущего снимка: «Фото» и Blender снимут ровно то, что внутри "
                                "рамки. Выключено — 3D и «Фото» работают как раньше"));
    layout->addWidget(frameSwitch);
    // Each call adds a container without margins. Keeping the frame rows in their own one lets
    // settingsGroup be disabled as a whole while the switch and the presets stay usable.
    auto group = [this, layout] {
        auto* widget = new QWidget(this);
        auto* inner = new QVBoxLayout(widget);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(8);
        layout->addWidget(widget);
        return std::make_pair(widget, inner);
    };
    auto [presets, presetsLayout] = group();
    auto [frame, frameLayout] = group();
    presetsGroup_ = presets;
    settingsGroup = frame;
    settings_ = loadFrameSettings();
    buildPresetRows(presetsLayout);
    buildFrameRows(frameLayout);
    buildCameraRows(frameLayout);
    connect(frameSwitch, &QCheckBox::toggled, this, [this](bool on) {
        // syncControls shows the settings' own state: nothing to take over.
        if (syncing_) return;
        settings_.enabled = on;
        settingsGroup->setEnabled(on);
        commit();
    });
    syncControls(settings_);
}

// The generic lambda takes an int or a bool alike. The change must run before commit, which stores
// and announces whatever settings_ holds by then.
template <typename Widget, typename Signal, typename Change>
void FramePanel::onEdit(Widget* widget, Signal signal, Change change)
{
    connect(widget, signal, this, [this, change](auto value) {
        if (syncing_) return;
        change(value);
        commit();
    });
}

void FramePanel::buildFrameRows(QVBoxLayout* layout)
{
    layout->addWidget(mutedLabel(trq("Ориентация"), settingsGroup));
    orientation = new Segmented(settingsGroup);
    orientation->addSegment(QStringLiteral("land"), trq("Горизонтально"), {});
    orientation->addSegment(QStringLiteral("port"), trq("Вертикально"), {});
    layout->addWidget(orientation);
    layout->addWidget(mutedLabel(trq("Формат"), settingsGroup));
    format = new Segmented(settingsGroup);
    const char* names[] = {"3:2", "4:3", "16:9", "5:4", "1:1"};
    const char* tips[] = {"Классический кадр фотоаппарата", "Кадр телефона и планшета", "Экран и презентация",
                          "Вертикально — 4:5, лента соцсетей", "Квадрат"};
    // A segment's id is its format number as text: the handler turns it back with toInt and
    // syncControls selects by it. The sixth is added apart because its Cyrillic name cannot pass
    // through fromLatin1.
    for (int i = 0; i < 5; ++i) format->addSegment(QString::number(i), QString::fromLatin1(names[i]), trq(tips[i]));
    format->addSegment(QStringLiteral("5"), trq("А4"), trq("Пропорции листа А4 и КП"));
    layout->addWidget(format);
    layout->addLayout(valueRow(trq("Объектив"), lensCaption, settingsGroup));
    auto* lensRow = new QHBoxLayout;
    lensSlider = new QSlider(Qt::Horizontal, settingsGroup);
    // Positions, not millimetres: 0 to 9 index the ten entries of lensSteps, so a longer or
    // shorter list needs this range and the handler's clamp changed too.
    lensSlider->setRange(0, 9);
    lensSlider->setPageStep(1);
    lensSlider->setToolTip(trq("Фокусное расстояние в мм, как у полнокадрового фотоаппарата"));
    lensRow->addWidget(lensSlider, 1);
    focalSpin = new TypedSpinBox(settingsGroup);
    focalSpin->setRange(12, 85);
    focalSpin->setSuffix(trq(" мм"));
    focalSpin->setFixedHeight(Theme::instance().metrics().rowHeight);
    focalSpin->setToolTip(trq("Точное фокусное расстояние"));
    lensRow->addWidget(focalSpin);
    layout->addLayout(lensRow);
    lensHintLabel = new QLabel(settingsGroup);
    lensHintLabel->setWordWrap(true);
    setRole(lensHintLabel, QStringLiteral("hint"));
    layout->addWidget(lensHintLabel);

    connect(orientation, &Segmented::changed, this, [this](const QString& id) {
        settings_.portrait = id == QLatin1String("port");
        commit();
    });
    connect(format, &Segmented::changed, this, [this](const QString& id) {
        settings_.format = std::clamp(id.toInt(), 0, 5);
        commit();
    });
    // The slider picks only steps, the spin box any whole millimetre. Position 7 sets 35 mm and
    // the spin box follows; 30 typed in the spin box stays 30 while the slider rests on position
    // 6, the 28 mm step.
    onEdit(lensSlider, &QSlider::valueChanged,
           [this](int v) { settings_.focalMm = lensSteps()[std::clamp(v, 0, 9)]; });
    onEdit(focalSpin, &QSpinBox::valueChanged, [this](int v) { settings_.focalMm = v; });
}

void FramePanel::buildCameraRows(QVBoxLayout* layout)
{
    layout->addLayout(valueRow(trq("Высота камеры"), heightLabel, settingsGroup));
    heightSlider = new QSlider(Qt::Horizontal, settingsGroup);
    heightSlider->setRange(40, 200);
    heightSlider->setSingleStep(5);
    heightSlider->setPageStep(10);
    heightSlider->setToolTip(trq("Высота глаз камеры над полом. Фотографы интерьеров снимают с 1–1,3 м"));
    layout->addWidget(heightSlider);
    layout->addLayout(valueRow(trq("Сдвиг объектива"), shiftLabel, settingsGroup));
    shiftSlider = new QSlider(Qt::Horizontal, settingsGroup);
    shiftSlider->setRange(-30, 30);
    shiftSlider->setToolTip(trq("Больше потолка (вправо) или пола (влево) без наклона камеры: стены остаются "
                                "прямыми. Двойной щелчок — сбросить"));
    layout->addWidget(shiftSlider);
    verticals = new QCheckBox(trq("Вертикали прямые"), settingsGroup);
    verticals->setToolTip(trq("Стены не заваливаются, даже если камера смотрит вниз или вверх (до 35°)"));
    layout->addWidget(verticals);
    thirds = new QCheckBox(trq("Сетка третей"), settingsGroup);
    layout->addWidget(thirds);

    // Not wired through onEdit, because the height is no part of settings_: there is no frame to
    // store or announce, only the camera to move. The slider counts centimetres, so position 125
    // sends 1.25 m.
    connect(heightSlider, &QSlider::valueChanged, this, [this](int v) {
        if (syncing_) return;
        const double h = v / 100.0;
        if (setCameraHeight_) setCameraHeight_(h);
        heightLabel->setText(heightText(h));
        updatePresetState();
    });
    onEdit(shiftSlider, &QSlider::valueChanged, [this](int v) { settings_.shiftPct = v; });
    onEdit(verticals, &QCheckBox::toggled, [this](bool on) { settings_.level = on; });
    onEdit(thirds, &QCheckBox::toggled, [this](bool on) { settings_.thirds = on; });
}

void FramePanel::setOnChanged(std::function<void(const viewport::FrameSettings&)> onChanged,
                              std::function<double()> cameraHeight, std::function<void(double)> setCameraHeight)
{
    onChanged_ = std::move(onChanged);
    cameraHeight_ = std::move(cameraHeight);
    setCameraHeight_ = std::move(setCameraHeight);
    // A listener attached after construction starts with the loaded frame instead of waiting for
    // the first edit.
    if (onChanged_) onChanged_(settings_);
}

// The listener hears of the change before the controls are refreshed, so the height and preset
// state read at the end of syncControls come after whatever it did.
void FramePanel::commit()
{
    storeFrameSettings(settings_);
    if (onChanged_) onChanged_(settings_);
    syncControls(settings_);
}

void FramePanel::syncControls(const viewport::FrameSettings& s)
{
    // The setters below emit their signals before they return, so the flag stays up throughout.
    // Without it a 30 mm frame would move the slider to the 28 mm step, and the slider's handler
    // would write 28 over the 30.
    syncing_ = true;
    frameSwitch->setChecked(s.enabled);
    settingsGroup->setEnabled(s.enabled);
    orientation->setCurrent(s.portrait ? QStringLiteral("port") : QStringLiteral("land"));
    format->setCurrent(QString::number(s.format));
    lensSlider->setValue(nearestLensStep(s.focalMm));
    focalSpin->setValue(int(std::lround(s.focalMm)));
    const double fov = viewport::frameFieldOfView(s.focalMm, viewport::frameAspect(s));
    lensCaption->setText(trQ("%1 мм · %2° по ширине", int(std::lround(s.focalMm)), int(std::lround(fov))));
    lensHintLabel->setText(lensHint(s.focalMm));
    shiftSlider->setValue(int(std::lround(s.shiftPct)));
    shiftLabel->setText(shiftText(s.shiftPct));
    verticals->setChecked(s.level);
    thirds->setChecked(s.thirds);
    syncing_ = false;
    syncCameraHeight();
}

void FramePanel::syncCameraHeight()
{
    if (cameraHeight_) {
        const double h = cameraHeight_();
        // The slider holds whole centimetres from 40 to 200, so its signal must not reach the
        // camera: one at 2.50 m would be pulled down to 2.00 m just by being shown. The label is
        // set from h itself and still reads 2.50.
        const QSignalBlocker blocker(heightSlider);
        heightSlider->setValue(int(std::lround(h * 100)));
        heightLabel->setText(heightText(h));
    }
    updatePresetState();
}

}  // namespace qor::ui
