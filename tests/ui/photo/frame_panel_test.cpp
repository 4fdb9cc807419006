#include "ui/photo/frame_panel.h"

#include <charconv>

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "ui/kit/dialog_steps.h"
#include "ui/kit/wheel_checks.h"
#include "ui/kit/form_widgets.h"
#include "ui/qt_print.h"

namespace qor::ui {
namespace {

/// The number as its shortest exact text, whatever the locale.
std::string number(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

class FramePanelTest : public ::testing::Test {
protected:
    FramePanelTest() { QSettings().clear(); }
    ~FramePanelTest() override { QSettings().clear(); }

    FramePanel& make()
    {
        panel = std::make_unique<FramePanel>(nullptr);
        return *panel;
    }
    /// Callbacks that note every call and report the camera at `height`.
    void wire(bool withHeight = true)
    {
        panel->setOnChanged([this](const viewport::FrameSettings& s) { heard.push_back("changed " + number(s.focalMm)); },
                            withHeight ? std::function<double()>([this] { return height; }) : std::function<double()>(),
                            [this](double h) {
                                height = h;
                                heard.push_back("height " + number(h));
                            });
        heard.clear();
    }
    QString stored() const { return QSettings().value("view3d/frame").toString(); }

    std::unique_ptr<FramePanel> panel;
    std::vector<std::string> heard;
    double height = 1.6;
};

TEST(FrameTexts, LensStepsHintsAndHeights)
{
    EXPECT_EQ(nearestLensStep(13), 0);
    EXPECT_EQ(nearestLensStep(22), 4) << "a tie goes to the shorter lens";
    EXPECT_EQ(nearestLensStep(42.5), 7);
    EXPECT_EQ(nearestLensStep(200), 9);
    EXPECT_EQ(lensHint(15.9), "Сверхширокий: предметы у краёв кадра тянутся. Держите вертикали прямыми");
    EXPECT_EQ(lensHint(24), "Широкий: обычный выбор для ванной и кухни");
    EXPECT_EQ(lensHint(35), "Почти как глаз: вся комната не войдёт, зато без искажений");
    EXPECT_EQ(lensHint(35.5), "Для деталей: смеситель, плитка, ниша, раковина");
    EXPECT_EQ(heightText(1.25), "1,25 м");
}

TEST_F(FramePanelTest, FirstStartShowsTheDefaults)
{
    FramePanel& p = make();
    EXPECT_FALSE(p.frameSwitch->isChecked());
    EXPECT_FALSE(p.settingsGroup->isEnabled());
    EXPECT_EQ(p.orientation->current(), "land");
    EXPECT_EQ(p.format->current(), "0");
    EXPECT_EQ(p.lensSlider->value(), 4);
    EXPECT_EQ(p.focalSpin->value(), 20);
    EXPECT_EQ(p.lensCaption->text(), "20 мм · 84° по ширине");
    EXPECT_EQ(p.lensHintLabel->text(), "Широкий: обычный выбор для ванной и кухни");
    EXPECT_EQ(p.shiftLabel->text(), "нет");
    EXPECT_TRUE(p.verticals->isChecked());
    EXPECT_FALSE(p.thirds->isChecked());
    EXPECT_EQ(p.heightSlider->value(), 40);
    EXPECT_EQ(p.heightLabel->text(), "");
    ASSERT_EQ(p.presetButtons.size(), 6u);
    const char* names[] = {"Интерьер", "Тесный санузел", "Деталь", "Для соцсетей", "Широкий экран", "Печать А4"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p.presetButtons[i]->text(), names[i]);
        EXPECT_FALSE(p.presetButtons[i]->isChecked());
        EXPECT_NE(p.presetButtons[i]->contextMenuPolicy(), Qt::CustomContextMenu);
    }
    EXPECT_EQ(p.presetHint->text(), "Пресет задаёт всё сразу, дальше любое значение можно поменять вручную");
}

// Typing a focal length keeps it (the slider only shows the nearest step); captions follow the
// aspect; the shift label rounds; every edit is stored and announced.
TEST_F(FramePanelTest, ControlsCommitAndCaptionsFollow)
{
    FramePanel& p = make();
    wire();
    p.focalSpin->setValue(22);
    EXPECT_DOUBLE_EQ(p.settings().focalMm, 22);
    EXPECT_EQ(p.lensSlider->value(), 4);
    EXPECT_EQ(p.lensCaption->text(), "22 мм · 79° по ширине");
    EXPECT_EQ(heard, (std::vector<std::string>{"changed 22"}));
    EXPECT_TRUE(stored().contains("\"focalMm\":22.0"));

    struct Case {
        int format;
        bool portrait;
        double focal;
        const char* caption;
    };
    for (const Case& c : {Case{3, true, 50, "50 мм · 32° по ширине"}, Case{0, false, 16, "16 мм · 97° по ширине"},
                          Case{2, false, 24, "24 мм · 74° по ширине"}}) {
        viewport::FrameSettings s;
        s.format = c.format;
        s.portrait = c.portrait;
        s.focalMm = c.focal;
        p.syncControls(s);
        EXPECT_EQ(p.lensCaption->text(), c.caption);
    }
    for (const auto& [shift, text] : {std::pair{12.0, "вверх 12 %"}, {-7.0, "вниз 7 %"}, {0.4, "нет"}}) {
        viewport::FrameSettings s;
        s.shiftPct = shift;
        p.syncControls(s);
        EXPECT_EQ(p.shiftLabel->text(), text);
    }
}

// The height slider moves the camera and its label only: nothing is stored or announced.
TEST_F(FramePanelTest, HeightSliderMovesOnlyTheCamera)
{
    FramePanel& p = make();
    wire();
    EXPECT_EQ(p.heightSlider->value(), 40) << "setOnChanged leaves the slider until the menu shows";
    p.syncCameraHeight();
    EXPECT_EQ(p.heightSlider->value(), 160);
    const QString before = stored();
    p.heightSlider->setValue(130);
    EXPECT_EQ(heard, (std::vector<std::string>{"height 1.3"}));
    EXPECT_EQ(p.heightLabel->text(), "1,30 м");
    EXPECT_EQ(stored(), before);
}

TEST_F(FramePanelTest, SetOnChangedAnnouncesTheLoadedFrameOnce)
{
    QSettings().setValue("view3d/frame", R"({"enabled":true,"focalMm":300,"shiftPct":-99,"format":"16:9"})");
    FramePanel& p = make();
    int calls = 0;
    viewport::FrameSettings got;
    p.setOnChanged([&](const viewport::FrameSettings& s) { ++calls, got = s; }, {}, {});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(got.enabled);
    EXPECT_DOUBLE_EQ(got.focalMm, 85);
    EXPECT_DOUBLE_EQ(got.shiftPct, -30);
    EXPECT_EQ(got.format, 2);
    EXPECT_TRUE(p.settingsGroup->isEnabled());
    p.frameSwitch->click();
    EXPECT_FALSE(p.settingsGroup->isEnabled());
    EXPECT_TRUE(p.presetButtons[0]->isEnabled()) << "the presets stay usable with the frame off";
}

// A preset switches the frame on, keeps the thirds grid, moves the camera before announcing the
// frame and names itself; a changed lens or a camera moved more than 2 cm counts as changed by
// hand, the thirds grid and the frame switch do not.
TEST_F(FramePanelTest, PresetAppliesAndTheStateLineFollows)
{
    FramePanel& p = make();
    wire();
    p.frameSwitch->click();
    p.thirds->click();
    p.frameSwitch->click();
    ASSERT_TRUE(p.settings().thirds);
    ASSERT_FALSE(p.settings().enabled);
    heard.clear();
    p.presetButtons[2]->click();
    EXPECT_EQ(heard, (std::vector<std::string>{"height 1.1", "changed 50"}));
    const viewport::FrameSettings& s = p.settings();
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.format, 3);
    EXPECT_TRUE(s.portrait);
    EXPECT_TRUE(s.thirds);
    EXPECT_TRUE(s.level);
    EXPECT_TRUE(p.presetButtons[2]->isChecked());
    EXPECT_EQ(p.presetHint->text(), "Пресет «Деталь»");
    const QString changed = "«Деталь» изменён вручную. Нажмите пресет, чтобы вернуть, или сохраните как свой";
    p.thirds->click();
    p.frameSwitch->click();
    p.frameSwitch->click();
    EXPECT_EQ(p.presetHint->text(), "Пресет «Деталь»");
    height = 1.115;
    p.syncCameraHeight();
    EXPECT_EQ(p.presetHint->text(), "Пресет «Деталь»");
    p.heightSlider->setValue(113);
    EXPECT_EQ(p.presetHint->text(), changed);
    p.heightSlider->setValue(110);
    p.focalSpin->setValue(35);
    EXPECT_EQ(p.presetHint->text(), changed);
    EXPECT_TRUE(p.presetButtons[2]->isChecked());
}

// Own presets: numbered by their count plus one, thirds off, 1.25 m without a height getter,
// stored compactly, removed by their context menu, and "[]" once none is left.
TEST_F(FramePanelTest, OwnPresetsAreSavedNumberedAndRemoved)
{
    FramePanel& p = make();
    p.thirds->click();
    p.saveAsOwnPreset();
    ASSERT_EQ(p.presets().size(), 7u);
    EXPECT_EQ(p.presets()[6].name, "Мой пресет 1");
    EXPECT_FALSE(p.presets()[6].frame.thirds);
    EXPECT_DOUBLE_EQ(p.presets()[6].heightM, 1.25);
    EXPECT_TRUE(p.presetButtons[6]->isChecked());
    EXPECT_EQ(p.presetButtons[6]->contextMenuPolicy(), Qt::CustomContextMenu);
    p.saveAsOwnPreset();
    p.saveAsOwnPreset();
    EXPECT_EQ(p.presets()[8].name, "Мой пресет 3");
    p.removePreset(6);
    p.saveAsOwnPreset();
    EXPECT_EQ(p.presets()[8].name, "Мой пресет 3") << "the number is the count of own presets plus one";
    p.removePreset(0);
    EXPECT_EQ(p.presets().size(), 9u) << "built-in presets are not removed";

    const std::vector<FramePreset> reread = ownPresetsFromText(QSettings().value("view3d/framePresets").toString());
    ASSERT_EQ(reread.size(), 3u);
    EXPECT_EQ(reread[2].id, p.presets()[8].id);

    p.presetButtons[8]->click();
    ASSERT_TRUE(p.presetButtons[8]->isChecked());
    // The context menu is answered by a timer that picks its only entry.
    whenMenuShown([](QMenu& menu) {
        ASSERT_EQ(menu.actions().size(), 1);
        EXPECT_EQ(menu.actions().front()->text(), "Удалить пресет");
        menu.actions().front()->trigger();
        menu.close();
    });
    Q_EMIT p.presetButtons[8]->customContextMenuRequested(QPoint(4, 4));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(p.presets().size(), 8u);
    for (QPushButton* button : p.presetButtons) EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(p.presetHint->text(), "Пресет задаёт всё сразу, дальше любое значение можно поменять вручную");
    p.removePreset(7);
    p.removePreset(6);
    EXPECT_EQ(QSettings().value("view3d/framePresets").toString(), "[]");
}

/// The JSON of a settings value as another reader sees it: python's configparser over the settings
/// file, the value unquoted and parsed with json, printed compactly with sorted keys.
std::string pythonReads(const char* key)
{
    QSettings().sync();
    const char* script = R"(import configparser, json, sys
c = configparser.ConfigParser(interpolation=None, strict=False)
c.optionxform = str
c.read(sys.argv[1], encoding='utf-8')
v = c[sys.argv[2]][sys.argv[3]].strip()
if v.startswith('"'):
    v = v[1:-1].replace('\\"', '"').replace('\\\\', '\\')
print(json.dumps(json.loads(v), separators=(',', ':'), sort_keys=True, ensure_ascii=False))
)";
    const QStringList parts = QString::fromLatin1(key).split('/');
    QProcess python;
    python.start("python3", {"-c", script, QSettings().fileName(), parts[0], parts[1]});
    python.waitForFinished(20000);
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed().toStdString();
}

