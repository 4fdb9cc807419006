// A first project as a showroom designer makes it, in the program's real window: the start page, a
// new project from the combined bathroom template, the demo package's tile taken with the brush and
// laid on the floor and two walls, one wall's layout turned and started elsewhere, the catalogue
// and the own-pattern editor opened by their keys, the door moved in
// the plan, the estimate total read before and after every step, the sheets, the workbook, the
// offer, the 3D view and its GLB, a photo rendered on the processor, the project saved, the window
// closed and the program started again on the file. Every file is opened by its reference reader.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest/QTest>

#include "base/json_io.h"
#include "desktop/session/session.h"
#include "e2e/demo_content.h"
#include "e2e/reference_readers.h"
#include "e2e/road_fixture.h"
#include "geom/geometry.h"
#include "model/project.h"
#include "ui/catalog/catalog_model.h"
#include "ui/catalog/catalog_panel.h"
#include "ui/editors/pattern_editor.h"
#include "ui/event_wait.h"
#include "ui/kit/dialog_steps.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/value_field.h"
#include "ui/offer/offer_view.h"
#include "ui/photo/photo_window.h"
#include "ui/plan/plan_view.h"
#include "ui/properties/property_panel.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/views/estimate_view.h"
#include "ui/views/sheets_view.h"
#include "ui/welcome/welcome.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"
#include "offer/offer_document.h"
#include "sheet/sheet.h"

