// The photo quality panel: device and preset from the settings and their storage, the custom block
// and its reveal, resolution shortcuts, the summary, the graphics-card failure and applyTo.

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>

#include <gtest/gtest.h>

#include "pathtrace/photo_records.h"
#include "platform/processor_count.h"
#include "processor_mask.h"
#include "ui/event_wait.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/refusal_bubble.h"
#include "ui/kit/typed_spin_box.h"
#include "ui/photo/photo_quality_panel.h"
#include "ui/photo/typed_box_input.h"

namespace qor::ui {
namespace {

// Every test starts with empty settings, so a panel built without further setup shows its
// defaults. The probe result is set through a free function and outlasts a panel, so the
// destructor puts "no card" back and one test's card cannot reach the next. Tests set the probe
// and the stored keys before they build the panel, since it reads both while it is constructed.
class QualityPanelTest : public ::testing::Test {
protected:
    QualityPanelTest() { QSettings().clear(); }
    ~QualityPanelTest() override { setGpuProbe({false, {}, QStringLiteral("нет")}); }
    // The probe's fields are, in order, whether a card is available, its name and the error; a
    // card has no error, and a missing card has an error but no name.
    static void withCard() { setGpuProbe({true, QStringLiteral("Radeon RX 7900/PCIe · OpenGL 4.6"), {}}); }
    static void withoutCard() { setGpuProbe({false, {}, QStringLiteral("Драйвер не дал функций OpenGL 4.3")}); }
    // Boxes and buttons are told apart by their whole tooltip, because several share one type. The
    // first match wins and no match gives null, so changing a tooltip in the panel breaks these
    // lookups.
    template <class T>
    static T* find(QWidget& w, const QString& tip)
    {
        for (T* child : w.findChildren<T*>())
            if (child->toolTip() == tip) return child;
        return nullptr;
    }
    // Matches the beginning only, since the rest of a line depends on the device or the preset.
    static QLabel* labelStarting(QWidget& w, const QString& start)
    {
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text().startsWith(start)) return l;
        return nullptr;
    }
    // Usable only while the panel stands at 1920 × 1080, as it does with the Standard preset on
    // either device; at another size the lookup gives null and the call dereferences it.
    static QString summary(PhotoQualityPanel& p) { return labelStarting(p, QStringLiteral("1920 × 1080"))->text(); }
};

TEST_F(QualityPanelTest, FirstStartWithAGraphicsCard)
{
    withCard();
    PhotoQualityPanel panel(nullptr);
    EXPECT_FALSE(panel.usesCpu());
    EXPECT_TRUE(panel.canUseGpu());
    EXPECT_EQ(panel.preset(), PhotoPreset::Standard);
    // The second argument asks for the processor's row, so false selects the graphics card's.
    EXPECT_EQ(panel.settings(), photoPresetSettings(PhotoPreset::Standard, false));
    // The time limit is held in seconds and shown in minutes: 90 s reads as 1,5 мин.
    EXPECT_EQ(summary(panel), "1920 × 1080 · до 1024 отсчётов · до 1,5 мин · 10 отражений");
    // The custom block's boxes are filled from the preset even while the block is hidden.
    EXPECT_EQ(find<QSpinBox>(panel, "Предел отсчётов на пиксель: больше — чище тени и блики")->value(), 1024);
    // The panel itself is never shown here, so isVisible() would be false for every child;
    // isHidden() tells whether the block was hidden on its own account.
    EXPECT_TRUE(panel.customBlock()->isHidden());
    EXPECT_NE(labelStarting(panel, "Видеокарта — Radeon RX 7900"), nullptr);
}

TEST_F(QualityPanelTest, WithoutGraphicsCardTheProcessorDecidesAndTheStoredChoiceStays)
{
    withoutCard();
    // Has to be stored before the panel exists: the case is a choice made earlier, on a machine
    // that had a card.
    QSettings().setValue("photo/device", "gpu");
    PhotoQualityPanel panel(nullptr);
    EXPECT_TRUE(panel.usesCpu());
    EXPECT_FALSE(panel.canUseGpu());
    // Falling back to the processor is a matter of this panel only. The stored choice is not
    // overwritten, so it applies again once a card is available.
    EXPECT_EQ(QSettings().value("photo/device").toString(), "gpu");
    // The processor's Standard row differs from the card's: 512 samples instead of 1024, and 150
    // s, shown as 2,5 мин, instead of 90 s.
    EXPECT_EQ(summary(panel), "1920 × 1080 · до 512 отсчётов · до 2,5 мин · 10 отражений");
    QLabel* hint = labelStarting(panel, "Процессор (");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->text().endsWith(" · видеокарта недоступна"));
    EXPECT_EQ(hint->toolTip(), "Драйвер не дал функций OpenGL 4.3");
    // The probe's error is part of the disabled button's tooltip, so finding the button also
    // proves that the reason reaches the user.
    QToolButton* gpu = find<QToolButton>(panel, "Видеокарта недоступна: Драйвер не дал функций OpenGL 4.3");
    ASSERT_NE(gpu, nullptr);
    EXPECT_FALSE(gpu->isEnabled());
    int changed = 0;
    QObject::connect(&panel, &PhotoQualityPanel::changed, [&changed] { ++changed; });
    // The panel already uses the processor as a fallback, yet an explicit choice is still a
    // change: it replaces the stored "gpu" and is signalled once.
    panel.setDevice(false);
    EXPECT_TRUE(panel.usesCpu());
    EXPECT_EQ(QSettings().value("photo/device").toString(), "cpu");
    EXPECT_EQ(changed, 1);
}

