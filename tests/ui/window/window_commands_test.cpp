// The window's commands that hand over to a panel, an editor or a dialog: the catalogue key and
// chip, the own-pattern editor key, the salon and palette entries of the main menu, the GLB button
// of the page shown without OpenGL, a loaded underlay and an installed package.

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QThreadPool>
#include <QToolButton>

#include <gtest/gtest.h>

#include "desktop/content_fixture.h"
#include "model/salon_profile.h"
#include "ui/editors/pattern_editor.h"
#include "ui/event_wait.h"
#include "ui/kit/command_palette.h"
#include "ui/kit/dialog_steps.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/kit/value_field.h"
#include "ui/offer/offer_view.h"
#include "ui/plan/plan_view.h"
#include "ui/view3d/gpu_viewport.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

using Side = HolstFrame::Side;

/// Triggers the window's action of the key sequence, as its key does: the action must be one of the
/// window's own, so that the key works without a menu, and enabled.
void pressCommandKeys(MainWindow& w, const char* keys)
{
    // The loop does not stop at a match, so if two window actions carry the same keys, the last
    // one in the list is triggered.
    QAction* bound = nullptr;
    for (QAction* action : w.actions())
        if (action->shortcuts().contains(QKeySequence(QLatin1String(keys)))) bound = action;
    // A failed ASSERT returns from this helper only. The calling test goes on, and its own checks
    // then run on an unchanged window.
    ASSERT_NE(bound, nullptr) << "no window action answers " << keys;
    ASSERT_TRUE(bound->isEnabled()) << keys;
    bound->trigger();
    // Handles the events already queued by the command, so that the caller checks the window in
    // its settled state.
    QApplication::processEvents();
}

// Page 1 of the left stack is the catalogue. The index alone does not tell whether the side is
// open, so both conditions are needed.
bool catalogueShown(MainWindow& w) { return w.holst->isOpen(Side::Left) && w.leftStack->currentIndex() == 1; }

/// The entry of the brand button's menu under the submenu title.
QAction* commandMenuEntry(MainWindow& w, const QString& menuTitle, const QString& text)
{
    // Both levels are matched by their shown text, so rewording a menu title or an entry breaks
    // the lookup. An action without a submenu is skipped before its title is compared.
    for (QAction* top : w.findChild<BrandButton*>()->menu()->actions())
        if (top->menu() && top->text() == menuTitle)
            for (QAction* entry : top->menu()->actions())
                if (entry->text() == text) return entry;
    // ADD_FAILURE records the failure without returning, which a function with a return value
    // needs. The callers then stop on the null pointer with ASSERT_NE.
    ADD_FAILURE() << "no " << text.toStdString() << " under " << menuTitle.toStdString();
    return nullptr;
}

// The two routes differ in what they do to the tab: the keys pressed on tab 3 bring tab 0 back,
// while the chip clicked on tab 1 leaves that tab current.
TEST_F(WindowTest, TheCatalogueKeyAndChipOpenTheCatalogueFromAnyTab)
{
    MainWindow& w = make();
    openRoom();
    w.setTab(3);
    // Checked beforehand, since a catalogue already open would let the test pass with a command
    // that does nothing.
    ASSERT_FALSE(catalogueShown(w));
    pressCommandKeys(w, "Ctrl+Shift+C");
    EXPECT_EQ(w.currentTab(), 0) << "the sheets tab hides the side panels: the plan comes back";
    EXPECT_TRUE(catalogueShown(w));

    // The keys have just opened the left side. It is closed again so that the chip has to open it
    // by itself.
    w.holst->setOpen(Side::Left, false);
    w.setTab(1);
    ASSERT_TRUE(w.toolStrip->actions().contains(w.catalogueAction));
    // The button the strip made for the action is clicked, not the action triggered, so the chip
    // itself is under test. The cast gives null if the strip shows the action with another kind of
    // widget.
    auto* chip = qobject_cast<QToolButton*>(w.toolStrip->widgetForAction(w.catalogueAction));
    ASSERT_NE(chip, nullptr);
    chip->click();
    EXPECT_EQ(w.currentTab(), 1);
    EXPECT_TRUE(catalogueShown(w));
}

