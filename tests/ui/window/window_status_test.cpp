// The title and save texts, the status line's levels and resting texts, the sum pills, and the
// window's reactions to the workspace.

#include <chrono>
#include <future>

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>

#include "ui/kit/float_panel.h"
#include "ui/kit/notice_bar.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/notice_bar.h"
#include "ui/kit/theme.h"
#include "ui/kit/toast.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/thumbs/asset_thumbs.h"
#include "ui/thumbs/tile_modes.h"
#include "ui/views/estimate_warnings.h"
#include "ui/welcome/welcome.h"
#include "ui/window/window_texts.h"
#include "ui/event_wait.h"
#include "ui/qt_print.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

TEST(WindowTexts, TitleShowsTheClientFrom1900Pixels)
{
    EXPECT_EQ(titleLabelText("Ванная", "Иванов", 1899), "Ванная");
    EXPECT_EQ(titleLabelText("Ванная", "Иванов", 1900), "Ванная · Иванов");
    EXPECT_EQ(titleLabelText("Ванная", "", 2400), "Ванная");
    EXPECT_EQ(titleTooltip("Ванная", "Иванов", ""), "Ванная · Иванов\nФайл ещё не сохранён (Ctrl+S)");
    EXPECT_EQ(titleTooltip("Ванная", "", "/a/b.qor"), "Ванная\n/a/b.qor");
}

TEST_F(WindowTest, SaveStateTextFollowsTheSession)
{
    make();
    EXPECT_EQ(saveStateText(session, 2000).text, "");
    openRoom();
    edit();
    const QString full = QString::fromStdString(session.saveStatusText());
    ASSERT_EQ(session.saveState(), 2);
    const SaveStateText wide = saveStateText(session, 1600);
    EXPECT_EQ(wide.text, full);
    EXPECT_TRUE(wide.tooltip.contains("Каждая правка пишется в журнал восстановления"));
    if (full.contains(" · ")) {
        EXPECT_EQ(saveStateText(session, 1599).text, full.left(full.indexOf(" · ")));
    }
    session.statusText = "диск полон";
    const SaveStateText failed = saveStateText(session, 2000);
    EXPECT_EQ(failed.text, "Не сохранено");
    EXPECT_EQ(failed.tooltip, "диск полон");
    EXPECT_TRUE(failed.error);
}

// Undo and redo follow the history, with the step's name in their tooltips.
TEST_F(WindowTest, UndoAndRedoFollowTheHistory)
{
    MainWindow& w = make();
    openRoom();
    EXPECT_FALSE(w.undoAction->isEnabled());
    EXPECT_EQ(w.undoAction->toolTip(), "Отменять нечего");
    EXPECT_EQ(w.redoAction->toolTip(), "Повторять нечего");
    edit("Кухня");
    EXPECT_TRUE(w.undoAction->isEnabled());
    EXPECT_EQ(w.undoAction->toolTip(), "Отменить «Кухня»  (Ctrl+Z)");
    w.undoAction->trigger();
    EXPECT_EQ(w.redoAction->toolTip(), "Повторить «Кухня»  (Ctrl+Y)");
}

// An undo shows "Отменено: …" whose "Вернуть" redoes; a redo's toast undoes again.
TEST_F(WindowTest, UndoToastTakesTheStepBack)
{
    MainWindow& w = make();
    openRoom();
    edit("Кухня");
    w.workspace->undo();
    EXPECT_EQ(w.toast->currentText(), "Отменено: Кухня");
    EXPECT_EQ(w.toast->actionButton()->text(), "Вернуть");
    w.toast->actionButton()->click();
    EXPECT_EQ(session.project.rooms.at(0).name, "Кухня");
    w.workspace->redo();
    w.workspace->undo();
    w.workspace->redo();
    EXPECT_EQ(w.toast->currentText(), "Повторено: Кухня");
}