TEST_F(QualityPanelTest, TheProcessorLineCountsTheProcessorsTheProgramMayUse)
{
    // A process pinned to a few processors of a larger machine: the line and the render's threads
    // are those processors, not the machine's.
    withoutCard();
    const struct {
        int allowed;
        const char* text;
    } cases[] = {{1, "Процессор (1 поток)"}, {2, "Процессор (2 потока)"}, {3, "Процессор (3 потока)"}};
    for (const auto& c : cases) {
        // The mask is set before the panel is built, so the panel's line is made from the narrowed
        // count.
        const ProcessorMask mask(c.allowed);
        // A skipped row checks nothing and still passes: with one usable processor only the first
        // row is tested.
        if (!mask.active() || platform::usableProcessorCount() < c.allowed) continue;  // a smaller machine or quota
        EXPECT_EQ(photoThreadCount(), c.allowed);
        PhotoQualityPanel panel(nullptr);
        QLabel* hint = labelStarting(panel, "Процессор (");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text().toStdString(), std::string(c.text) + " · видеокарта недоступна");
        // The button's tooltip is the count text alone, without the note about the card, so the
        // whole string has to match.
        EXPECT_NE(find<QToolButton>(panel, QString::fromUtf8(c.text)), nullptr) << c.text;
    }
}

