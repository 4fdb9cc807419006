#pragma once
// The first-project lesson: its fixed script of steps, the snapshot of project and window facts that
// decides when a step is done, and the running progress the coach overlay drives. No widgets.

#include <string>
#include <vector>

namespace qor::model {
struct Project;
struct SurfaceFinish;
}  // namespace qor::model

namespace qor::desktop {

/// The element of the main window a lesson step points at; the window maps each to a rectangle.
enum class LessonTarget : int {
    None = 0,
    WallTool = 1,
    Plan = 2,
    DoorTool = 3,
    CatalogTab = 4,
    CatalogPanel = 5,
    Tab3D = 6,
    EstimateTab = 7,
    SheetsTab = 8,
    LogoButton = 9,
};

/// One step of a lesson: its texts, key hint, target and completion condition (0: the coach's button).
struct LessonStep {
    std::string tag;
    std::string title;
    std::string text;  ///< "%1" in it stands for the key hint
    std::string keys;  ///< space-separated key caps; empty when the text has no "%1"
    LessonTarget target = LessonTarget::None;
    int condition = 0;
};

/// The snapshot the step conditions read: project counts and the state of the main window.
struct LessonFacts {
    int rooms = 0;       ///< rooms with a contour of at least three points
    int doors = 0;       ///< door openings over all rooms
    int tiledFaces = 0;  ///< finishes laid with a tile, over all rooms
    int tab = 0;         ///< main window tab: 2 the 3D view, 3 sheets, 4 estimate
    bool wallTool = false;
    bool catalogOpen = false;
};

/// The running lesson: the script, the facts when the current step began and where it stands.
struct LessonProgress {
    std::vector<LessonStep> steps;
    LessonFacts baseline;
    int index = 0;
    bool active = false;
    bool finished = false;

    /// Begins the lesson at its first step with the facts as the baseline.
    void start(const LessonFacts& facts);
    /// Moves on one step with a new baseline; past the last step the lesson ends as finished.
    void advance(const LessonFacts& facts);
    /// Moves on when the running lesson's current step is done; true when it moved.
    bool check(const LessonFacts& facts);
    /// Whether the current step's condition holds for the facts against the baseline.
    bool conditionMet(const LessonFacts& facts) const;
};

/// The ten steps of "Первый проект за пять минут", titles and texts translated.
std::vector<LessonStep> firstProjectLesson();
/// The project's counts of the facts; the window fields stay zero.
LessonFacts lessonFacts(const model::Project& project);
/// Whether a finish is laid with a tile: base tile, no base material and at least one SKU set.
bool hasTile(const model::SurfaceFinish& finish);

}  // namespace qor::desktop
