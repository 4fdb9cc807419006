// The photo window's controls: the settings they start from, the lighting edits as single tool
// calls, the LUT choice, the focus caption and the picture area.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QWheelEvent>

#include "cmd/history.h"
#include "room/lighting_scenes.h"
#include "ui/kit/theme.h"
#include "ui/photo/photo_view.h"
#include "ui/photo/photo_fixture.h"
#include "ui/photo/typed_box_input.h"

namespace qor::ui::testing {
namespace {

using PhotoControls = PhotoTest;

// The focus caption depends on two things at once: the chosen f-number and focusDistance. Entry 0
// means all sharp and hides the button; another entry with distance 0 focuses on the target; a
// positive distance names the metres and offers the button.
TEST_F(PhotoControls, FNumberFromTheSettingsAndTheFocusCaption)
{
    // Stored before make(), because the window takes its starting f-number from the settings.
    QSettings().setValue("photo/fNumber", 2.8);
    PhotoWindow& w = make();
    EXPECT_EQ(w.fNumber->currentText(), "f/2.8");
    EXPECT_EQ(w.fNumber->itemText(1), "f/1.4");
    EXPECT_EQ(w.fNumber->itemText(2), "f/2");
    EXPECT_EQ(w.focusCaption->text(), "Фокус на цели кадра. После съёмки щёлкните по кадру, чтобы перевести фокус на точку");
    EXPECT_TRUE(w.focusButton->isHidden());
    // The field is set directly, without a click on the picture, so the caption has to be
    // refreshed by hand. 2.345 is shown as 2,35: two decimals with a decimal comma.
    w.focusDistance = 2.345;
    w.updateFocusCaption();
    EXPECT_EQ(w.focusCaption->text(), "Фокус 2,35 м от камеры. Щёлкните по кадру, чтобы перевести");
    EXPECT_FALSE(w.focusButton->isHidden());
    // Turning the blur off stores 0 and hides the button but leaves focusDistance alone, so
    // choosing an aperture again brings the 2.345 m focus back.
    w.fNumber->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(QSettings().value("photo/fNumber").toDouble(), 0.0);
    EXPECT_EQ(w.focusCaption->text(), "Весь кадр резкий, как раньше");
    EXPECT_TRUE(w.focusButton->isHidden());
    w.fNumber->setCurrentIndex(3);
    EXPECT_FALSE(w.focusButton->isHidden());  // the clicked distance stayed
    w.focusButton->click();
    EXPECT_EQ(w.focusDistance, 0.0);

    // The first window is gone from here on, so w must not be used below. 3.0 is none of the
    // listed numbers: the new window falls back to entry 0 and does not round to the neighbouring
    // 2.8.
    window.reset();
    QSettings().setValue("photo/fNumber", 3.0);
    EXPECT_EQ(make().fNumber->currentIndex(), 0);
}

TEST_F(PhotoControls, StartsFromTheProjectAndTheSettings)
{
    // Project and settings are both filled before make(): lighting comes from the project, while
    // the adaptive and haze switches come from the settings.
    session.project.lighting.exposureComp = 1.5;
    session.project.lighting.preset = "bathroom";
    session.project.lighting.lampsOn = false;
    QSettings().setValue("photo/adaptive", false);
    QSettings().setValue("photo/haze", true);
    PhotoWindow& w = make();
    EXPECT_EQ(w.windowTitle(), "Фото — QORVANE 3D");
    EXPECT_DOUBLE_EQ(w.exposure->value(), 1.5);
    EXPECT_EQ(w.lighting->currentData().toString(), "bathroom");
    EXPECT_EQ(w.lighting->itemText(0), "Свои настройки проекта");
    // The project's own settings at index 0 and the three scenes day, evening and bathroom.
    EXPECT_EQ(w.lighting->count(), 4);
    EXPECT_FALSE(w.lamps->isChecked());
    EXPECT_FALSE(w.adaptive->isChecked());
    EXPECT_TRUE(w.haze->isChecked());
    EXPECT_TRUE(w.verticals->isChecked());
    // Saving and offering need a finished picture and stopping needs a running shot, so all three
    // start disabled.
    EXPECT_FALSE(w.saveButton->isEnabled());
    EXPECT_FALSE(w.offerButton->isEnabled());
    EXPECT_FALSE(w.stopButton->isEnabled());
    EXPECT_TRUE(w.darkNotice->isHidden());
    EXPECT_EQ(w.status->text(), "Готов к съёмке");
    // A switch is written to the settings as soon as it is toggled, not when the window closes.
    w.haze->setChecked(false);
    w.adaptive->setChecked(true);
    EXPECT_FALSE(QSettings().value("photo/haze").toBool());
    EXPECT_TRUE(QSettings().value("photo/adaptive").toBool());
}

TEST_F(PhotoControls, WithoutAProjectTheControlsShowTheirDefaults)
{
    // Closed before make(), so the window is built with no project to read. Shooting then creates
    // no renderer, which the empty cpuFakes shows, and the shoot button stays usable.
    session.closeProject();
    PhotoWindow& w = make();
    EXPECT_EQ(w.exposure->value(), 0.0);
    EXPECT_EQ(w.lighting->currentIndex(), 0);
    EXPECT_FALSE(w.lamps->isChecked());
    w.shoot();
    EXPECT_TRUE(cpuFakes.empty());
    EXPECT_TRUE(w.shootButton->isEnabled());
}

// The exposure box takes a number of −3 … 3 with one decimal as typed, 0 included; another text
// stays as typed and Enter refuses it at the box with the bound or the reason, the value staying.
TEST_F(PhotoControls, TheExposureBoxTakesAValueOfItsRangeAndRefusesAnotherAtItself)
{
    session.project.lighting.exposureComp = 1.5;
    PhotoWindow& w = make();
    w.show();
    struct Case {
        const char* typed;
        double value;        ///< the value in force after Enter
        const char* reason;  ///< a part of the refusal shown; null when the text is taken
    };
    // The rows run in order on one box and depend on each other: "-2,5" leaves −2.5 in force, and
    // each refusal after it must keep that value. "1e9" is refused as text and not read as a large
    // number; "1,25" lies in the range but has two decimals, and is refused rather than rounded.
    const Case cases[] = {{"0", 0.0, nullptr},
                          {"-2,5", -2.5, nullptr},
                          {"1e9", -2.5, "1e9"},
                          {"abc", -2.5, "abc"},
                          {"-100", -2.5, "значение -100 должно быть не меньше -3"},
                          {"1000000000", -2.5, "значение 1000000000 должно быть не больше 3"},
                          {"1,25", -2.5, "значение 1,25: после запятой не больше 1 знака"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeIntoSpin(w.exposure, QString::fromUtf8(c.typed));
        pressEnterInSpin(w.exposure);
        EXPECT_DOUBLE_EQ(w.exposure->value(), c.value);
        const std::string told = spinRefusalShown(w.exposure).toStdString();
        if (!c.reason) {
            EXPECT_TRUE(told.empty()) << told;
            EXPECT_FALSE(w.exposure->property("error").toBool());
            // A null reason must not reach find() below, which needs a real string.
            continue;
        }
        EXPECT_NE(told.find(c.reason), std::string::npos) << told;
        EXPECT_TRUE(w.exposure->property("error").toBool());
        EXPECT_EQ(spinCleanText(w.exposure), QString::fromUtf8(c.typed)) << "the refused text stays to be mended";
    }
}

TEST_F(PhotoControls, LightingEditsAreSingleToolCalls)
{
    PhotoWindow& w = make();
    int edits = 0;
    // Counts document changes, so an edit split into two calls would show as 2 and a needless one
    // as an extra step.
    QObject::connect(&ws, &Workspace::documentChanged, [&edits] { ++edits; });
    // The project already has its own settings in force, so choosing them again must not add an
    // undo step.
    Q_EMIT w.lighting->activated(0);
    EXPECT_EQ(edits, 0);
    const int evening = w.lighting->findData("evening");
    // setCurrentIndex() does not emit activated, which Qt keeps for the user's choice, so the test
    // emits it itself to act as the user.
    w.lighting->setCurrentIndex(evening);
    Q_EMIT w.lighting->activated(evening);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(session.history->undoLabel(), "Освещение сцены");
    EXPECT_EQ(session.project.lighting.preset, "evening");
    EXPECT_EQ(w.lighting->currentData().toString(), "evening");
    EXPECT_TRUE(w.lamps->isChecked());  // the evening scene switches the lamps on
    // click() emits clicked as a user's press does. The lamps go from on to off, and since the
    // lighting no longer matches the evening scene, its preset name is dropped.
    w.lamps->click();
    EXPECT_EQ(edits, 2);
    EXPECT_FALSE(session.project.lighting.lampsOn);
    EXPECT_EQ(session.project.lighting.preset, "");  // own settings now
    EXPECT_EQ(w.lighting->currentIndex(), 0);
    w.lamps->setChecked(true);  // set from code: no call
    EXPECT_EQ(edits, 2);
}

/// One notch of the wheel turned towards the user over the photo window's widget.
void turnPhotoWheelOver(QWidget* widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // The angle delta is in eighths of a degree: −120 is 15°, one notch of a common wheel. The
    // pixel delta stays empty, as with a plain mouse.
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Delivered synchronously, so the caller can read the scroll bar right after this returns.
    QApplication::sendEvent(widget, &wheel);
}

TEST_F(PhotoControls, TheWheelOverTheLightingScrollsThePanelAndChangesNothing)
{
    PhotoWindow& w = make();
    w.resize(900, 420);
    w.show();
    QScrollArea* area = nullptr;
    // Climbs from the combo box to the nearest enclosing scroll area; without one the loop ends at
    // the top with null and the assertion below stops the test.
    for (QWidget* p = w.lighting->parentWidget(); p && !area; p = p->parentWidget()) area = qobject_cast<QScrollArea*>(p);
    ASSERT_NE(area, nullptr);
    area->verticalScrollBar()->setValue(0);
    const model::SceneLighting before = session.project.lighting;
    int edits = 0;
    QObject::connect(&ws, &Workspace::documentChanged, [&edits] { ++edits; });
    // With a maximum of 0 there would be nothing to scroll, and the checks below would say nothing
    // about the wheel.
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
    for (QWidget* field : std::initializer_list<QWidget*>{w.lighting, w.exposure, w.fNumber}) {
        // Back to the top for each field, so that one field's scrolling cannot pass for the next
        // one's.
        area->verticalScrollBar()->setValue(0);
        turnPhotoWheelOver(field);
        EXPECT_GT(area->verticalScrollBar()->value(), 0) << field->metaObject()->className();
    }
    EXPECT_EQ(w.lighting->currentIndex(), 0);
    EXPECT_EQ(edits, 0);
    EXPECT_EQ(session.project.lighting, before);
}

TEST_F(PhotoControls, TheProjectsOwnLightingComesBackWhenChosenAgain)
{
    session.project.lighting.hour = 9.5;
    session.project.lighting.sunAzimuth = 140.0;
    session.project.lighting.sunElevation = 20.0;
    session.project.lighting.manualSun = true;
    session.project.lighting.exposureComp = -0.5;
    session.project.lighting.landscape = "sea";
    const model::SceneLighting own = session.project.lighting;
    PhotoWindow& w = make();
    // Two scenes in a row: the own lighting must be remembered from before the first, and choosing
    // "day" must not replace it with the bathroom's.
    for (const char* preset : {"bathroom", "day"}) {
        const int index = w.lighting->findData(preset);
        w.lighting->setCurrentIndex(index);
        Q_EMIT w.lighting->activated(index);
    }
    ASSERT_EQ(session.project.lighting.preset, "day");
    w.lighting->setCurrentIndex(0);
    Q_EMIT w.lighting->activated(0);
    EXPECT_EQ(session.project.lighting, own);
    EXPECT_EQ(w.lighting->currentIndex(), 0);
    EXPECT_EQ(w.lamps->isChecked(), own.lampsOn);
    EXPECT_EQ(session.history->undoLabel(), "Освещение сцены");

    // A project that came with its preset keeps the preset's lighting as its own.
    session.project.id = "другой";
    // The id has changed under the same open window, so the lighting remembered for the former
    // project must not come back here.
    session.project.lighting = model::applyLightingScene(model::SceneLighting{}, "bathroom");
    const model::SceneLighting fromFile = session.project.lighting;
    Q_EMIT w.lighting->activated(0);
    EXPECT_EQ(session.project.lighting.preset, "");
    // Only the preset's name goes; the values it brought stay.
    model::SceneLighting expected = fromFile;
    expected.preset.clear();
    EXPECT_EQ(session.project.lighting, expected);
}

TEST_F(PhotoControls, LutChoiceAndItsRemoval)
{
    PhotoWindow& w = make();
    EXPECT_EQ(w.lutButton->text(), "Выбрать LUT (.cube)…");
    EXPECT_TRUE(w.noLutButton->isHidden());
    // An empty answer stands for a cancelled dialog: the question was asked, but no LUT is stored.
    answer.clear();
    w.lutButton->click();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].title, "Выбрать LUT");
    EXPECT_FALSE(QSettings().contains("photo/lut"));
    answer = QString::fromStdString(folder.file("looks/warm.cube"));
    w.lutButton->click();
    EXPECT_EQ(w.lutButton->text(), "LUT: warm.cube");
    EXPECT_FALSE(w.noLutButton->isHidden());
    EXPECT_EQ(QSettings().value("photo/lutDir").toString(), QString::fromStdString(folder.file("looks")));
    // Asked a third time to see that the dialog now opens in the folder of the last chosen file.
    w.lutButton->click();
    EXPECT_EQ(asked.back().proposed, QString::fromStdString(folder.file("looks")));
    w.noLutButton->click();
    EXPECT_EQ(w.lutButton->text(), "Выбрать LUT (.cube)…");
    EXPECT_TRUE(w.noLutButton->isHidden());
    // Removal deletes the key itself instead of storing an empty path.
    EXPECT_FALSE(QSettings().contains("photo/lut"));
}

TEST(PhotoView, FitsThePictureWithBandsAndMapsClicks)
{
    // The width limits: 1080 · 400 / 1920 = 225 high, leaving (600 − 225) / 2 = 187.5 above and
    // below.
    const QRectF wide = fitImageRect({1920, 1080}, {400, 600});
    EXPECT_DOUBLE_EQ(wide.width(), 400);
    EXPECT_DOUBLE_EQ(wide.height(), 225);
    EXPECT_DOUBLE_EQ(wide.top(), 187.5);
    // An empty picture size gives a null rectangle.
    EXPECT_TRUE(fitImageRect({}, {400, 600}).isNull());

    Theme::instance().apply(1);
    PhotoView view(nullptr);
    EXPECT_EQ(view.minimumSize(), QSize(320, 180));
    view.resize(400, 600);
    std::vector<QPointF> picks;
    view.onPick = [&picks](QPointF p) { picks.push_back(p); };
    const auto press = [&view](QPointF at, Qt::MouseButton button) {
        QMouseEvent e(QEvent::MouseButtonPress, at, at, button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &e);
    };
    press({200, 300}, Qt::LeftButton);
    EXPECT_TRUE(picks.empty());  // no picture yet
    const QImage placeholder = view.grab().toImage();
    EXPECT_EQ(placeholder.pixelColor(5, 5), QColor("#1C1B19"));
    bool text = false;  // the invitation's pixels along the middle row
    for (int x = 0; x < 400; ++x) text = text || placeholder.pixelColor(x, 300) != QColor("#1C1B19");
    EXPECT_TRUE(text);
    QImage picture(1920, 1080, QImage::Format_RGBA8888);
    picture.fill(Qt::white);
    view.setImage(picture);
    // y = 100 lies above the picture's top edge at 187.5, so this press picks nothing.
    press({200, 100}, Qt::LeftButton);  // the band above
    press({200, 300}, Qt::RightButton);
    EXPECT_TRUE(picks.empty());
    // Picks are shares of the picture from its top left: 100 / 400 = 0.25 across and (243.75 −
    // 187.5) / 225 = 0.25 down.
    press({100, 243.75}, Qt::LeftButton);
    ASSERT_EQ(picks.size(), 1U);
    EXPECT_DOUBLE_EQ(picks[0].x(), 0.25);
    EXPECT_DOUBLE_EQ(picks[0].y(), 0.25);
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.pixelColor(200, 300), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(200, 50), QColor("#1C1B19"));
}

