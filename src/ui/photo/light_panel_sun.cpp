// The sun and time rows of the light panel: the sun switch with the sun's direction, the sun dial,
// the hour slider and the seasons. Drags show trial lightings through `preview` and commit once at
// the release; clicks, keys and wheel steps commit at once.

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "model/lighting.h"
#include "room/sun.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/photo/light_panel.h"
#include "ui/photo/sun_dial.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

// The rows here turn slider, dial and button events into either a trial lighting or a committed
// change. A trial is a copy of the project's lighting with a few fields replaced, passed to
// `preview` and never stored. Going the other way, refreshSun writes a lighting into the same
// controls, and `updating_` keeps the signals this raises from being sent back as edits. The rows
// must be built before the refresh or the trial methods run, since these use the controls without
// a null check.
double oneDecimal(double x) { return std::round(x * 10.0) / 10.0; }

QString anglesText(double azimuth, double elevation)
{
    return QStringLiteral("%1° · %2°").arg(std::lround(azimuth)).arg(std::lround(elevation));
}

// The panel is built once with the window and stays through theme switches.
QLabel* iconLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The colour is given as a function, so each call reads the palette of the theme then in
    // force; the icon size is read once, here.
    setIconPicture(label, QString::fromLatin1(name), Theme::instance().metrics().iconSmall,
                   [] { return Theme::instance().palette().muted; });
    return label;
}

}  // namespace

