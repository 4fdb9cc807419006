#pragma once
// The road of a first project: a session built as the program builds it over a data folder with the
// demo package and a user folder of the test, the main window as the program makes it (with the
// OpenGL 3D view), and the inputs a user gives it: clicks on buttons by their text, clicks and drags
// on the plan at the points the plan itself reports for a face or an opening, the tab bar, the file
// choosers answered with the road's own paths.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPointF>
#include <QString>

#include <gtest/gtest.h>

#include "desktop/interact/selection.h"
#include "temp_folder.h"

class QPushButton;
class QWidget;

namespace qor::desktop {
class Session;
}

namespace qor::ui {
class MainWindow;
class PlanView;
}  // namespace qor::ui

namespace qor::e2e {

/// What the estimate shows and what it prices: the total the estimate view reads, the total of the
/// session's estimate in kopecks, and the priced quantity of every line.
struct EstimateReading {
    QString shown;
    std::int64_t kopecks = 0;
    std::vector<std::string> quantities;  ///< "key|unit|qty" of every line with a price
};

class FirstProjectRoad : public ::testing::Test {
protected:
    FirstProjectRoad();
    ~FirstProjectRoad() override;

    /// Builds the session as the program does and the window over it, shown at a desktop size.
    void startProgram();
    /// Closes the window as its close button does; false when the window refused.
    bool closeWindow();

    /// The visible button of the text inside the widget; a failure when there is none.
    QPushButton* button(QWidget* root, const QString& text) const;
    /// Opens the side panel that shows `content` with its rail button (of that text) unless it shows.
    void openSidePanel(const QString& railButton, QWidget* content);
    /// Switches the work area's tab bar to the tab and lets the page settle.
    void showTab(int tab);
    /// The estimate view's total and the session's estimate behind it, read on the estimate tab once
    /// the background refinement of the layouts has been taken in.
    EstimateReading readEstimate();

    /// A point of the plan whose brush target is the face (key "floor", "wall:1", …); null when none.
    std::optional<QPointF> planPointOfFace(ui::PlanView& view, const std::string& key) const;
    /// A point of the plan where a click picks the opening; null when none.
    std::optional<QPointF> planPointOfOpening(ui::PlanView& view, const std::string& openingId) const;
    /// Types the text into the widget key by key, each key carrying its character (any script).
    static void typeText(QWidget* target, const QString& text);
    /// A left click on the widget at its point, the pointer moved there first.
    static void clickAt(QWidget* target, QPointF at);
    /// A left-button drag on the widget through a point halfway.
    static void dragOn(QWidget* target, QPointF from, QPointF to);

    /// A file in the road's output folder.
    std::string output(const std::string& name) const { return folder.file("out/" + name); }
    /// Keeps a picture of the road where the build folder wants it (QOR_PICTURE_DIR), else beside the outputs.
    std::string picturePath(const std::string& name) const;

    /// Runs the built program on its own display over the road's folders and the project file, and
    /// closes its window once it shows the title; its exit code, or -1 when it did not end in time.
    int runProgramOn(const std::string& projectFile, const QString& title, std::string& log);

    TempFolder folder{"qor_e2e_"};
    std::string dataDir;
    std::string userDir;
    std::unique_ptr<desktop::Session> session;
    std::unique_ptr<ui::MainWindow> window;
    QString answer;  ///< what the window's file chooser answers next
    std::vector<QString> asked;  ///< the captions it was asked with
};

}  // namespace qor::e2e