TEST_F(QualityPanelTest, AProcessorOpenGlIsNoGraphicsCard)
{
    // Mesa's processor renderers, as the OpenGL device describes itself, are no card; a card stays one.
    const struct {
        const char* backend;
        // The name expected in the error: the device's description with its bracketed details cut
        // off.
        const char* shown;
    } software[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", "llvmpipe"},
                    {"softpipe", "softpipe"},
                    {"Mesa swrast (OpenGL 4.5)", "Mesa swrast"}};
    for (const auto& row : software) {
        const GpuProbe probe = gpuProbeOf({row.backend}, {});
        EXPECT_FALSE(probe.available) << row.backend;
        EXPECT_EQ(probe.error, QStringLiteral("OpenGL считает на процессоре (%1)").arg(row.shown)) << row.backend;
    }
    // This card's description contains "LLVM" as well, so finding that word is not enough to call
    // a renderer a processor one.
    const GpuProbe card = gpuProbeOf({"AMD Radeon RX 7900 XTX (radeonsi, navi31, LLVM 15.0.6) · OpenGL 4.6"}, {});
    EXPECT_TRUE(card.available);
    // The probe keeps the description whole; shortening it for display is left to shortGpuName.
    EXPECT_EQ(card.name, "AMD Radeon RX 7900 XTX (radeonsi, navi31, LLVM 15.0.6) · OpenGL 4.6");
    // With no device described, the error given as the second argument is passed on unchanged.
    const GpuProbe none = gpuProbeOf({}, "Не удалось создать поверхность OpenGL");
    EXPECT_FALSE(none.available);
    EXPECT_EQ(none.error, "Не удалось создать поверхность OpenGL");

    // The panel over llvmpipe: as without a card, a stored "gpu" falls back to the processor.
    setGpuProbe(gpuProbeOf({"llvmpipe (LLVM 15.0.6, 256 bits)"}, {}));
    QSettings().setValue("photo/device", "gpu");
    PhotoQualityPanel panel(nullptr);
    EXPECT_TRUE(panel.usesCpu());
    EXPECT_FALSE(panel.canUseGpu());
    QToolButton* gpu = find<QToolButton>(panel, "Видеокарта недоступна: OpenGL считает на процессоре (llvmpipe)");
    ASSERT_NE(gpu, nullptr);
    EXPECT_FALSE(gpu->isEnabled());
    QLabel* hint = labelStarting(panel, "Процессор (");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->text().endsWith(" · видеокарта недоступна"));
    EXPECT_EQ(summary(panel), "1920 × 1080 · до 512 отсчётов · до 2,5 мин · 10 отражений");
    // The denoise's «Авто» is the processor's too: no graphics-card denoiser, the item disabled.
    auto* items = qobject_cast<QStandardItemModel*>(panel.findChild<QComboBox*>()->model());
    EXPECT_FALSE(items->item(1)->isEnabled());
    pathtrace::PhotoSettings out;
    panel.applyTo(panel.settings(), out);
    EXPECT_EQ(out.denoiseDevice, "auto");
}

TEST_F(QualityPanelTest, GraphicsCardFailureLastsForThePanel)
{
    withCard();
    PhotoQualityPanel panel(nullptr);
    int changed = 0;
    QObject::connect(&panel, &PhotoQualityPanel::changed, [&changed] { ++changed; });
    // Unlike setDevice, a reported failure switches the device silently: no signal and nothing
    // stored, so the card is lost for this panel and not as the user's preference.
    panel.gpuFailed("нет памяти");
    EXPECT_TRUE(panel.usesCpu());
    EXPECT_FALSE(panel.canUseGpu());
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(QSettings().contains("photo/device"));
    QToolButton* gpu = find<QToolButton>(panel, "Видеокарта не запустила кадр: нет памяти");
    ASSERT_NE(gpu, nullptr);
    EXPECT_FALSE(gpu->isEnabled());
    // A choice made after the failure is handled as usual, stored and signalled, although the
    // device in use stays the same.
    panel.setDevice(false);
    EXPECT_TRUE(panel.usesCpu());
    EXPECT_EQ(QSettings().value("photo/device").toString(), "cpu");
    EXPECT_EQ(changed, 1);
}