class OwnPatternKeyTest : public WindowTest {
protected:
    /// A room whose first wall is laid with an own pattern of that name: one 433 × 300 mm tile
    /// repeated with a 2 mm joint.
    std::string roomWithOwnPattern(const char* name)
    {
        // The window must exist by now, because the pattern is defined through its workspace.
        openRoom();
        // The lattice steps are the tile plus the joint: 433 + 2 = 435 along a and 300 + 2 = 302
        // along b. The polygon is the bare tile, so a change of the joint must change both steps
        // as well.
        const nlohmann::json pattern{{"format", "qor-pattern"},
                                     {"version", 2},
                                     {"joint", 2},
                                     {"name", name},
                                     {"lattice", {{"a", {435, 0}}, {"b", {0, 302}}}},
                                     {"tiles", {{{"slot", 0}, {"polygon", {{0, 0}, {433, 0}, {433, 300}, {0, 300}}}}}}};
        const cmd::api::ScriptResult defined =
            window->workspace->run(cmd::api::Call{"pattern.define", {{"pattern", pattern}}}, QString(), true);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(defined.ok) << defined.error.message;
        // The finish refers to the pattern by the id that the definition call returned, not by its
        // name. Indexing with "wall:0" adds a finish if the wall has none yet.
        model::Room& room = session.project.rooms.at(0);
        room.finishes["wall:0"].params.patternId = defined.calls.at(0).result.value("patternId", "");
        // The finish was written straight into the project and not through a call, so the
        // workspace is reset before a test picks the wall.
        window->workspace->reset();
        return room.id;
    }
    QString editorName() const
    {
        // The placeholder lets a comparison fail with a readable text when no editor is open,
        // where reading the field would go through a null pointer.
        return window->patternEditor ? window->patternEditor->nameField->editor()->text() : QStringLiteral("<none>");
    }
};

TEST_F(OwnPatternKeyTest, CtrlShiftLOpensTheEditorOnThePickedFacesPattern)
{
    MainWindow& w = make();
    const std::string room = roomWithOwnPattern("Плашка у окна");
    // Kind 2 with a surface picks one face of the room, here the wall that carries the pattern.
    w.workspace->select({2, room, "wall:0", "", -1});
    pressCommandKeys(w, "Ctrl+Shift+L");
    ASSERT_TRUE(w.patternEditor);
    EXPECT_TRUE(w.patternEditor->isVisible());
    EXPECT_EQ(editorName(), "Плашка у окна");

    // A pick without a face gives a new pattern, and the editor open before is closed.
    const QPointer<PatternEditor> first = w.patternEditor;
    w.workspace->select({1, room, "", "", -1});
    pressCommandKeys(w, "Ctrl+Shift+L");
    ASSERT_TRUE(w.patternEditor);
    // The earlier editor is held in a QPointer, which turns null when the editor is destroyed. A
    // plain pointer could equal the new editor if that were allocated at the same address.
    EXPECT_NE(w.patternEditor, first);
    // The first editor may be destroyed or merely hidden; either counts as closed.
    EXPECT_TRUE(!first || !first->isVisible());
    EXPECT_NE(editorName(), "Плашка у окна");
}

TEST_F(WindowTest, TheOwnPatternKeyWithoutAProjectOpensNothing)
{
    MainWindow& w = make();
    // pressCommandKeys fails on a disabled action, so the action is looked up here instead. The
    // test asks only that no editor appears, whether the action is enabled or not.
    QAction* own = nullptr;
    for (const MainWindow::ActionEntry& entry : w.registeredActions)
        if (entry.action->shortcut() == QKeySequence(QStringLiteral("Ctrl+Shift+L"))) own = entry.action;
    ASSERT_NE(own, nullptr) << "no action answers Ctrl+Shift+L";
    EXPECT_EQ(own->text(), "Своя раскладка…");
    own->trigger();
    EXPECT_FALSE(w.patternEditor);
}

TEST_F(WindowTest, TheSalonAndPaletteEntriesOfTheMainMenuOpenTheirWindows)
{
    MainWindow& w = make();
    openRoom();
    const auto keep = OfferView::runSalonDialog;
    int asked = 0;
    // The stub takes the place of the dialog, so nothing waits for a user. It edits the profile it
    // is handed and returns true, after which the new name is expected in the session.
    OfferView::runSalonDialog = [&](QWidget*, model::SalonProfile& profile) {
        ++asked;
        profile.name = "Салон на Садовой";
        return true;
    };
    QAction* salon = commandMenuEntry(w, "Настройки", "Салон: реквизиты и расценки…");
    ASSERT_NE(salon, nullptr);
    salon->trigger();
    OfferView::runSalonDialog = keep;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(session.salonProfile.name, "Салон на Садовой");

    // A leftover query is typed first, so the empty search field below proves that opening the
    // palette clears it.
    w.palette->setQuery(QStringLiteral("швы"));
    QAction* palette = commandMenuEntry(w, "Справка", "Командная палитра");
    ASSERT_NE(palette, nullptr);
    palette->trigger();
    EXPECT_TRUE(w.palette->isVisible());
    EXPECT_EQ(w.palette->searchField()->text(), "");
    w.palette->hide();
}

