// The photo window's construction and its controls: the side panel rows with their settings keys,
// the lighting edits as single tool calls, the LUT choice and the focus caption.

#include <charconv>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "desktop/session/session.h"
#include "room/lighting_scenes.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/typed_spin_box.h"
#include "ui/kit/wheel_guard.h"
#include "ui/photo/photo_quality_panel.h"
#include "ui/photo/photo_view.h"
#include "ui/photo/photo_window.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// An f-number in its shortest form with a point, as lenses are marked: 1.4 and 2.
QString shortestNumber(double v)
{
    // The shortest form of a double takes at most 24 characters, so 32 always suffice and the
    // error code needs no check.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    // to_chars writes no terminating zero, so the length comes from the end pointer. It ignores
    // the locale too, which keeps the point in "1.4" on a system that writes a comma, and gives
    // "2" for 2.0.
    return QString::fromLatin1(buf, static_cast<int>(end - buf));
}

QPushButton* button(const QString& text, const char* variant, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    // An empty variant leaves the property unset. The first character is read straight away, so
    // the variant must not be null.
    if (*variant) b->setProperty("variant", QString::fromLatin1(variant));
    return b;
}

}  // namespace

// The default opens the system's dialog, which gives an empty string when the user cancels; a
// replacement has to keep to that.
PhotoWindow::SaveChooser PhotoWindow::askSaveFile = [](QWidget* parent, const QString& title, const QString& proposed,
                                                       const QString& filters, QString* selected) {
    return QFileDialog::getSaveFileName(parent, title, proposed, filters, selected);
};
PhotoWindow::OpenChooser PhotoWindow::askOpenFile = [](QWidget* parent, const QString& title, const QString& folder,
                                                       const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
};