// Esc ends a brush or a placement with its own text; without either it is not the window's.
TEST_F(WindowTest, EscEndsTheBrushOrThePlacement)
{
    MainWindow& w = make();
    openRoom();
    EXPECT_FALSE(w.escShortcut->isEnabled());
    w.workspace->brush = "sku-1";
    Q_EMIT w.workspace->brushChanged();
    EXPECT_TRUE(w.escShortcut->isEnabled());
    EXPECT_EQ(w.statusLabel->fullText(), "Наведите на поверхность и щёлкните · Esc — выход");
    EXPECT_FALSE(w.statusTimer->isActive()) << "the hint stays";
    Q_EMIT w.escShortcut->activated();
    EXPECT_EQ(w.statusLabel->fullText(), "Кисть выключена");
    EXPECT_FALSE(w.escShortcut->isEnabled());

    w.workspace->placing = "asset-1";
    Q_EMIT w.workspace->placingChanged();
    EXPECT_TRUE(w.statusLabel->fullText().startsWith("Щёлкните — поставить"));
    Q_EMIT w.escShortcut->activated();
    EXPECT_EQ(w.statusLabel->fullText(), "Постановка отменена");
}

// "Удалить выбранное" is on for what deleting removes, wall items included; off for nothing, a
// room wall and a face without a region.
TEST_F(WindowTest, DeleteActionFollowsTheSelectionKind)
{
    MainWindow& w = make();
    openRoom();
    const std::string room = session.project.rooms.at(0).id;
    struct Case {
        std::uint32_t kind;
        const char* item;
        bool enabled;
    };
    for (const Case c : {Case{0, "", false}, Case{2, "", false}, Case{2, "r1", true}, Case{3, "", false},
                         Case{5, "o1", true}, Case{11, "l1", true}, Case{12, "w1", true}, Case{13, "", false}}) {
        w.workspace->selection = desktop::Selection{c.kind, room, "wall:0", c.item, 0};
        Q_EMIT w.workspace->selectionChanged();
        EXPECT_EQ(w.deleteAction->isEnabled(), c.enabled) << c.kind << " " << c.item;
    }
}

// Flags stay while one of the flagged faces is picked and go with any other pick.
TEST_F(WindowTest, FlagsGoWithAnotherPick)
{
    MainWindow& w = make();
    openRoom();
    const std::string room = session.project.rooms.at(0).id;
    const desktop::Selection a{2, room, "wall:0", "", -1};
    const desktop::Selection b{2, room, "wall:1", "", -1};
    w.workspace->setFlagged({a, b});
    w.workspace->selection = b;
    Q_EMIT w.workspace->selectionChanged();
    EXPECT_EQ(w.workspace->flagged.size(), 2u);
    w.workspace->selection = desktop::Selection{1, room, "", "", -1};
    Q_EMIT w.workspace->selectionChanged();
    EXPECT_TRUE(w.workspace->flagged.empty());
}

// Levels: refusals and errors stay in their roles with no time set (the next action takes them
// away), others go after 6 s; an empty text hides the pill.
TEST_F(WindowTest, StatusLevelsSetRoleAndTime)
{
    MainWindow& w = make();
    openRoom();
    const std::tuple<int, const char*, int> cases[] = {{0, "muted", 6000}, {1, "warning", 0}, {2, "error", 0},
                                                       {7, "muted", 6000}};
    for (const auto& [level, role, ms] : cases) {
        w.showStatus("Текст", level);
        EXPECT_EQ(w.statusLabel->property("role").toString(), role) << level;
        EXPECT_EQ(w.statusTimer->isActive() ? w.statusTimer->interval() : 0, ms) << level;
        EXPECT_TRUE(w.statusPill->isVisibleTo(&w));
    }
    w.showStatus("", 0);
    EXPECT_FALSE(w.statusPill->isVisibleTo(&w));
    EXPECT_TRUE(w.statusTimer->isActive());
}

// An error from a refused edit goes from the status line once a later edit goes through; a refusal
// after a refusal stays, and what a successful edit reports itself is shown.
TEST_F(WindowTest, ASuccessfulEditClearsTheRefusalBeforeIt)
{
    MainWindow& w = make();
    openRoom();
    const std::string room = session.project.rooms.at(0).id;
    const auto refuse = [&] {
        return w.workspace->run(cmd::api::Call{"room.edit", {{"room", room}, {"height", ""}}}, QString(), true).ok;
    };
    ASSERT_FALSE(refuse());
    const QString refusal = w.statusLabel->fullText();
    ASSERT_FALSE(refusal.isEmpty());
    ASSERT_EQ(w.statusLabel->property("role").toString(), "error");
    EXPECT_FALSE(refuse());
    EXPECT_EQ(w.statusLabel->fullText(), refusal) << "a second refusal keeps the line";
    EXPECT_EQ(w.statusLabel->property("role").toString(), "error");

    edit("Кухня");
    EXPECT_NE(w.statusLabel->fullText(), refusal) << refusal.toStdString();
    EXPECT_NE(w.statusLabel->property("role").toString(), "error");

    ASSERT_FALSE(refuse());
    QObject::connect(w.workspace, &Workspace::documentChanged, &w, [&w] { Q_EMIT w.workspace->message("Готово", 0); });
    edit("Ванная");
    EXPECT_EQ(w.statusLabel->fullText(), "Готово") << "the change's own report is posted after the clearing";
}