namespace qor::e2e {
namespace {

using ui::testing::spin;
using ui::testing::waitUntil;

constexpr const char* kProjectName = "Первый проект";
constexpr int kPlanTab = 0, kElevationTab = 1, k3DTab = 2, kSheetsTab = 3;
constexpr int kPhotoWidth = 240, kPhotoHeight = 160;

std::string projectText(const desktop::Session& session)
{
    return model::compactJsonText(model::writeProjectJson(session.project));
}

const model::Room& theRoom(const desktop::Session& session) { return session.project.rooms.at(0); }

std::string firstTileOn(const desktop::Session& session, const std::string& key)
{
    const auto& finishes = theRoom(session).finishes;
    const auto it = finishes.find(key);
    return it == finishes.end() || it->second.skuSlots.empty() ? std::string() : it->second.skuSlots.front();
}

/// The page the property panel shows once it has settled: a page is built hidden and shown when
/// complete, after a short debounce of the change that asked for it.
QWidget* settledPage(ui::Inspector& inspector)
{
    spin(120);
    QWidget* shown = nullptr;
    waitUntil([&] {
        for (QWidget* page : inspector.widget()->findChildren<QWidget*>(QStringLiteral("Panel"), Qt::FindDirectChildrenOnly))
            if (!page->isHidden()) shown = page;
        return shown != nullptr;
    });
    return shown;
}

/// The value field of the tool argument on the panel's settled page; null when it has none.
ui::ValueField* field(ui::Inspector& inspector, const char* argName)
{
    QWidget* page = settledPage(inspector);
    if (!page) return nullptr;
    for (ui::ValueField* f : page->findChildren<ui::ValueField*>())
        if (f->argName == QLatin1String(argName)) return f;
    return nullptr;
}

/// The widget of exactly this fixed size on the panel's settled page: the 3 × 3 start grid.
QWidget* startGrid(ui::Inspector& inspector)
{
    QWidget* page = settledPage(inspector);
    for (QWidget* w : page ? page->findChildren<QWidget*>() : QList<QWidget*>())
        if (w->minimumSize() == QSize(78, 78) && w->maximumSize() == QSize(78, 78)) return w;
    return nullptr;
}

/// The photo quality a user chose before, as the photo window remembers it: the processor, an own
/// preset of a small frame at four samples per pixel, two bounces and no denoising.
void rememberSmallProcessorPhoto()
{
    QSettings settings;
    settings.setValue("photo/device", "cpu");
    settings.setValue("photo/preset", "custom");
    settings.setValue("photo/custom/width", kPhotoWidth);
    settings.setValue("photo/custom/height", kPhotoHeight);
    settings.setValue("photo/custom/samples", 4);
    settings.setValue("photo/custom/bounces", 2);
    settings.setValue("photo/custom/denoise", "off");
    settings.setValue("photo/custom/supersample", false);
}

class FirstProject : public FirstProjectRoad {
protected:
    /// Reads the estimate after a step and holds the rule: the total changes exactly when a priced
    /// quantity changes; `mustChange` steps change both.
    void afterStep(const char* step, bool mustChange)
    {
        const EstimateReading now = readEstimate();
        const bool quantities = now.quantities != last.quantities;
        const bool total = now.kopecks != last.kopecks;
        EXPECT_EQ(total, quantities) << step << ": the total " << (total ? "changed" : "stayed") << " ("
                                     << last.shown.toStdString() << " → " << now.shown.toStdString()
                                     << ") while the priced quantities " << (quantities ? "changed" : "stayed");
        EXPECT_EQ(now.shown != last.shown, total) << step << ": the shown total does not follow the estimate";
        std::printf("%-36s %8.1f s  %s\n", step, clock.elapsed() / 1000.0, now.shown.toUtf8().constData());
        if (mustChange) {
            EXPECT_TRUE(quantities && total) << step << " changes nothing in the estimate";
        }
        last = now;
    }
    /// Takes the tile of the catalogue panel with the brush through the row's menu.
    void takeWithBrush(const char* tileName)
    {
        openSidePanel(QStringLiteral("Каталог"), window->catalogPanel);
        ui::CatalogPanel& panel = *window->catalogPanel;
        panel.searchField()->clear();
        typeText(panel.searchField(), QString::fromUtf8(tileName));
        spin(400);
        ui::CatalogRow* row = nullptr;
        for (int r = 0; r < panel.listModel()->rowCount(); ++r)
            if (panel.listModel()->item(r)->text().startsWith(QString::fromUtf8(tileName).left(10)))
                row = panel.listModel()->item(r);
        ASSERT_NE(row, nullptr) << "the catalogue panel lists no " << tileName;
        bool taken = false;
        ui::whenMenuShown([&](QMenu& menu) {
            for (QAction* action : menu.actions())
                if (action->text() == QStringLiteral("Взять кистью")) {
                    action->trigger();
                    taken = true;
                }
            menu.close();
        });
        Q_EMIT panel.listView()->customContextMenuRequested(panel.listView()->visualRect(row->index()).center());
        ASSERT_TRUE(taken) << "no \"Взять кистью\" in the row's menu";
    }
    /// One click of the brush on the plan at the face.
    void brushFace(const std::string& key)
    {
        showTab(kPlanTab);
        if (window->workspace->brush.empty()) takeWithBrush(kFloorTileName);
        ui::PlanView& plan = *window->planView;
        const std::optional<QPointF> at = planPointOfFace(plan, key);
        ASSERT_TRUE(at) << "the plan shows no face " << key;
        clickAt(&plan, *at);
        EXPECT_EQ(firstTileOn(*session, key), kFloorTileId) << key;
    }

    /// The start page of a program whose data folder ships the demo package.
    void startAtTheStartPage()
    {
        clock.start();
        startProgram();
        ASSERT_TRUE(window);
        ASSERT_EQ(window->rootStack->currentWidget(), window->welcome);
        EXPECT_NE(std::find(session->messages.begin(), session->messages.end(), "Установлен пакет «Демо-каталог» 1.0"),
                  session->messages.end());
        EXPECT_TRUE(session->catalog.skus.contains(kFloorTileId));
    }

    /// A new project from the combined bathroom template, named in the sheet.
    void newProjectFromTheTemplate()
    {
        QTest::mouseClick(button(window->welcome, QStringLiteral("Комната по шаблону")), Qt::LeftButton);
        QListWidget* templates = nullptr;
        for (QListWidget* list : window->welcome->findChildren<QListWidget*>())
            if (list != window->welcome->recentList()) templates = list;
        ASSERT_NE(templates, nullptr);
        const QList<QListWidgetItem*> bath = templates->findItems(QStringLiteral("Совмещённый санузел"), Qt::MatchExactly);
        ASSERT_EQ(bath.size(), 1);
        QTest::mouseClick(templates->viewport(), Qt::LeftButton, {}, templates->visualItemRect(bath.front()).center());
        for (QLineEdit* edit : window->welcome->findChildren<QLineEdit*>())
            if (edit->placeholderText() == QStringLiteral("Название проекта")) typeText(edit, QString::fromUtf8(kProjectName));
        QTest::mouseClick(button(window->welcome, QStringLiteral("Создать")), Qt::LeftButton);
        spin(100);
        ASSERT_EQ(window->rootStack->currentWidget(), window->holst) << "the work area did not open";
        ASSERT_EQ(session->project.rooms.size(), 1u);
        EXPECT_EQ(session->project.name, kProjectName);
        last = readEstimate();
    }