// The picture's actions stand under the scrolled controls, whole in the window at its smallest size
// in either theme, where the controls above them scroll.
TEST_F(PhotoControls, TheResultActionsStayInViewAtTheSmallestSize)
{
    for (const int theme : {1, 2}) {
        Theme::instance().apply(theme);
        PhotoWindow& w = make();
        w.shoot();
        // The result actions are enabled only with a picture, so the fake renderer is given a
        // preview and finished, and pollRender() lets the window take it.
        lastCpu()->previews = {flatPreview(64, 36, 128)};
        lastCpu()->finish(16);
        w.pollRender();
        w.show();
        w.resize(w.minimumSizeHint());
        // Lets the pending layout and resize events run before positions are read.
        QApplication::processEvents();
        auto* scroll = w.findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the window is not short enough to scroll";
        for (QPushButton* button : {w.saveButton, w.offerButton}) {
            EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
            const QRect inWindow(button->mapTo(&w, QPoint()), button->size());
            EXPECT_TRUE(w.rect().contains(inWindow)) << button->text().toStdString();
            // Lying inside the window is not enough, as a parent or an overlapping widget could
            // still cut the button; its visible region must cover it whole.
            EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << button->text().toStdString();
        }
        // Pictures for looking at are written only when the variable names a folder; no check
        // depends on them.
        if (const QByteArray dir = qgetenv("QOR_SHOT_DIR"); !dir.isEmpty())
            w.grab().save(QString::fromUtf8(dir) + (theme == 2 ? "/photo-window-small-dark.png" : "/photo-window-small-light.png"));
        // Each theme gets a window of its own, so the old one goes before the next make().
        window.reset();
    }
    // The theme is shared by the whole process, so theme 1 is put back for the tests that follow.
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