TEST_F(QualityPanelTest, CustomValuesAreStoredClampedAndReadBack)
{
    withoutCard();
    // The values are written straight to storage, past the boxes and their limits, so the panel
    // has to clamp them on reading: width 99999 becomes 7680 and samples 0 becomes 1. The height
    // is not stored and takes its default, 1080.
    QSettings s;
    s.setValue("photo/preset", "custom");
    s.setValue("photo/custom/width", 99999);
    s.setValue("photo/custom/seconds", 30.0);
    s.setValue("photo/custom/denoise", "gpu");
    s.setValue("photo/custom/samples", 0);
    PhotoQualityPanel panel(nullptr);
    EXPECT_FALSE(panel.customBlock()->isHidden());
    const PhotoQuality q = panel.settings();
    EXPECT_EQ(q.width, 7680);
    EXPECT_EQ(q.height, 1080);
    EXPECT_EQ(q.samples, 1);
    EXPECT_DOUBLE_EQ(q.seconds, 30.0);
    // The stored choice is kept in the settings even though it cannot be met here; it is
    // translated only when applyTo fills the renderer's settings.
    EXPECT_EQ(q.denoise, PhotoDevice::Gpu);
    auto* minutes = panel.findChild<QDoubleSpinBox*>();
    // The box works in minutes and the storage in seconds: 30 s shows as 0,5, and 2,5 typed into
    // the box is stored as 150.
    EXPECT_DOUBLE_EQ(minutes->value(), 0.5);
    minutes->setValue(2.5);
    EXPECT_DOUBLE_EQ(QSettings().value("photo/custom/seconds").toDouble(), 150.0);
    // Without a graphics-card denoiser the stored "gpu" goes to the renderer as "auto".
    auto* denoise = panel.findChild<QComboBox*>();
    auto* items = qobject_cast<QStandardItemModel*>(denoise->model());
    EXPECT_FALSE(items->item(1)->isEnabled());
    pathtrace::PhotoSettings out;
    panel.applyTo(panel.settings(), out);
    EXPECT_TRUE(out.denoise);
    EXPECT_EQ(out.denoiseDevice, "auto");
    // With supersampling on, applyTo writes 0; with it off, below, it writes 1.
    EXPECT_EQ(out.supersample, 0);
    PhotoQuality off = q;
    off.denoise = PhotoDevice::Off;
    off.supersample = false;
    // A marker to show that applyTo does not touch the device name when the denoise is off; the
    // denoise flag alone turns it off.
    out.denoiseDevice = "kept";
    panel.applyTo(off, out);
    EXPECT_FALSE(out.denoise);
    EXPECT_EQ(out.denoiseDevice, "kept");
    EXPECT_EQ(out.supersample, 1);
}

TEST_F(QualityPanelTest, ResolutionShortcutsFollowTheSize)
{
    withoutCard();
    QSettings().setValue("photo/preset", "custom");
    PhotoQualityPanel panel(nullptr);
    // The resolution row is recognized by its three buttons. Another Segmented with three buttons,
    // or a fourth resolution, would make this pick the wrong row or none.
    Segmented* resolutions = nullptr;
    for (Segmented* s : panel.findChildren<Segmented*>())
        if (s->findChildren<QToolButton*>().size() == 3) resolutions = s;
    ASSERT_NE(resolutions, nullptr);
    EXPECT_EQ(resolutions->current(), "fhd");
    auto* height = find<QSpinBox>(panel, "Высота кадра");
    // 1920 × 1000 matches no shortcut, so none stays selected; the row follows the size and is not
    // a setting of its own.
    height->setValue(1000);
    EXPECT_EQ(resolutions->current(), "");
    // Emitting the signal stands in for a click but does not move the selection itself. The "4k"
    // read below is therefore the panel's doing, after it has set both width and height.
    Q_EMIT resolutions->changed("4k");
    EXPECT_EQ(panel.settings().width, 3840);
    EXPECT_EQ(panel.settings().height, 2160);
    EXPECT_EQ(resolutions->current(), "4k");
    EXPECT_EQ(QSettings().value("photo/custom/height").toInt(), 2160);
}

TEST_F(QualityPanelTest, CustomBlockRevealsOnlyWhileShown)
{
    withoutCard();
    // This panel is never shown, so there is nothing to animate and the block appears and
    // disappears at once.
    PhotoQualityPanel hidden(nullptr);
    hidden.setPreset(PhotoPreset::Custom);
    EXPECT_FALSE(hidden.customBlock()->isHidden());
    EXPECT_EQ(QSettings().value("photo/preset").toString(), "custom");
    hidden.setPreset(PhotoPreset::High);
    EXPECT_TRUE(hidden.customBlock()->isHidden());

    PhotoQualityPanel panel(nullptr);
    panel.show();
    // The last preset set on the hidden panel was High, so choosing Custom here is a real change
    // and starts the reveal.
    panel.setPreset(PhotoPreset::Custom);
    EXPECT_FALSE(panel.customBlock()->isHidden());
    // Read before the event loop runs again, while the reveal is at its start: the block counts as
    // shown but has next to no height.
    EXPECT_LT(panel.customBlock()->maximumHeight(), 5);
    // The height limit has to be lifted at the end; a leftover limit would clip the block.
    EXPECT_TRUE(testing::waitUntil([&] { return panel.customBlock()->maximumHeight() == 16777215; }, 3000));
    panel.setPreset(PhotoPreset::High);
    // The block is hidden only when the closing animation is over, hence the wait.
    EXPECT_TRUE(testing::waitUntil([&] { return panel.customBlock()->isHidden(); }, 3000));
    EXPECT_EQ(panel.settings(), photoPresetSettings(PhotoPreset::High, true));
}

