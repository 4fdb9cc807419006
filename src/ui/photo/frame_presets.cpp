// The shot presets of the frame panel: six built-in ones, the user's own (kept in
// "view3d/framePresets" for every project), the state line naming the preset in force, saving the
// current frame as an own preset and removing one by right click.

#include <cmath>

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "ui/kit/form_widgets.h"
#include "ui/photo/frame_panel.h"
#include "ui/tr_qt.h"

namespace qor::ui {
namespace {

const QString kPresetsKey = QStringLiteral("view3d/framePresets");

/// The built-in presets: the panel's names and hints paired by position with the frames.
std::vector<FramePreset> builtInPresets()
{
    // The order must follow viewport::framePresets(): a row moved here alone puts its name on
    // another preset's frame.
    const std::pair<const char*, const char*> texts[] = {
        {"Интерьер", "3:2, 20 мм, камера на 1,25 м: как снимают интерьер для журналов"},
        {"Тесный санузел", "3:2, 16 мм, 1,3 м: в кадр входит почти вся маленькая ванная"},
        {"Деталь", "Вертикальный 4:5, 50 мм, 1,1 м: смеситель, раковина, ниша"},
        {"Для соцсетей", "Вертикальный 4:5, 24 мм: целиком на экране телефона"},
        {"Широкий экран", "16:9, 24 мм: для презентации на экране"},
        {"Печать А4", "Пропорции листа А4, 20 мм: для КП и печати"},
    };
    const std::vector<viewport::FramePreset>& frames = viewport::framePresets();
    std::vector<FramePreset> presets;
    // Stops at the shorter list, so a frame without a text here gets no button.
    for (std::size_t i = 0; i < frames.size() && i < std::size(texts); ++i)
        presets.push_back({QString::fromStdString(frames[i].id), trq(texts[i].first), trq(texts[i].second),
                           frames[i].settings, frames[i].cameraHeight, false});
    return presets;
}

}  // namespace

// Reads entry by entry: text that does not parse yields a discarded value, which is no array and
// gives an empty list, while an entry without a string name is skipped and its neighbours are
// kept.
std::vector<FramePreset> ownPresetsFromText(const QString& text)
{
    const nlohmann::json stored = nlohmann::json::parse(text.toStdString(), nullptr, false);
    std::vector<FramePreset> presets;
    if (!stored.is_array()) return presets;
    for (const nlohmann::json& entry : stored) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
        // An id or height of another type is read as missing: the element is dropped or gets 1.25 m.
        const auto id = entry.find("id");
        if (id == entry.end() || !id->is_string() || id->get<std::string>().empty()) continue;
        FramePreset preset;
        preset.id = QString::fromStdString(id->get<std::string>());
        preset.name = QString::fromStdString(entry["name"].get<std::string>());
        const auto frame = entry.find("frame");
        preset.frame = viewport::frameSettingsFromJson(frame != entry.end() ? *frame : nlohmann::json::object());
        preset.frame.enabled = true;
        const auto height = entry.find("heightM");
        preset.heightM = height != entry.end() && height->is_number() ? height->get<double>() : 1.25;
        preset.own = true;
        presets.push_back(std::move(preset));
    }
    return presets;
}

// Built-in presets are left out because they come from the code at each start. The keys are the
// ones ownPresetsFromText looks up, so both must change together.
QString ownPresetsText(const std::vector<FramePreset>& presets)
{
    nlohmann::json list = nlohmann::json::array();
    for (const FramePreset& preset : presets)
        if (preset.own)
            list.push_back({{"id", preset.id.toStdString()},
                            {"name", preset.name.toStdString()},
                            {"heightM", preset.heightM},
                            {"frame", viewport::frameSettingsToJson(preset.frame)}});
    return QString::fromStdString(list.dump());
}

// Needs presetsGroup_ set, and the grid must exist before rebuildPresetButtons fills it. Built-in
// presets go first and own ones after them, so a newly saved preset lands at the end.
void FramePanel::buildPresetRows(QVBoxLayout* layout)
{
    layout->addWidget(mutedLabel(trq("Пресет"), presetsGroup_));
    presets_ = builtInPresets();
    for (FramePreset& own : ownPresetsFromText(QSettings().value(kPresetsKey).toString()))
        presets_.push_back(std::move(own));
    presetGrid_ = new QGridLayout;
    presetGrid_->setSpacing(4);
    layout->addLayout(presetGrid_);
    rebuildPresetButtons();
    presetHint = new QLabel(presetsGroup_);
    presetHint->setWordWrap(true);
    setRole(presetHint, QStringLiteral("hint"));
    layout->addWidget(presetHint);
    saveButton = new QPushButton(trq("Сохранить как свой пресет"), presetsGroup_);
    saveButton->setProperty("variant", QStringLiteral("ghost"));
    saveButton->setToolTip(trq("Запомнить текущие формат, объектив и высоту камеры. Свои пресеты видны во всех "
                               "проектах"));
    layout->addWidget(saveButton);
    connect(saveButton, &QPushButton::clicked, this, &FramePanel::saveAsOwnPreset);
}

