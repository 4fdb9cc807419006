/*
 * Drives the main window with synthetic mouse and key events over a temporary data folder and user
 * folder, and reads the results back from the views and the session. The constructor prepares the
 * folders and the save dialogs; startProgram then builds the session and the window over it, and
 * the helpers that touch either need that call first. The replaced file choosers share `answer`,
 * which a test sets before the click that asks, and record their captions in `asked`. runProgramOn
 * works apart from this window: it starts the built program as a process of its own over the same
 * two folders.
 */
#include "e2e/road_fixture.h"

#include <charconv>
#include <csignal>
#include <cstdlib>

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QSettings>
#include <QtTest/QTest>

#include "app/entry_steps.h"
#include "app/session_task.h"
#include "desktop/session/session.h"
#include "e2e/demo_content.h"
#include "ui/event_wait.h"
#include "ui/offer/offer_view.h"
#include "ui/photo/photo_window.h"
#include "ui/plan/plan_view.h"
#include "ui/view3d/viewport.h"
#include "ui/views/estimate_sheet.h"
#include "ui/views/estimate_view.h"
#include "ui/views/sheets_view.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::e2e {
namespace {

std::string numberText(double value)
{
    // Without a precision std::to_chars writes the shortest text that reads back as the same
    // double, whatever the locale, so 12.5 becomes "12.5" and equal texts mean equal quantities.
    // That text takes at most 24 characters, so 32 are enough.
    char buffer[32];
    const auto [end, fault] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return fault == std::errc() ? std::string(buffer, end) : std::string("?");
}

void mouse(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButtons held)
{
    // A move names no button of its own, only those held. `held` is the state after the event, so
    // callers pass LeftButton with a press and NoButton with a release.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The plan points on a grid over the view, nearest to its middle first, so that a face is hit well
// inside its outline rather than on an edge.
std::vector<QPointF> gridPoints(const QWidget& view)
{
    // Points lie 4 px apart and start 4 px from the edge: a view 12 px wide gives x = 4 and 8.
    // They come row by row from the top left; middleOf picks the central one afterwards.
    std::vector<QPointF> points;
    for (int y = 4; y < view.height(); y += 4)
        for (int x = 4; x < view.width(); x += 4) points.emplace_back(x, y);
    return points;
}

// The middle one of the points that pass: well inside the area they cover.
std::optional<QPointF> middleOf(const std::vector<QPointF>& hits)
{
    if (hits.empty()) return std::nullopt;
    // The mean itself may fall outside the area, in an L-shaped face for example, so the hit
    // nearest to it is returned. Hits at x = 4, 8 and 24 on one row have their mean at 12, and 8
    // is chosen.
    QPointF sum;
    for (QPointF p : hits) sum += p;
    sum /= static_cast<double>(hits.size());
    QPointF best = hits.front();
    for (QPointF p : hits)
        if (QLineF(p, sum).length() < QLineF(best, sum).length()) best = p;
    return best;
}

}  // namespace

FirstProjectRoad::FirstProjectRoad()
{
    // Default-constructed QSettings are shared by the whole application, so values saved in one
    // test would reach the next.
    QSettings().clear();
    dataDir = folder.file("data");
    userDir = folder.file("user");
    QDir().mkpath(QString::fromStdString(folder.file("out")));
    const std::string written = writeDemoDataFolder(dataDir);
    // EXPECT, because ASSERT returns from its function and cannot be used in a constructor; the
    // test body still runs after a failure here.
    EXPECT_EQ(written, "");
    // The save dialogs of the views answer with the road's paths.
    const auto answerSave = [this](QWidget*, const QString& caption, const QString&, const QString&) {
        asked.push_back(caption);
        return answer;
    };
    // These hooks are static, and the lambda reads `answer` when a dialog is asked, not now, so a
    // test may change the path between two saves.
    ui::SheetsView::askSavePath = answerSave;
    ui::EstimateView::askXlsxPath = answerSave;
    ui::OfferView::askPdfPath = answerSave;
    ui::PhotoWindow::askSaveFile = [this](QWidget*, const QString& caption, const QString&, const QString&,
                                          QString* selected) {
        asked.push_back(caption);
        if (selected) *selected = QStringLiteral("PNG (*.png)");
        return answer;
    };
}

FirstProjectRoad::~FirstProjectRoad()
{
    // The window holds a reference to the session and has to go first. The settings are cleared
    // last, so that anything written while the two go away is cleared too.
    window.reset();
    session.reset();
    QSettings().clear();
}

void FirstProjectRoad::startProgram()
{
    desktop::SessionConfig config;
    app::fillSessionConfig(QString::fromStdString(dataDir), QString::fromStdString(userDir), config);
    // Assigned after the fill, so the demo keys are the ones buildSession sees, whatever the fill
    // put there.
    config.trustedPublisherKeys = demoTrustedKeys();
    session = app::buildSession(config, app::layoutCachePath(QString::fromStdString(userDir)), app::layoutCacheKey());
    // The factory is global: it is set just for the window's construction and emptied straight
    // after, so a window built later does not pick up the OpenGL view from here.
    desktop::viewportFactory() = desktop::makeViewport;
    window = std::make_unique<ui::MainWindow>(*session);
    desktop::viewportFactory() = nullptr;
    window->chooseFile = [this](bool, const QString& caption, const QString&, const QString&) {
        asked.push_back(caption);
        return answer;
    };
    window->resize(1600, 1000);
    window->show();
    // A failed ASSERT leaves this function alone; the calling test goes on unless it checks for a
    // fatal failure.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

bool FirstProjectRoad::closeWindow()
{
    if (!window) return true;
    const bool closed = window->close();
    QApplication::processEvents();
    return closed;
}

QPushButton* FirstProjectRoad::button(QWidget* root, const QString& text) const
{
    // isVisibleTo ignores whether `root` itself is shown but skips buttons on hidden pages inside
    // it. The first match wins, and after a failure the caller gets null, which it must not click.
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (b->text() == text && b->isVisibleTo(root)) return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

void FirstProjectRoad::openSidePanel(const QString& railButton, QWidget* content)
{
    if (content->isVisible()) return;
    QToolButton* rail = nullptr;
    for (QToolButton* b : window->findChildren<QToolButton*>(QStringLiteral("railButton")))
        if (b->text() == railButton && b->isVisible()) rail = b;
    ASSERT_NE(rail, nullptr) << "no rail button " << railButton.toStdString();
    QTest::mouseClick(rail, Qt::LeftButton);
    EXPECT_TRUE(ui::testing::waitUntil([content] { return content->isVisible(); }, 3000))
        << railButton.toStdString() << " did not open";
}

void FirstProjectRoad::showTab(int tab)
{
    window->setTab(tab);
    ui::testing::spin(50);
}

EstimateReading FirstProjectRoad::readEstimate()
{
    // A change is laid at once in a quick form and refined in the background; the window takes the
    // refined layout in when it is done, and only then are the quantities final.
    EXPECT_TRUE(ui::testing::waitUntil([&] { return !session->isRefining(); }, 30000)) << "the refinement never ends";
    showTab(4);
    EstimateReading reading;
    EXPECT_TRUE(ui::testing::waitUntil([&] { return !window->estimateView->stamp->amount.isEmpty(); }));
    reading.shown = window->estimateView->stamp->amount;
    const model::ProjectEstimate& estimate = session->estimate();
    reading.kopecks = estimate.total;
    for (const model::EstimateLine& line : estimate.lines)
        if (line.unitPrice > 0) reading.quantities.push_back(line.key + "|" + line.unit + "|" + numberText(line.qty));
    return reading;
}

std::optional<QPointF> FirstProjectRoad::planPointOfFace(ui::PlanView& view, const std::string& key) const
{
    std::vector<QPointF> hits;
    for (QPointF p : gridPoints(view)) {
        const desktop::BrushTarget target = view.brushTargetAt(p);
        // A point that answers with a region id is left out even when its face matches, so the
        // result targets the face itself and not a region on it.
        if (target.surfaceKey == key && target.regionId.empty()) hits.push_back(p);
    }
    return middleOf(hits);
}

std::optional<QPointF> FirstProjectRoad::planPointOfOpening(ui::PlanView& view, const std::string& openingId) const
{
    std::vector<QPointF> hits;
    for (QPointF p : gridPoints(view)) {
        const desktop::Selection pick = view.pickAt(p);
        if (pick.kind == 4 && pick.itemId == openingId) hits.push_back(p);
    }
    return middleOf(hits);
}

void FirstProjectRoad::typeText(QWidget* target, const QString& text)
{
    for (QChar c : text)
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // The key code is 0 and only the text is set, so a handler that compares key() with a
            // named key will not match.
            QKeyEvent event(type, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &event);
        }
}

void FirstProjectRoad::clickAt(QWidget* target, QPointF at)
{
    mouse(target, QEvent::MouseMove, at, Qt::NoButton);
    mouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    QApplication::processEvents();
}

void FirstProjectRoad::dragOn(QWidget* target, QPointF from, QPointF to)
{
    mouse(target, QEvent::MouseMove, from, Qt::NoButton);
    mouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // A drag from x = 100 to 200 moves through 110, 150, 190 and 200. The last move reaches `to`
    // with the button still held, before the release.
    for (double t : {0.1, 0.5, 0.9, 1.0}) {
        mouse(target, QEvent::MouseMove, from + (to - from) * t, Qt::LeftButton);
        QApplication::processEvents();
    }
    mouse(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
    QApplication::processEvents();
}

std::string FirstProjectRoad::picturePath(const std::string& name) const
{
    const char* dir = std::getenv("QOR_PICTURE_DIR");
    // An empty variable counts as unset. The folder it names is not created here.
    return dir && *dir ? std::string(dir) + "/" + name : output(name);
}

int FirstProjectRoad::runProgramOn(const std::string& projectFile, const QString& title, std::string& log)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("LIBGL_ALWAYS_SOFTWARE", "1");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    // The display, the closing script and the program share one process group, stopped together
    // when the run does not end in time.
    program.setChildProcessModifier([] { ::setpgid(0, 0); });
    program.start("xvfb-run", {"-a", "-s", "-screen 0 1600x1000x24", QStringLiteral(QOR_PYTHON3),
                               QStringLiteral(QOR_CLOSE_WINDOW), "--title", title, "--limit", "90", "--",
                               QStringLiteral(QOR_PROGRAM_PATH), "--user", QString::fromStdString(userDir), "--data",
                               QString::fromStdString(dataDir), QString::fromStdString(projectFile)});
    if (!program.waitForStarted()) {
        log = program.errorString().toStdString();
        return -1;
    }
    const bool ended = program.waitForFinished(150000);
    // The negative pid addresses the whole group, whose id is the child's pid after setpgid(0, 0);
    // killing xvfb-run alone could leave the display and the program running. The second wait lets
    // the killed process end before its output is read.
    if (!ended) ::kill(-static_cast<pid_t>(program.processId()), SIGKILL), program.waitForFinished();
    log = program.readAll().toStdString();
    // The exit code means something only after a normal exit, so a crash gives -1 as well as a
    // timeout; `log` is filled in either case.
    return ended && program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

}  // namespace qor::e2e