    /// The demo tile on the brush, laid on the floor and two walls.
    void layTheDemoTile()
    {
        showTab(kPlanTab);
        takeWithBrush(kFloorTileName);
        ASSERT_EQ(window->workspace->brush, kFloorTileId);
        brushFace("floor");
        afterStep("the floor laid", true);
        doorWall = theRoom(*session).openings.at(0).wall;
        otherWall = (doorWall + 1) % static_cast<int>(theRoom(*session).contour.size());
        otherKey = "wall:" + std::to_string(otherWall);
        brushFace("wall:" + std::to_string(doorWall));
        afterStep("the door wall laid", true);
        brushFace(otherKey);
        afterStep("the second wall laid", true);
    }

    /// The second wall's layout turned and started from another point, in its property panel.
    void turnAndStartTheSecondWall()
    {
        QTest::keyClick(window->planView, Qt::Key_Escape);
        EXPECT_EQ(window->workspace->brush, "") << "Esc keeps the brush";
        showTab(kElevationTab);
        const QString wallTip = QStringLiteral("Стена %1").arg(theRoom(*session).wallNumber(otherWall));
        QToolButton* wallSegment = nullptr;
        for (QToolButton* segment : window->wallTabs->findChildren<QToolButton*>())
            if (segment->toolTip() == wallTip) wallSegment = segment;
        ASSERT_NE(wallSegment, nullptr) << "no wall segment " << wallTip.toStdString();
        QTest::mouseClick(wallSegment, Qt::LeftButton);
        spin(100);
        ui::Inspector& inspector = *window->inspector;
        openSidePanel(QStringLiteral("Свойства"), window->inspector);
        ui::ValueField* angle = field(inspector, "angle");
        ASSERT_NE(angle, nullptr) << "the wall's panel has no angle field";
        // The exact angle stands under "Дополнительно", folded away at first.
        for (QToolButton* more : inspector.findChildren<QToolButton*>())
            if (more->text() == QStringLiteral("Дополнительно") && !angle->isVisibleTo(&inspector) && !more->isChecked())
                QTest::mouseClick(more, Qt::LeftButton);
        ASSERT_TRUE(angle->isVisibleTo(&inspector)) << "the angle field stays folded away";
        angle->editor()->selectAll();
        QTest::keyClicks(angle->editor(), QStringLiteral("30"));
        QTest::keyClick(angle->editor(), Qt::Key_Return);
        spin(50);
        EXPECT_DOUBLE_EQ(theRoom(*session).finishes.at(otherKey).params.angle, 30.0);
        afterStep("the second wall's layout turned", false);
        showTab(kElevationTab);
        openSidePanel(QStringLiteral("Свойства"), window->inspector);
        QWidget* grid = startGrid(*window->inspector);
        ASSERT_NE(grid, nullptr) << "the wall's panel has no start grid";
        const std::string startBefore = projectText(*session);
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(65, 13));
        spin(50);
        EXPECT_NE(projectText(*session), startBefore) << "the start point did not change";
        afterStep("the second wall's start moved", false);
    }

    /// Keys pressed where the window's focus is, the window active as under the user's hands.
    void pressKeys(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QWidget* target = window->focusWidget() ? window->focusWidget() : window.get();
        QTest::keyClick(target, key, modifiers);
    }