// Qt::Window makes this a separate window although it has a parent, which still owns it. The two
// caption updates come last because they use the f-number box, labels and buttons that
// buildColumn() makes.
PhotoWindow::PhotoWindow(Workspace* ws, CameraSource source, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace(ws), cameraSource(std::move(source))
{
    setWindowTitle(trq("Фото — QORVANE 3D"));
    resize(1320, 760);
    const int margin = Theme::sizes().spaceM;
    auto* layout = new QHBoxLayout(this);
    // No margin on the right: the column carries its own, so that the scroll bar can stand in it.
    layout->setContentsMargins(margin, margin, 0, margin);
    layout->setSpacing(margin);
    view = new PhotoView(this);
    layout->addWidget(view, 1);
    layout->addWidget(buildColumn());
    // Only the interval is set here; the timer is not started until there is something to poll.
    pollTimer.setInterval(400);
    connect(&pollTimer, &QTimer::timeout, this, &PhotoWindow::pollRender);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works whichever control of this window has the focus, and ends in the same slot as
    // the stop button.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &PhotoWindow::stopRender);
    view->onPick = [this](QPointF p) { focusAt(p); };
    updateFocusCaption();
    updateLutCaption();
}

// Builds two parts: the scroll area, which takes all the spare height through its stretch of 1,
// and the block of actions below it, which keeps its natural height and so never scrolls away.
QWidget* PhotoWindow::buildColumn()
{
    const Theme::Metrics& m = Theme::sizes();
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(m.spaceS);
    auto* scroll = new QScrollArea(column);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel inside is fixed at sidePanelWidth, so spaceM is left over at the window's edge for
    // the scroll bar. The block below gets the same right margin, which lines its buttons up with
    // the panel.
    scroll->setFixedWidth(m.spaceM + m.sidePanelWidth);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(buildSidePanel());
    guardWheel(scroll);
    layout->addWidget(scroll, 1);
    auto* block = new QVBoxLayout;
    block->setContentsMargins(0, 0, m.spaceM, 0);
    block->setSpacing(m.spaceS);
    shootButton = button(trq("Снять"), "primary", column);
    stopButton = button(trq("Остановить"), "", column);
    stopButton->setEnabled(false);
    progress = new QProgressBar(column);
    // A thousand steps let the bar move by a tenth of a percent, so a slow run still shows
    // movement.
    progress->setRange(0, 1000);
    progress->setValue(0);
    progress->setTextVisible(false);
    status = roleLabel(trq("Готов к съёмке"), "muted", column);
    for (QWidget* w : std::initializer_list<QWidget*>{shootButton, stopButton, progress, status}) block->addWidget(w);
    addResultActions(block, column);
    layout->addLayout(block);
    connect(shootButton, &QPushButton::clicked, this, &PhotoWindow::shoot);
    connect(stopButton, &QPushButton::clicked, this, &PhotoWindow::stopRender);
    return column;
}

void PhotoWindow::addResultActions(QVBoxLayout* block, QWidget* column)
{
    // Under the scroll area, with "Снять": the picture's actions stay in view however short the window.
    saveButton = button(trq("Сохранить PNG/JPEG/EXR…"), "", column);
    offerButton = button(trq("В коммерческое предложение"), "", column);
    offerButton->setToolTip(trq("Кадр попадёт на первую страницу КП (вкладка «Листы», режим «Салон»)"));
    // There is no picture yet, so nothing to save or send.
    saveButton->setEnabled(false);
    offerButton->setEnabled(false);
    block->addWidget(saveButton);
    block->addWidget(offerButton);
    connect(saveButton, &QPushButton::clicked, this, &PhotoWindow::savePhoto);
    connect(offerButton, &QPushButton::clicked, this, [this] {
        // The picture is checked again at the click, so the signal never carries a null image.
        if (!picture.isNull()) Q_EMIT toOffer(picture);
    });
}

QWidget* PhotoWindow::buildSidePanel()
{
    const Theme::Metrics& m = Theme::sizes();
    // Made without a parent: the scroll area takes ownership when buildColumn() hands the panel to
    // setWidget().
    auto* panel = new QWidget;
    panel->setAutoFillBackground(false);
    panel->setFixedWidth(m.sidePanelWidth);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(m.spaceS);
    auto* title = new QLabel(trq("Фото"), panel);
    setRole(title, QStringLiteral("title"));
    layout->addWidget(title);
    hint = roleLabel(trq("Трассировка путей: мягкие тени, отражения, свет светильников и дня. Камера — как во "
                         "вкладке 3D"),
                     "hint", panel);
    layout->addWidget(hint);
    layout->addSpacing(m.spaceXs);
    quality = new PhotoQualityPanel(panel);
    layout->addWidget(quality);
    layout->addSpacing(m.spaceXs);
    // Each of these appends to the same layout, so the order of the calls is the order on screen.
    // They find the panel through the layout's parentWidget(), which works because the layout was
    // constructed on the panel.
    addLensRows(layout);
    addLookRows(layout);
    addLightingRows(layout);
    addOutputRows(layout);
    layout->addStretch();
    return panel;
}

void PhotoWindow::addLensRows(QVBoxLayout* layout)
{
    QWidget* panel = layout->parentWidget();
    verticals = new QCheckBox(trq("Вертикали вертикальны (сдвиг объектива)"), panel);
    verticals->setToolTip(trq("Как у архитектурного фотографа: стены не «заваливаются», даже если камера смотрит вниз"));
    // Starts on in every new window; unlike the f-number, sampling and haze, this choice is not
    // read from the settings.
    verticals->setChecked(true);
    layout->addWidget(verticals);
    layout->addWidget(mutedLabel(trq("Экспозиция, ступени"), panel));
    // Any text typed stays, and one that is no value of the range is refused at the box.
    exposure = new TypedDoubleSpinBox(panel);
    exposure->setRange(-3.0, 3.0);
    exposure->setSingleStep(0.5);
    exposure->setDecimals(1);
    exposure->setFixedHeight(Theme::sizes().rowHeight);
    exposure->setToolTip(trq("+1 — вдвое светлее, −1 — вдвое темнее (автомат по кадру остаётся)"));
    // The project's value is taken over once, while the window is built; showProjectLighting()
    // does not touch this box. The range and the single decimal are set beforehand, so they
    // already apply: a stored 3.5 would show as 3.0. Each step doubles the light, so +3 is eight
    // times as bright.
    if (workspace->session.projectOpen) exposure->setValue(workspace->session.project.lighting.exposureComp);
    layout->addWidget(exposure);
    layout->addWidget(mutedLabel(trq("Глубина резкости"), panel));
    fNumber = new QComboBox(panel);
    // The item data is the f-number itself, and 0 stands for no depth of field;
    // updateFocusCaption() tests for a value above 0.
    fNumber->addItem(trq("Выкл. — всё резко"), 0.0);
    for (const double f : {1.4, 2.0, 2.8, 4.0, 5.6, 8.0}) fNumber->addItem(QStringLiteral("f/") + shortestNumber(f), f);
    fNumber->setToolTip(trq("Как у объектива: f/1,4 — размыто всё вне фокуса, f/8 — почти всё резко"));
    // A saved number that is not in the list gives −1 from findData(), which max() turns into
    // entry 0, everything sharp; a saved 2.8 selects entry 3. This runs before the signal is
    // connected, so restoring the choice does not write it back.
    fNumber->setCurrentIndex(std::max(0, fNumber->findData(QSettings().value(QStringLiteral("photo/fNumber"), 0.0).toDouble())));
    layout->addWidget(fNumber);
    focusCaption = roleLabel({}, "hint", panel);
    layout->addWidget(focusCaption);
    focusButton = button(trq("Фокус на цель"), "ghost", panel);
    layout->addWidget(focusButton);
    connect(fNumber, &QComboBox::currentIndexChanged, this, [this] {
        QSettings().setValue(QStringLiteral("photo/fNumber"), fNumber->currentData().toDouble());
        updateFocusCaption();
    });
    connect(focusButton, &QPushButton::clicked, this, [this] {
        // Zero means focus on the camera's target. The caption update that follows also hides this
        // button, as there is no chosen distance left to drop.
        focusDistance = 0.0;
        updateFocusCaption();
    });
}

void PhotoWindow::addLookRows(QVBoxLayout* layout)
{
    QWidget* panel = layout->parentWidget();
    layout->addWidget(mutedLabel(trq("Выборка и цвет"), panel));
    adaptive = new QCheckBox(trq("Адаптивная выборка"), panel);
    adaptive->setToolTip(trq("Точки кадра, где шум уже мал, больше отсчётов не получают — время уходит на тени и "
                             "блики, кадр готов раньше"));
    // On unless the user has switched it off before. Set before the connection below, so that
    // opening the window stores nothing.
    adaptive->setChecked(QSettings().value(QStringLiteral("photo/adaptive"), true).toBool());
    layout->addWidget(adaptive);
    // The text stays empty until updateLutCaption() fills it at the end of the constructor.
    lutButton = button({}, "ghost", panel);
    lutButton->setToolTip(trq("Цветовой «взгляд» из файла .cube (как в фоторедакторе) поверх готового кадра"));
    layout->addWidget(lutButton);
    noLutButton = button(trq("Без LUT"), "ghost", panel);
    layout->addWidget(noLutButton);
    connect(adaptive, &QCheckBox::toggled, this,
            [](bool on) { QSettings().setValue(QStringLiteral("photo/adaptive"), on); });
    connect(lutButton, &QPushButton::clicked, this, &PhotoWindow::pickLut);
    connect(noLutButton, &QPushButton::clicked, this, [this] {
        // Only the file is forgotten; its folder stays in "photo/lutDir", so the next choice opens
        // in the same place.
        QSettings().remove(QStringLiteral("photo/lut"));
        updateLutCaption();
    });
}

void PhotoWindow::addLightingRows(QVBoxLayout* layout)
{
    QWidget* panel = layout->parentWidget();
    layout->addWidget(mutedLabel(trq("Освещение"), panel));
    lighting = new QComboBox(panel);
    // The empty id matches the empty preset of a project lit by hand, so findData() in
    // showProjectLighting() finds this entry. It must stay first, because index 0 is also the
    // fallback there.
    lighting->addItem(trq("Свои настройки проекта"), QString());
    for (const model::LightingScene& scene : model::lightingScenes())
        lighting->addItem(QString::fromStdString(scene.title), QString::fromStdString(scene.id));
    lighting->setToolTip(trq("День и вечер не зависят от светильников. Без окон «Дневной» даёт светлую комнату "
                             "рассеянным светом"));
    layout->addWidget(lighting);
    auto* row = new QHBoxLayout;
    row->setSpacing(2 * Theme::sizes().spaceM);
    lamps = new QCheckBox(trq("Светильники включены"), panel);
    haze = new QCheckBox(trq("Дымка в воздухе"), panel);
    haze->setToolTip(trq("Пар или лёгкий туман: видны лучи солнца из окна и конусы светильников. Без дымки воздух "
                         "чистый, как на обычной фотографии"));
    haze->setChecked(QSettings().value(QStringLiteral("photo/haze"), false).toBool());
    row->addWidget(lamps);
    row->addWidget(haze);
    row->addStretch();
    layout->addLayout(row);
    // Needs both the list and the lamps box to exist, so it comes after them.
    showProjectLighting();
    // activated comes only from the user's choice, not from setCurrentIndex(), so showing the
    // project's state never starts an edit. It also comes when the current entry is chosen again.
    connect(lighting, &QComboBox::activated, this, [this](int index) {
        const desktop::Session& session = workspace->session;
        if (!session.projectOpen) return;
        const QString id = lighting->itemData(index).toString();
        if (id.isEmpty()) {
            restoreOwnLighting();
            return;
        }
        // The first preset over the project's own lighting: kept to come back to.
        if (session.project.lighting.preset.empty()) {
            // Going from own lighting to preset A stores a copy; going on from A to B does not,
            // because the preset is no longer empty, so coming back gives the state from before A.
            // The project's id is kept with it so that the copy is not applied to another project.
            ownLighting = ownLightingArgs(session.project.lighting).dump();
            ownLightingProject = session.project.id;
        }
        applyLighting("preset", id.toStdString());
    });
    // The lamps belong to the project and go through the lighting tool; clicked, unlike toggled,
    // is silent when the program sets the box. The haze below is a setting of the user's, kept in
    // QSettings for all projects.
    connect(lamps, &QCheckBox::clicked, this, [this](bool on) { applyLighting("lamps", on); });
    connect(haze, &QCheckBox::toggled, this, [](bool on) { QSettings().setValue(QStringLiteral("photo/haze"), on); });
}

void PhotoWindow::addOutputRows(QVBoxLayout* layout)
{
    QWidget* panel = layout->parentWidget();
    layout->addSpacing(Theme::sizes().spaceS);
    blenderButton = button(trq("Открыть в Blender…"), "ghost", panel);
    blenderButton->setToolTip(trq("Тот же кадр, свет и экспозиция для финального рендера в Blender (Cycles): сцена "
                                  "GLB с камерой и скрипт настройки рядом"));
    darkNotice = new QWidget(panel);
    // Inside this method the layout hides the window's member string of the same name.
    auto* notice = new QVBoxLayout(darkNotice);
    notice->setContentsMargins(0, 0, 0, 0);
    darkLabel = new QLabel(darkNotice);
    darkLabel->setWordWrap(true);
    addLightButton = new QPushButton(trq("Добавить светильник"), darkNotice);
    openDoorButton = new QPushButton(trq("Открыть дверь для съёмки"), darkNotice);
    for (QWidget* w : std::initializer_list<QWidget*>{darkLabel, addLightButton, openDoorButton}) notice->addWidget(w);
    // The label and both buttons share one parent, so a single hide or show covers the whole
    // notice.
    darkNotice->hide();
    layout->addWidget(blenderButton);
    layout->addWidget(darkNotice);
    connect(blenderButton, &QPushButton::clicked, this, &PhotoWindow::openInBlender);
    connect(addLightButton, &QPushButton::clicked, this, &PhotoWindow::addShotLight);
    connect(openDoorButton, &QPushButton::clicked, this, &PhotoWindow::openDoorForShot);
}

// Copies the project's lighting into the controls, never the other way. It runs after every edit
// made here, so the controls show what the project really holds, even when it did not take the
// edit.
void PhotoWindow::showProjectLighting()
{
    const desktop::Session& session = workspace->session;
    // Both controls stay silent until the method returns, so filling them in is not heard as a
    // change.
    const QSignalBlocker blockLighting(lighting), blockLamps(lamps);
    const QString preset = session.projectOpen ? QString::fromStdString(session.project.lighting.preset) : QString();
    // A preset that is not in the list falls back to entry 0, the project's own settings. With no
    // project open that entry is shown too, with the lamps box clear.
    lighting->setCurrentIndex(session.projectOpen ? std::max(0, lighting->findData(preset)) : 0);
    lamps->setChecked(session.projectOpen && session.project.lighting.lampsOn);
}

nlohmann::json ownLightingArgs(const model::SceneLighting& lighting)
{
    // A brace list made up only of pairs that begin with a string becomes a JSON object, so each
    // line is a key and its value. The keys are the tool's argument names, which can differ from
    // the field: lampsOn goes out as "lamps".
    nlohmann::json args = {{"sun", lighting.sun},
                           {"hour", lighting.hour},
                           {"day", lighting.day},
                           {"latitude", lighting.latitude},
                           {"north", lighting.north},
                           {"sky", lighting.sky},
                           {"skyIntensity", lighting.skyIntensity},
                           {"hdri", lighting.hdri},
                           {"hdriRotation", lighting.hdriRotation},
                           {"hdriIntensity", lighting.hdriIntensity},
                           {"landscape", lighting.landscape},
                           {"autoExposure", lighting.autoExposure},
                           {"ev", lighting.ev},
                           {"exposureComp", lighting.exposureComp},
                           {"lamps", lighting.lampsOn}};
    // The tool places the sun by hand once either angle is given, after the time and place.
    if (lighting.manualSun) {
        // Sent every time, the angles would pin down a sun that should follow the hour and the
        // place.
        args["sunAzimuth"] = lighting.sunAzimuth;
        args["sunElevation"] = lighting.sunElevation;
    }
    return args;
}

// Called from the lighting list once a project is known to be open. It builds the arguments from
// the remembered copy or, failing that, from the current lamps state alone, which changes no value
// but counts as a hand edit. In that second case there is no "landscape" key: value() then gives
// an empty string, and erase() of an absent key does nothing.
void PhotoWindow::restoreOwnLighting()
{
    const desktop::Session& session = workspace->session;
    // With no preset the project is already on its own lighting. Going on would put the older copy
    // over edits made by hand since.
    if (session.project.lighting.preset.empty()) return;
    // Without a remembered lighting (the file came with its preset) the preset's values become the
    // project's own: any hand edit clears the preset.
    nlohmann::json args = !ownLighting.empty() && ownLightingProject == session.project.id
                              ? nlohmann::json::parse(ownLighting)
                              : nlohmann::json{{"lamps", session.project.lighting.lampsOn}};
    // A landscape the presets left alone needs no second look-up in the library.
    if (args.value("landscape", std::string()) == session.project.lighting.landscape) args.erase("landscape");
    workspace->run(cmd::api::Call{"scene.setLighting", args}, trq("Освещение сцены"), true);
    // The remembered copy is not cleared; the next step from own lighting to a preset overwrites
    // it.
    showProjectLighting();
}

// Sends one lighting argument as one tool call, then reads the project back. Switching the lamps
// under a preset therefore also moves the list to the project's own settings, since a hand edit
// clears the preset.
void PhotoWindow::applyLighting(const std::string& key, const nlohmann::json& value)
{
    // The double braces make an object with one member, {"lamps": true} for instance; single
    // braces would make an array of two values.
    workspace->run(cmd::api::Call{"scene.setLighting", nlohmann::json{{key, value}}}, trq("Освещение сцены"), true);
    showProjectLighting();
}

void PhotoWindow::pickLut()
{
    QSettings settings;
    // The folder of the last choice, or the user's documents before the first one.
    const QString folder =
        settings.value(QStringLiteral("photo/lutDir"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .toString();
    const QString path = askOpenFile(this, trq("Выбрать LUT"), folder, trq("Таблицы .cube (*.cube)"));
    // A cancelled dialog leaves the earlier LUT and folder as they were.
    if (path.isEmpty()) return;
    // Only the path is stored; the file is not opened or checked here.
    settings.setValue(QStringLiteral("photo/lut"), path);
    settings.setValue(QStringLiteral("photo/lutDir"), QFileInfo(path).absolutePath());
    updateLutCaption();
}

// Reads the path from the settings each time, so it has to be called after every change of
// "photo/lut". The button shows the file name without its folder, and the button that drops the
// LUT is visible only while a path is stored.
void PhotoWindow::updateLutCaption()
{
    const QString path = QSettings().value(QStringLiteral("photo/lut")).toString();
    lutButton->setText(path.isEmpty() ? trq("Выбрать LUT (.cube)…") : trq1("LUT: %1", QFileInfo(path).fileName()));
    noLutButton->setVisible(!path.isEmpty());
}

// Tells three states apart: no depth of field, focus at a chosen distance and focus on the target.
// Call it after any change of the f-number or of focusDistance. Turning depth of field off does
// not clear the distance, so it shows again when an f-number is chosen.
void PhotoWindow::updateFocusCaption()
{
    const bool depth = fNumber->currentData().toDouble() > 0.0;
    // Offered only when there is a chosen distance to go back from.
    focusButton->setVisible(depth && focusDistance > 0.0);
    if (!depth)
        focusCaption->setText(trq("Весь кадр резкий, как раньше"));
    else if (focusDistance > 0.0)
        focusCaption->setText(trq1("Фокус %1 м от камеры. Щёлкните по кадру, чтобы перевести",
                                   decimalQ(focusDistance, 2)));
    else
        focusCaption->setText(trq("Фокус на цели кадра. После съёмки щёлкните по кадру, чтобы перевести фокус на точку"));
}

}  // namespace qor::ui