TEST_F(WindowTest, ThePageWithoutOpenGLExportsTheSceneFromItsButton)
{
    // The factory has to be set before the window is made. It is cleared straight after, so that
    // later windows do not get the placeholder too.
    desktop::viewportFactory() = [](QWidget* parent) { return std::make_unique<desktop::PlaceholderViewport>(parent); };
    MainWindow& w = make();
    desktop::viewportFactory() = nullptr;
    openRoom();
    // No path is given in answer: the test needs only the question for the file, not an export.
    answer.clear();
    auto* exportButton = w.viewport->widget()->findChild<QPushButton*>(QStringLiteral("exportGlb"));
    ASSERT_NE(exportButton, nullptr);
    w.setTab(2);
    exportButton->click();
    ASSERT_EQ(asked.size(), 1u) << "the button asks for the GLB file";
    EXPECT_EQ(asked[0].caption, "Экспорт 3D");
}

// The underlay the worker read, handed to the window and nothing else run: the window is checked
// as the hand-over left it.
void takeUnderlayRead()
{
    // The wait comes first, because the worker's result can be delivered only once it has been
    // posted. Then only the queued calls to the application object run. Processing all events
    // could also run other pending work and hide a step that the hand-over itself left out.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
}

TEST_F(WindowTest, ALoadedUnderlayIsFittedAndItsCalibrationStarts)
{
    MainWindow& w = make();
    openRoom();
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(file("plan.png")));
    answer = file("plan.png");
    w.setTab(1);
    // The plan is zoomed far in, so that a fit after loading must change the scale.
    w.planView->zoomBy(6.0);
    const double zoomed = w.planView->scale;
    w.underlayAction->trigger();
    takeUnderlayRead();
    EXPECT_EQ(w.currentTab(), 0);
    // Tool 9 is the calibration, started by the load without a further command.
    EXPECT_EQ(w.workspace->tool, 9);
    // At 10 mm a pixel the 400 × 300 picture covers 4000 × 3000 mm until it is calibrated.
    EXPECT_EQ(w.statusLabel->fullText(), "Подложка загружена (1 пиксель = 10 мм) — откалибруйте масштаб по двум точкам");
    EXPECT_EQ(w.statusLabel->property("role").toString(), "warning");
    const double loaded = w.planView->scale;
    EXPECT_NE(loaded, zoomed);
    // Fitting again must not change the scale. If the load had fitted the room without the
    // picture, this second fit would give another value.
    w.planView->fitView();
    EXPECT_DOUBLE_EQ(w.planView->scale, loaded) << "the plan was fitted with the picture";

    // A picture that cannot be read starts nothing.
    w.startTool(0);
    folder.write("broken.png", "not a picture");
    answer = file("broken.png");
    w.underlayAction->trigger();
    takeUnderlayRead();
    // The tool was put back to 0 before the second load, so a 9 here would mean that the
    // unreadable picture had started the calibration.
    EXPECT_EQ(w.workspace->tool, 0);
    EXPECT_EQ(w.statusLabel->property("role").toString(), "error");
}

TEST_F(WindowTest, AnInstalledPackageOpensTheCatalogue)
{
    MainWindow& w = make();
    openRoom();
    ASSERT_FALSE(catalogueShown(w));
    const desktop::Bytes package = desktop::signedPackage("p.open", "1.0", {"Q1"});
    folder.write("p.qorpk", std::string(package.begin(), package.end()));
    answer = file("p.qorpk");
    // The step is set up before the action is triggered, because the question appears while
    // trigger() is still running and has to be answered from within it.
    whenShown([](ChromeDialog& d) { button(d, "Установить всё равно")->click(); });
    // The action is found by its text. If no entry matches, the loop does nothing and the check
    // for Q1 fails.
    for (const MainWindow::ActionEntry& entry : w.registeredActions)
        if (entry.action->text() == "Установить пакет фабрики (.qorpk)…") entry.action->trigger();
    ASSERT_TRUE(session.catalog.skus.contains("Q1"));
    EXPECT_TRUE(catalogueShown(w));
}

}  // namespace
}  // namespace qor::ui::testing