// A file that is no project is reported with its path cut in the middle, so that the file name and
// the reason stay on the line; the tooltip holds the whole text, and the message stays while the
// pointer rests on it.
TEST_F(WindowTest, AFileErrorKeepsItsReasonInViewAndStaysUnderThePointer)
{
    MainWindow& w = make();
    w.resize(1900, 900);
    openRoom();
    const std::string deep = folder.file("Документы клиентов салона/Ивановы, ул. Садовая/Проекты ванной/x.qor");
    QDir().mkpath(QFileInfo(QString::fromStdString(deep)).path());
    QFile junk(QString::fromStdString(deep));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a project at all, just text long enough to be read as a file header");
    junk.close();
    ASSERT_FALSE(w.openProjectFile(QString::fromStdString(deep)));
    const QString whole = w.statusLabel->fullText();
    EXPECT_TRUE(whole.contains(QString::fromStdString(deep))) << whole.toStdString();
    EXPECT_EQ(w.statusLabel->toolTip(), whole);
    const QString shown = w.statusLabel->text();
    EXPECT_FALSE(shown.contains(QString::fromStdString(deep)));
    EXPECT_TRUE(shown.contains(QString::fromUtf8("…/x.qor» — не файл проекта"))) << shown.toStdString();
    EXPECT_EQ(w.statusLabel->property("role").toString(), "error");

    QCursor::setPos(w.statusPill->mapToGlobal(w.statusPill->rect().center()));
    w.statusTimer->start(1);
    ASSERT_TRUE(waitUntil([&] { return w.statusTimer->interval() > 1; }));
    EXPECT_EQ(w.statusLabel->fullText(), whole) << "the message under the pointer stays";
    EXPECT_TRUE(w.statusTimer->isActive());
    QCursor::setPos(w.mapToGlobal(QPoint(w.width() / 2, 200)));
    w.statusTimer->start(1);
    EXPECT_TRUE(waitUntil([&] { return w.statusLabel->fullText().isEmpty(); }));
}

// A failed save's banner goes with the state it spoke of: a later save that succeeds, another
// project (new, demo) ends it; a failed restore asked on the start page is said there.
TEST_F(WindowTest, AFailedSavesBannerGoesWithItsProjectState)
{
    MainWindow& w = make();
    openRoom();
    answer = file("проект.qor");
    ASSERT_TRUE(w.saveProject(true));
    const auto failSave = [&] {
        answer = file("нет такой папки/проект.qor");
        EXPECT_FALSE(w.saveProject(true));
        EXPECT_TRUE(w.fileNotice->text().startsWith("Не сохранено: ")) << w.fileNotice->text().toStdString();
    };
    failSave();
    // The background save into the project's own file succeeds.
    edit();
    w.lastEditMs = 0;
    w.tick();
    ASSERT_TRUE(session.saveTask.valid());
    ASSERT_TRUE(waitUntil([&] {
        return session.saveTask.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }));
    w.tick();
    EXPECT_EQ(w.fileNotice->text(), "") << "the file holds the project now";

    failSave();
    w.openDemoProject();
    EXPECT_EQ(w.fileNotice->text(), "");
    failSave();
    w.newProject(QString());
    EXPECT_EQ(w.fileNotice->text(), "");

    session.dirty = false;
    w.closeProjectCommand();
    ASSERT_EQ(w.rootStack->currentWidget(), w.welcome);
    Q_EMIT w.welcome->recoverRequested();
    bool said = false;
    for (const QLabel* label : w.welcome->findChildren<QLabel*>())
        said = said || (label->isVisible() && label->text().startsWith("Не удалось восстановить: "));
    EXPECT_TRUE(said) << "the start page says why the restore failed";
}