// The custom block's boxes, whole-number and decimal, take only a value of their range: 0, 1e9, abc
// or -100 typed stays as typed, Enter refuses it at the box with the bound or the reason, the value
// stays; leaving the box puts the value back and says what was refused and what stays.
TEST_F(QualityPanelTest, ATypedValueOutsideTheRangeIsRefusedAtItsBox)
{
    PhotoQualityPanel panel(nullptr);
    // The boxes belong to the custom block, so it has to be open before anything is typed into
    // them.
    panel.setPreset(PhotoPreset::Custom);
    panel.resize(360, 900);
    panel.show();
    struct Box {
        const char* tip;
        const char* low;   ///< the refusal of 0 and -100 names this bound
        const char* high;  ///< and of too large a number this one
    };
    // Limits are expected as the user reads them, with grouped digits and a decimal comma. The
    // time box counts minutes, so its 240 is the 14400 s at which clampPhotoQuality stops.
    const Box boxes[] = {{"Ширина кадра", "не меньше 160", "не больше 7 680"},
                         {"Высота кадра", "не меньше 160", "не больше 7 680"},
                         {"Предел отсчётов на пиксель: больше — чище тени и блики", "не меньше 1", "не больше 65 536"},
                         {"Сколько раз луч отражается: стекло и зеркала любят больше", "не меньше 1", "не больше 64"},
                         {"Кадр готов, когда набрал отсчёты или вышло время — что раньше", "не меньше 0,1",
                          "не больше 240"}};
    const char* typed[] = {"0", "1e9", "abc", "-100", "1000000000"};
    for (const Box& box : boxes)
        for (const char* text : typed) {
            SCOPED_TRACE(std::string(box.tip) + " ← " + text);
            // The common base class finds the whole-number boxes and the decimal one alike.
            auto* spin = find<QAbstractSpinBox>(panel, QString::fromUtf8(box.tip));
            ASSERT_NE(spin, nullptr);
            // Both texts are taken before typing: the full one is compared after leaving, the bare
            // one is looked for in the message. No round changes the value, so the next typed text
            // starts from the same state.
            const QString before = spin->text();
            const QString kept = testing::spinCleanText(spin);
            const PhotoQuality settings = panel.settings();
            testing::typeIntoSpin(spin, QString::fromUtf8(text));
            const QString shownTyped = QString::fromUtf8(text);
            EXPECT_EQ(testing::spinCleanText(spin), shownTyped) << "every key is kept";
            testing::pressEnterInSpin(spin);
            // A refused value must not reach the settings in any field, not only in the one typed
            // into.
            EXPECT_EQ(panel.settings(), settings);
            EXPECT_EQ(testing::spinCleanText(spin), shownTyped) << "the refused text stays to be mended";
            // The mark lives as long as the refused text: set by Enter, cleared on leaving the
            // box.
            EXPECT_TRUE(spin->property("error").toBool());
            const std::string told = testing::spinRefusalShown(spin).toStdString();
            const std::string number(text);
            // 0 and -100 lie below every low bound and 1000000000 above every high one, so the
            // bound must be named. For 1e9 and abc the wording is left open and only some reason
            // is required.
            if (number == "0" || number == "-100") EXPECT_NE(told.find(box.low), std::string::npos) << told;
            else if (number == "1000000000") EXPECT_NE(told.find(box.high), std::string::npos) << told;
            else EXPECT_FALSE(told.empty());
            // Left: the value in force comes back, and the box says so.
            testing::leaveSpin(spin);
            EXPECT_EQ(spin->text(), before);
            EXPECT_FALSE(spin->property("error").toBool());
            const std::string left = testing::spinRefusalShown(spin).toStdString();
            EXPECT_NE(left.find("оставлено " + kept.toStdString()), std::string::npos) << left;
        }
}