// The stored texts read by an independent reader: the default frame switched on is the compact
// example text, and own presets come back as written.
TEST_F(FramePanelTest, StoredTextsReadByPython)
{
    FramePanel& p = make();
    p.frameSwitch->click();
    EXPECT_EQ(stored(), R"({"enabled":true,"focalMm":20.0,"format":"3:2","level":true,"portrait":false,"shiftPct":0.0,"thirds":false})");
    EXPECT_EQ(pythonReads("view3d/frame"),
              R"({"enabled":true,"focalMm":20.0,"format":"3:2","level":true,"portrait":false,"shiftPct":0.0,"thirds":false})");
    p.presetButtons[2]->click();
    p.saveAsOwnPreset();
    const std::string written = QSettings().value("view3d/framePresets").toString().toStdString();
    EXPECT_EQ(pythonReads("view3d/framePresets"), nlohmann::json::parse(written).dump());
    FramePanel again(nullptr);
    ASSERT_EQ(again.presets().size(), 7u);
    EXPECT_EQ(again.presets()[6].name, "Мой пресет 1");
    EXPECT_EQ(again.presets()[6].frame.format, 3);
    EXPECT_DOUBLE_EQ(again.presets()[6].heightM, 1.25);
}

// Stored own presets: a missing height gives 1.25 m, a missing frame the default frame switched on,
// and elements without an id or a name, or that are no objects, are dropped.
TEST(FramePresetsText, ReadingDropsWhatItCannotUse)
{
    const std::vector<FramePreset> presets = ownPresetsFromText(QString::fromUtf8(
        R"([{"id":"own-1","name":"Ванная"},{"name":"без id"},{"id":"own-2"},5,)"
        R"({"id":"own-3","name":"Деталь","heightM":1.1,"frame":{"format":"5:4","portrait":true,"focalMm":50.0}}])"));
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_DOUBLE_EQ(presets[0].heightM, 1.25);
    EXPECT_TRUE(presets[0].frame.enabled);
    EXPECT_DOUBLE_EQ(presets[0].frame.focalMm, 20);
    EXPECT_EQ(presets[1].frame.format, 3);
    EXPECT_TRUE(presets[1].own);
    EXPECT_TRUE(ownPresetsFromText("не json").empty());
    EXPECT_TRUE(ownPresetsFromText("{}").empty());
    const QString text = ownPresetsText(presets);
    EXPECT_EQ(ownPresetsText(ownPresetsFromText(text)), text) << "the stored form round-trips";
}

// Scrolling past the panel's sliders and fields changes none of them.
TEST_F(FramePanelTest, ItsFieldsTakeTheWheelOnlyWithTheFocus)
{
    int fields = 0;
    EXPECT_EQ(testing::unguardedWheelFields(&make(), fields), QStringList());
    EXPECT_GT(fields, 0);
}

}  // namespace
}  // namespace qor::ui