    /// The catalogue opened by Ctrl+Shift+C, and the own-pattern editor on the picked wall by
    /// Ctrl+Shift+L.
    void openTheCatalogueAndTheOwnPatternByKeys()
    {
        showTab(kPlanTab);
        window->holst->setOpen(ui::HolstFrame::Side::Left, false);
        ASSERT_FALSE(window->catalogPanel->isVisible());
        window->planView->setFocus(Qt::OtherFocusReason);
        pressKeys(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(waitUntil([&] { return window->catalogPanel->isVisible(); }, 3000)) << "Ctrl+Shift+C opened no catalogue";
        window->workspace->select({2, theRoom(*session).id, otherKey, "", -1});
        pressKeys(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(waitUntil([&] { return window->patternEditor && window->patternEditor->isVisible(); }, 3000))
            << "Ctrl+Shift+L opened no own-pattern editor";
        EXPECT_EQ(window->patternEditor->windowTitle(), "Своя раскладка");
        window->patternEditor->close();
        spin(50);
        afterStep("the catalogue and own pattern by keys", false);
    }

    /// The door picked on the plan and moved along its wall in its property panel: a door of a room
    /// wall (not of a plan wall) does not follow a drag on the plan.
    void moveTheDoor()
    {
        showTab(kPlanTab);
        ui::PlanView& plan = *window->planView;
        const model::Opening door = theRoom(*session).openings.at(0);
        const std::optional<QPointF> doorAt = planPointOfOpening(plan, door.id);
        ASSERT_TRUE(doorAt) << "the plan shows no door";
        clickAt(&plan, *doorAt);
        ASSERT_EQ(window->workspace->selection.itemId, door.id);
        openSidePanel(QStringLiteral("Свойства"), window->inspector);
        ui::ValueField* fromCorner = field(*window->inspector, "x");
        ASSERT_NE(fromCorner, nullptr) << "the door's panel has no position field";
        ASSERT_TRUE(fromCorner->isVisibleTo(window->inspector)) << "the door's position field is hidden";
        const double newX = door.x + 300;
        fromCorner->editor()->selectAll();
        typeText(fromCorner->editor(), QString::fromStdString(std::to_string(static_cast<int>(newX))));
        QTest::keyClick(fromCorner->editor(), Qt::Key_Return);
        spin(50);
        const model::Opening* moved = theRoom(*session).findOpening(door.id);
        ASSERT_NE(moved, nullptr);
        EXPECT_DOUBLE_EQ(moved->x, newX) << "the door did not move";
        afterStep("the door moved", false);
    }

    /// The sheets: all of them as PDF, the current one as SVG.
    void exportTheSheets()
    {
        showTab(kSheetsTab);
        ui::SheetsView& sheets = *window->sheetsView;
        // The list: a header, the offer, a header, then one row per sheet.
        ASSERT_GE(sheets.list->count(), 4) << "no drawing sheets";
        QTest::mouseClick(sheets.list->viewport(), Qt::LeftButton, {}, sheets.list->visualItemRect(sheets.list->item(3)).center());
        spin(50);
        answer = QString::fromStdString(output("листы.pdf"));
        QPushButton* allSheets = button(&sheets, QStringLiteral("PDF всех листов"));
        ASSERT_NE(allSheets, nullptr) << "current row " << sheets.list->currentRow() << ", offer shown " << sheets.isOfferShown();
        QTest::mouseClick(allSheets, Qt::LeftButton);
        std::vector<PageMm> sheetPages;
        for (const sheet::Sheet& s : session->sheets()) sheetPages.emplace_back(s.width, s.height);
        EXPECT_EQ(checkPdf(answer.toStdString(), sheetPages, picturePath("sheets-page1.png")), "");
        answer = QString::fromStdString(output("лист.svg"));
        window->svgAction->trigger();
        EXPECT_EQ(checkSvg(answer.toStdString(), sheetPages.at(static_cast<std::size_t>(sheets.current))), "");
        afterStep("the sheets exported", false);
    }

    /// The estimate workbook through "Выгрузить смету XLSX…".
    void exportTheWorkbook()
    {
        answer = QString::fromStdString(output("смета.xlsx"));
        window->xlsxAction->trigger();
        std::vector<std::string> books = {"Смета", "Карта резов"};
        if (!session->estimate().warnings.empty()) books.push_back("Предупреждения");
        EXPECT_EQ(checkXlsx(answer.toStdString(), books, static_cast<int>(session->estimate().cuts.size())), "");
        afterStep("the workbook exported", false);
    }

    /// The offer as PDF from its own page.
    void exportTheOffer()
    {
        showTab(kSheetsTab);
        ui::SheetsView& sheets = *window->sheetsView;
        QTest::mouseClick(sheets.list->viewport(), Qt::LeftButton, {}, sheets.list->visualItemRect(sheets.list->item(1)).center());
        spin(50);
        ASSERT_TRUE(sheets.isOfferShown());
        answer = QString::fromStdString(output("предложение.pdf"));
        QTest::mouseClick(button(sheets.offerView(), QStringLiteral("Сохранить PDF")), Qt::LeftButton);
        const std::vector<PageMm> offerPages(sheets.offerView()->offer().pages.size(), PageMm{210, 297});
        EXPECT_EQ(checkPdf(answer.toStdString(), offerPages, picturePath("offer-page1.png")), "");
        afterStep("the offer exported", false);
    }

    /// The 3D view shown, its scene exported as GLB.
    void showAndExport3D()
    {
        showTab(k3DTab);
        auto* gpu = dynamic_cast<desktop::GpuViewport*>(window->viewport.get());
        ASSERT_NE(gpu, nullptr);
        ASSERT_TRUE(waitUntil([&] { return gpu->view->glReady() || !gpu->isReady(); }, 90000));
        ASSERT_TRUE(gpu->isReady()) << gpu->view->glError().toStdString();
        ASSERT_TRUE(waitUntil([&] { return gpu->view->shownScene() != nullptr && !gpu->view->scenePending(); }, 90000));
        gpu->view->completeLoading();
        // On a software renderer the first frame is drawn in slices over several turns of the loop.
        ASSERT_TRUE(waitUntil([&] { return gpu->view->frameSettled(); }, 60000)) << "the first full frame";
        const QImage frame = gpu->view->grabFramebuffer();
        EXPECT_NE(frame.pixel(frame.width() / 2, frame.height() / 2), frame.pixel(4, 4)) << "the 3D view shows nothing";
        window->grab().save(QString::fromStdString(picturePath("window-3d.png")));
        answer = QString::fromStdString(output("санузел.glb"));
        window->glbAction->trigger();
        EXPECT_EQ(checkGlb(answer.toStdString()), "");
        afterStep("the 3D view shown and exported", false);
    }

    /// A small photo on the processor at a low sample count, saved as PNG and EXR.
    void renderAndSaveAPhoto()
    {
        rememberSmallProcessorPhoto();
        showTab(k3DTab);
        window->photoAction->trigger();
        ui::PhotoWindow* photo = window->photoWindow;
        ASSERT_NE(photo, nullptr);
        if (!photo->isRendering()) QTest::mouseClick(photo->shootButton, Qt::LeftButton);
        // The run is over once its picture can be saved.
        ASSERT_TRUE(waitUntil([&] { return !photo->isRendering() && photo->saveButton->isEnabled(); }, 60000))
            << photo->status->text().toStdString();
        std::printf("photo %d x %d: %s | %s\n", photo->picture.width(), photo->picture.height(),
                    photo->status->text().toUtf8().constData(), photo->hint->text().toUtf8().constData());
        EXPECT_NE(photo->picture.pixel(photo->picture.width() / 2, photo->picture.height() / 2), photo->picture.pixel(2, 2))
            << "an empty photo";
        answer = QString::fromStdString(picturePath("photo.png"));
        QTest::mouseClick(photo->saveButton, Qt::LeftButton);
        EXPECT_EQ(photo->status->text(), "Сохранено: " + answer);
        EXPECT_EQ(checkPng(answer.toStdString(), photo->picture.width(), photo->picture.height()), "");
        answer = QString::fromStdString(output("photo.exr"));
        QTest::mouseClick(photo->saveButton, Qt::LeftButton);
        EXPECT_EQ(checkExr(answer.toStdString(), photo->picture.width(), photo->picture.height()), "");
        // The photo goes into the offer as its frame.
        ASSERT_TRUE(photo->offerButton->isEnabled());
        QTest::mouseClick(photo->offerButton, Qt::LeftButton);
        ASSERT_EQ(session->offerShots.size(), 1u);
        EXPECT_EQ(session->offerShots[0].width, photo->picture.width());
        EXPECT_TRUE(session->dirty);
        photo->close();
        afterStep("the photo rendered and saved", false);
    }

    /// Saved through "Сохранить" into a new file, the window closed as its close button closes it.
    void saveAndClose()
    {
        file = output(std::string(kProjectName) + ".qor");
        answer = QString::fromStdString(file);
        window->saveAction->trigger();
        ASSERT_EQ(session->filePath, file);
        saved = projectText(*session);
        ASSERT_EQ(session->offerShots.size(), 1u);
        shotCaption = session->offerShots[0].caption;
        ASSERT_TRUE(closeWindow());
        window.reset();
        session.reset();
        EXPECT_EQ(checkProjectFile(file), "");
    }

    /// The built program started again on the file shows it in its title and ends cleanly.
    void startTheProgramAgain()
    {
        std::string log;
        EXPECT_EQ(runProgramOn(file, QString::fromUtf8(kProjectName) + QStringLiteral(" — QORVANE 3D"), log), 0) << log;
        std::printf("the program said:\n%s\n", log.c_str());
        EXPECT_EQ(checkProjectFile(file), "");
    }

    /// Opened again from the start page: the same project, the same total to the kopeck.
    void openTheFileAgain()
    {
        startProgram();
        answer = QString::fromStdString(file);
        QTest::mouseClick(button(window->welcome, QStringLiteral("Открыть проект…")), Qt::LeftButton);
        spin(100);
        ASSERT_TRUE(session->projectOpen);
        EXPECT_EQ(projectText(*session), saved);
        const EstimateReading reopened = readEstimate();
        EXPECT_EQ(reopened.kopecks, last.kopecks);
        EXPECT_EQ(reopened.shown, last.shown);
        EXPECT_EQ(reopened.quantities, last.quantities);
        // The photo's frame came back with the project and stands in the offer.
        ASSERT_EQ(session->offerShots.size(), 1u);
        EXPECT_EQ(session->offerShots[0].caption, shotCaption);
        showTab(kSheetsTab);
        ui::SheetsView& sheets = *window->sheetsView;
        QTest::mouseClick(sheets.list->viewport(), Qt::LeftButton, {}, sheets.list->visualItemRect(sheets.list->item(1)).center());
        spin(50);
        ASSERT_TRUE(sheets.isOfferShown());
        QListWidget* frames = sheets.offerView()->frames;
        ASSERT_EQ(frames->count(), 1);
        EXPECT_EQ(frames->item(0)->text().toStdString(), shotCaption);
        EXPECT_FALSE(frames->item(0)->icon().isNull());
    }

    EstimateReading last;  ///< the estimate after the previous step
    QElapsedTimer clock;
    int doorWall = 0;   ///< the wall with the door, laid second
    int otherWall = 1;  ///< the wall after it, laid third and turned
    std::string otherKey;
    std::string file;   ///< the saved project
    std::string saved;  ///< its project text at the save
    std::string shotCaption;  ///< the caption of the offer's frame at the save
};

TEST_F(FirstProject, FromTheStartPageToTheOfferAndBackFromTheFile)
{
    ASSERT_NO_FATAL_FAILURE(startAtTheStartPage());
    ASSERT_NO_FATAL_FAILURE(newProjectFromTheTemplate());
    ASSERT_NO_FATAL_FAILURE(layTheDemoTile());
    ASSERT_NO_FATAL_FAILURE(turnAndStartTheSecondWall());
    ASSERT_NO_FATAL_FAILURE(openTheCatalogueAndTheOwnPatternByKeys());
    ASSERT_NO_FATAL_FAILURE(moveTheDoor());
    ASSERT_NO_FATAL_FAILURE(exportTheSheets());
    ASSERT_NO_FATAL_FAILURE(exportTheWorkbook());
    ASSERT_NO_FATAL_FAILURE(exportTheOffer());
    ASSERT_NO_FATAL_FAILURE(showAndExport3D());
    ASSERT_NO_FATAL_FAILURE(renderAndSaveAPhoto());
    ASSERT_NO_FATAL_FAILURE(saveAndClose());
    ASSERT_NO_FATAL_FAILURE(startTheProgramAgain());
    ASSERT_NO_FATAL_FAILURE(openTheFileAgain());
}

}  // namespace
}  // namespace qor::e2e