// Every box of the custom block refused at once: each reason stands at its own box, clear of the
// reasons of the boxes beside and below it, and prints its limit with the digit groups.
TEST_F(QualityPanelTest, TheReasonsOfNeighbouringBoxesStandApart)
{
    PhotoQualityPanel panel(nullptr);
    panel.setPreset(PhotoPreset::Custom);
    panel.resize(360, 900);
    panel.show();
    const char* tips[] = {"Ширина кадра", "Высота кадра", "Предел отсчётов на пиксель: больше — чище тени и блики",
                          "Кадр готов, когда набрал отсчёты или вышло время — что раньше",
                          "Сколько раз луч отражается: стекло и зеркала любят больше"};
    for (const char* tip : tips) {
        auto* spin = find<QAbstractSpinBox>(panel, QString::fromUtf8(tip));
        ASSERT_NE(spin, nullptr) << tip;
        testing::typeIntoSpin(spin, QStringLiteral("1000000000"));
        testing::pressEnterInSpin(spin);
        // Lets pending layout and paint work run before the next box is refused, so the geometry
        // compared below is settled.
        QApplication::processEvents();
    }
    // A bubble may exist without being on screen, so only the visible ones are collected.
    std::vector<const RefusalBubble*> shown;
    for (const RefusalBubble* bubble : panel.findChildren<RefusalBubble*>())
        if (bubble->isVisible()) shown.push_back(bubble);
    ASSERT_EQ(shown.size(), std::size(tips)) << "a reason at every box";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // geometry() is in the coordinates of the bubble's parent, so comparing it with the
        // panel's rectangle relies on the bubbles being direct children of the panel.
        EXPECT_TRUE(panel.rect().contains(shown[i]->geometry())) << shown[i]->text().toStdString();
        // Each pair is compared once: five bubbles make ten pairs.
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << "«" << shown[i]->text().toStdString() << "» hides «" << shown[j]->text().toStdString() << "»";
    }
    std::vector<std::string> texts;
    for (const RefusalBubble* bubble : shown) texts.push_back(bubble->text().toStdString());
    // Four limits for five boxes, because width and height share 7 680. The texts are searched
    // without regard to order, since findChildren need not follow the order of the boxes.
    for (const char* limit : {"не больше 7 680", "не больше 65 536", "не больше 64", "не больше 240"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [limit](const std::string& t) { return t.find(limit) != std::string::npos; }))
            << limit;
}

// A box with a unit after its number (the lens's focal length) reads what is typed without the unit:
// a value of the range is taken as typed, with or without the unit, one outside is refused.
TEST_F(QualityPanelTest, ABoxWithAUnitTakesTheNumberTypedBeforeIt)
{
    QWidget holder;
    // The holder owns the box and destroys it at the end of the test.
    auto* spin = new TypedSpinBox(&holder);
    spin->setRange(12, 85);
    spin->setSuffix(QStringLiteral(" мм"));
    spin->setValue(35);
    holder.show();
    // Events are sent to the box directly and handled before sendEvent returns, so the result can
    // be read right after the call. selectAll() on a spin box leaves out the suffix: the first key
    // replaces the number and the unit stays behind it.
    const auto typeAndEnter = [spin](const QString& text) {
        spin->setFocus();
        spin->selectAll();
        for (const QChar c : text) {
            QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(spin, &down);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(spin, &enter);
    };
    // On the way to 50 the box holds 5, which is under 12; no refusal remains, because the number
    // is judged as a whole on Enter.
    typeAndEnter(QStringLiteral("50"));
    EXPECT_EQ(spin->value(), 50);
    EXPECT_TRUE(spin->shownRefusal().isEmpty());
    // The value kept is the last accepted one, 50, not the 35 set at the start.
    typeAndEnter(QStringLiteral("9"));
    EXPECT_EQ(spin->value(), 50);
    EXPECT_EQ(spin->shownRefusal(), "значение 9 должно быть не меньше 12");
}

}  // namespace
}  // namespace qor::ui