// With the section sums off only the total shows; switched on, the wanted sums show and the
// narrowing window drops them from the discount on, never the total.
TEST_F(WindowTest, SumPillsThinOutFromTheRight)
{
    MainWindow& w = make();
    openRoom();
    w.show();
    w.resize(1800, 900);
    w.fitStatusBar();
    for (std::size_t i = 0; i + 1 < w.statusPills.size(); ++i) EXPECT_FALSE(w.statusPills[i]->isVisibleTo(&w)) << i;
    EXPECT_TRUE(w.totalPill->isVisibleTo(&w));
    w.sumPartsAction->trigger();
    EXPECT_TRUE(QSettings().value("status/sumParts").toBool());
    EXPECT_TRUE(w.statusPills[0]->isVisibleTo(&w)) << "tiles are wanted even at zero";
    EXPECT_FALSE(w.statusPills[3]->isVisibleTo(&w)) << "works of zero are not wanted";
    int shownWide = 0;
    for (QWidget* pill : w.statusPills) shownWide += pill->isVisibleTo(&w);
    w.resize(960, 700);
    w.fitStatusBar();
    int shownNarrow = 0;
    for (QWidget* pill : w.statusPills) shownNarrow += pill->isVisibleTo(&w);
    EXPECT_LT(shownNarrow, shownWide);
    EXPECT_TRUE(w.totalPill->isVisibleTo(&w));
    w.sumPartsAction->trigger();
    EXPECT_FALSE(QSettings().value("status/sumParts").toBool());
}

// A catalogue change marks the scene for a rebuild and tells the views.
TEST_F(WindowTest, CatalogChangeReachesTheViews)
{
    MainWindow& w = make();
    w.scene3DDirty = false;
    int heard = 0;
    QObject::connect(w.workspace, &Workspace::catalogChanged, [&heard] { ++heard; });
    w.onCatalogChanged();
    EXPECT_TRUE(w.scene3DDirty);
    EXPECT_EQ(heard, 1);
}

// Applying a theme stores it and checks its action.
TEST_F(WindowTest, ThemeChoiceIsStoredAndChecked)
{
    MainWindow& w = make();
    const int before = Theme::instance().mode();
    w.themeDarkAction->trigger();
    EXPECT_EQ(QSettings().value("theme").toString(), "dark");
    EXPECT_TRUE(w.themeDarkAction->isChecked());
    w.applyTheme(7);
    EXPECT_EQ(QSettings().value("theme").toString(), "system");
    EXPECT_TRUE(w.themeSystemAction->isChecked());
    w.applyTheme(before);
}

TEST(TileModes, LabelsKeysAndBack)
{
    EXPECT_EQ(tileModeLabel(1), "Цвет");
    EXPECT_EQ(tileModeLabel(3), "");
    EXPECT_STREQ(tileModeKey(2), "scheme");
    EXPECT_STREQ(tileModeKey(-1), "texture");
    EXPECT_EQ(tileModeFromKey("color"), 1);
    EXPECT_EQ(tileModeFromKey("Color"), 0);
}

TEST(EstimateWarningsList, NarrowCutsSpeakOnlyWithoutOtherWarnings)
{
    EXPECT_EQ(buildEstimateWarnings({}, 3).lines.size(), 1u);
    EXPECT_EQ(buildEstimateWarnings({"нет цены"}, 3).lines, std::vector<std::string>{"нет цены"});
    EXPECT_TRUE(buildEstimateWarnings({}, 0).lines.empty());
    EXPECT_EQ(buildEstimateWarnings({}, 3).narrowCuts, 3);
}

// The pause holds while any reason is set; the caches restart only when the last one goes.
TEST(ThumbnailPause, CachesResumeWhenTheLastReasonGoes)
{
    int resumed = 0;
    const int hook = AssetThumbs::addResumeHook([&resumed] { ++resumed; });
    AssetThumbs::setPaused(4, true);
    AssetThumbs::setPaused(1, true);
    AssetThumbs::setPaused(4, false);
    EXPECT_TRUE(AssetThumbs::paused());
    EXPECT_EQ(resumed, 0);
    AssetThumbs::setPaused(1, false);
    EXPECT_FALSE(AssetThumbs::paused());
    EXPECT_EQ(resumed, 1);
    AssetThumbs::removeResumeHook(hook);
}

}  // namespace
}  // namespace qor::ui::testing