QString clockText(double hour)
{
    // The second remainder brings negative hours into the day: −0.25 gives −15, then 1425, shown
    // as 23:45.
    const long minutes = ((std::lround(hour * 60.0) % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void LightPanel::buildSunRows(QVBoxLayout* layout)
{
    auto* sunRow = new QHBoxLayout;
    auto* sunTitle = new QLabel(trq("Солнце"), this);
    setRole(sunTitle, QStringLiteral("muted"));
    sunRow->addWidget(sunTitle);
    sunRow->addStretch();
    sunCaption = new QLabel(this);
    setRole(sunCaption, QStringLiteral("value"));
    sunRow->addWidget(sunCaption);
    sunButton = new QPushButton(this);
    sunButton->setCheckable(true);
    setIcon(sunButton, QStringLiteral("sun"));
    sunButton->setToolTip(trq("Прямое солнце через окна. Выключено — только рассеянный свет неба"));
    sunRow->addWidget(sunButton);
    layout->addLayout(sunRow);

    dial = new SunDial(this);
    layout->addWidget(dial, 0, Qt::AlignHCenter);

    auto* hourRow = new QHBoxLayout;
    hourRow->setSpacing(Theme::instance().metrics().spaceS);
    hourRow->addWidget(iconLabel("sun", this));
    hourSlider = new QSlider(Qt::Horizontal, this);
    // Steps are quarter hours, so the range runs from 4:00 (16 / 4) to 23:00 (92 / 4).
    hourSlider->setRange(16, 92);
    hourSlider->setToolTip(trq("Время суток: солнце идёт по своему пути для выбранного времени года"));
    hourRow->addWidget(hourSlider, 1);
    hourRow->addWidget(iconLabel("moon", this));
    hourCaption = new QLabel(this);
    setRole(hourCaption, QStringLiteral("value"));
    hourCaption->setMinimumWidth(39);
    hourRow->addWidget(hourCaption);
    layout->addLayout(hourRow);

    seasons = new Segmented(this);
    // The segment ids are days of the year as text: the click handler parses them to a number and
    // refreshSun matches the lighting's day against the same three.
    seasons->addSegment(QStringLiteral("355"), trq("Зима"), trq("21 декабря: солнце низкое, длинные тени"));
    seasons->addSegment(QStringLiteral("80"), trq("Весна, осень"), trq("21 марта: равноденствие"));
    seasons->addSegment(QStringLiteral("172"), trq("Лето"), trq("21 июня: солнце высоко"));
    seasons->setCurrent(QString());
    layout->addWidget(seasons);

    connect(sunButton, &QPushButton::toggled, this, [this](bool on) {
        if (!updating_) commitField("sun", on);
    });
    connect(dial, &SunDial::moved, this, &LightPanel::previewSun);
    connect(dial, &SunDial::committed, this, [this](double azimuth, double elevation) {
        // Rounded only here, so a drag previews 134.56 and the release stores 134.6. The sun is
        // switched on along with it, as the trial already showed it.
        commit({{"sunAzimuth", oneDecimal(azimuth)}, {"sunElevation", oneDecimal(elevation)}, {"sun", true}});
    });
    connect(dial, &SunDial::resetRequested, this, [this] { commitField("hour", lighting().hour); });
    connect(hourSlider, &QSlider::valueChanged, this, [this](int v) {
        const double hour = v * 0.25;
        // Set ahead of the guard, so the caption follows the slider in a refresh and in a drag
        // too.
        hourCaption->setText(clockText(hour));
        if (updating_) return;
        if (hourSlider->isSliderDown())
            previewHour(hour);
        else
            commitField("hour", hour);
    });
    // During a drag valueChanged only previews, so this is what stores the final hour.
    connect(hourSlider, &QSlider::sliderReleased, this, [this] { commitField("hour", hourSlider->value() * 0.25); });
    connect(seasons, &Segmented::changed, this, [this](const QString& id) {
        // An empty id would parse to day 0.
        if (updating_ || id.isEmpty()) return;
        commit({{"day", id.toInt()}, {"hour", hourSlider->value() * 0.25}});
    });
}

void LightPanel::previewHour(double hour)
{
    model::SceneLighting trial = lighting();
    // A sun set by hand would otherwise override the hour being tried.
    trial.manualSun = false;
    trial.hour = hour;
    const model::SunPosition sun = model::sunDirection(trial);
    dial->setSun(sun.azimuth, sun.elevation, trial.north, trial.sun);
    if (preview) preview(trial);
}

void LightPanel::previewSun(double azimuth, double elevation)
{
    model::SceneLighting trial = lighting();
    // Dragging the dial shows direct sun even while the switch is off.
    trial.sun = true;
    trial.manualSun = true;
    trial.sunAzimuth = azimuth;
    trial.sunElevation = elevation;
    sunCaption->setText(anglesText(azimuth, elevation));
    if (preview) preview(trial);
}

// The caller must have `updating_` set: setChecked and setValue below emit signals whose handlers
// would otherwise commit.
void LightPanel::refreshSun(const model::SceneLighting& l)
{
    const model::SunPosition sun = model::sunDirection(l);
    sunButton->setChecked(l.sun);
    dial->setSun(sun.azimuth, sun.elevation, l.north, l.sun);
    model::SceneLighting byTime = l;
    // The path is the sun's course by time for this day and place, even when the sun itself is set
    // by hand.
    byTime.manualSun = false;
    std::vector<std::pair<double, double>> path;
    path.reserve(97);
    // 97 points, as both 0:00 and 24:00 are included.
    for (int i = 0; i <= 96; ++i) {
        byTime.hour = i * 0.25;
        const model::SunPosition point = model::sunDirection(byTime);
        path.emplace_back(point.azimuth, point.elevation);
    }
    dial->setPath(std::move(path));
    sunCaption->setText(sun.elevation > 0 ? anglesText(sun.azimuth, sun.elevation) : trq("за горизонтом"));
    // 13.5 h becomes step 54; an hour outside the range stops at the slider's end, while the
    // caption still gives the true one.
    hourSlider->setValue(static_cast<int>(std::lround(l.hour * 4)));
    // Must follow setValue, whose handler writes the clock time over the caption.
    hourCaption->setText(l.manualSun ? trq("вручную") : clockText(l.hour));
    // Another day, such as 100, leaves no season selected.
    const bool season = l.day == 80 || l.day == 172 || l.day == 355;
    seasons->setCurrent(season ? QString::number(l.day) : QString());
}

}  // namespace qor::ui