// Makes every button anew because the handlers hold the preset's index: after an erase the later
// indices shift by one, and old handlers would apply the wrong preset. New buttons start
// unchecked, so updatePresetState has to run afterwards.
void FramePanel::rebuildPresetButtons()
{
    // Deletion waits for the event loop, since removing a preset gets here from inside the context
    // menu handler of one of these buttons.
    for (QPushButton* button : presetButtons) button->deleteLater();
    presetButtons.clear();
    for (int i = 0; i < int(presets_.size()); ++i) {
        const FramePreset& preset = presets_[i];
        auto* button = new QPushButton(preset.name, presetsGroup_);
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setToolTip(preset.own ? trq("Свой пресет. Правая кнопка — удалить") : preset.hint);
        presetGrid_->addWidget(button, i / 2, i % 2);
        connect(button, &QPushButton::clicked, this, [this, i] { applyPreset(i); });
        if (preset.own) {
            button->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(button, &QPushButton::customContextMenuRequested, this, [this, button, i](const QPoint& at) {
                QMenu menu(button);
                connect(menu.addAction(trq("Удалить пресет")), &QAction::triggered, this, [this, i] { removePreset(i); });
                menu.exec(button->mapToGlobal(at));
            });
        }
        presetButtons.push_back(button);
    }
}

// Replaces the whole frame except the thirds grid, which keeps the user's choice. A click toggles
// a checkable button by itself; commit ends in updatePresetState, which sets the checks again, so
// clicking the preset in force leaves it pressed.
void FramePanel::applyPreset(int index)
{
    if (index < 0 || index >= int(presets_.size())) return;
    const FramePreset& preset = presets_[index];
    presetId_ = preset.id;
    const bool keepThirds = settings_.thirds;
    settings_ = preset.frame;
    settings_.thirds = keepThirds;
    settings_.enabled = true;
    // Done before commit, so that the height read back in updatePresetState can already be the
    // preset's own and not count as a change by hand.
    if (setCameraHeight_) setCameraHeight_(preset.heightM);
    commit();
}

// The chosen preset stays checked after edits; only the text tells that it was changed. setChecked
// does not emit clicked, so marking a button does not apply its preset.
void FramePanel::updatePresetState()
{
    int active = -1;
    for (int i = 0; i < int(presets_.size()); ++i)
        if (!presetId_.isEmpty() && presets_[i].id == presetId_) active = i;
    for (int i = 0; i < int(presetButtons.size()); ++i) presetButtons[i]->setChecked(i == active);
    if (active < 0) {
        presetHint->setText(trq("Пресет задаёт всё сразу, дальше любое значение можно поменять вручную"));
        return;
    }
    const FramePreset& preset = presets_[active];
    // Leaves two centimetres of slack: for a preset at 1.25 m a camera at 1.26 m still counts as
    // in place, one at 1.30 m as moved. Without a height callback only the frame is compared.
    const bool moved = cameraHeight_ && std::fabs(cameraHeight_() - preset.heightM) > 0.02;
    presetHint->setText(!preset.frame.sameAs(settings_) || moved
                            ? trq1("«%1» изменён вручную. Нажмите пресет, чтобы вернуть, или сохраните как свой",
                                   preset.name)
                            : trq1("Пресет «%1»", preset.name));
}

void FramePanel::saveAsOwnPreset()
{
    int own = 0;
    for (const FramePreset& preset : presets_) own += preset.own ? 1 : 0;
    FramePreset preset;
    preset.id = QStringLiteral("own-") + QString::number(QDateTime::currentMSecsSinceEpoch());
    preset.name = trQ("Мой пресет %1", own + 1);
    preset.frame = settings_;
    // The grid is not part of a preset: applyPreset keeps the current one.
    preset.frame.thirds = false;
    preset.heightM = cameraHeight_ ? cameraHeight_() : 1.25;
    preset.own = true;
    // Copied before the move below, after which the contents of preset.id can no longer be relied
    // on.
    presetId_ = preset.id;
    presets_.push_back(std::move(preset));
    storeOwnPresets();
    rebuildPresetButtons();
    updatePresetState();
}

void FramePanel::removePreset(int index)
{
    if (index < 0 || index >= int(presets_.size()) || !presets_[index].own) return;
    // Compared before the erase, while index still points at the preset. settings_ stays as it is;
    // only the link to the preset goes.
    if (presets_[index].id == presetId_) presetId_.clear();
    presets_.erase(presets_.begin() + index);
    storeOwnPresets();
    rebuildPresetButtons();
    updatePresetState();
}

// Rewrites the whole stored list, so it has to run after presets_ has changed.
void FramePanel::storeOwnPresets() const { QSettings().setValue(kPresetsKey, ownPresetsText(presets_)); }

}  // namespace qor::ui
