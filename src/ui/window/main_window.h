#pragma once
// The one top-level window of the program over the open session: the start page and the work area
// with its views, the actions of the menus and keys, the status line with the estimate sums, and
// the commands that create, open, save, close and leave projects. Every edit goes through the
// workspace it owns; it reacts to the project only through the workspace's signals.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QString>

#include "ui/editors/hotkeys_window.h"
#include "ui/file_names.h"
#include "ui/kit/context_records.h"
#include "ui/kit/holst_frame.h"

class QAction;
class QActionGroup;
class QBoxLayout;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QShortcut;
class QStackedWidget;
class QThreadPool;
class QTimer;
class QToolButton;

namespace qor::desktop {
class IViewport;
class Session;
struct FaceRef;
struct LessonFacts;
enum class LessonTarget : int;
struct PaletteEntry;
struct Selection;
}  // namespace qor::desktop

namespace qor::scene {
struct Scene;
}

namespace qor::model {
struct Room;
struct RoomTally;
}  // namespace qor::model

namespace qor::geom {
struct Vec2;
}

namespace qor::ui {

class Assistant;
class AssetThumbs;
class BrushChip;
class CatalogPanel;
class Coach;
class CommandPalette;
class ContextBar;
class ContextHost;
class DownloadsButton;
class VariantBar;
class DownloadsWindow;
class PatternEditor;
class SettingsWindow;
class ElidedLabel;
class EstimateView;
class FramePanel;
class LightPanel;
class FloatPanel;
class HolstFrame;
class CloudProjects;
struct CloudListing;
struct CloudProject;
class Inspector;
class PhotoWindow;
class PlanView;
class ProjectPanel;
class ProjectTray;
class RoomTourWindow;
class Segmented;
class SettingsWindow;
class SheetsView;
class SnapBar;
class StatusBubble;
class StatusHold;
class Toast;
class NoticeBar;
class ToolStrip;
class TotalPill;
class Welcome;
class WorkSlot;
class WorkspaceTabs;
class Workspace;
class WarningsPopover;
struct Scene3DJob;
struct SalonClip;

/// The face a warning names: its room and surface key, both empty when the warning names none.
struct LocatedWarning {
    std::string roomId;
    std::string key;
};

/// The warning cursor after a step in the direction (+1, -1) among `count` located warnings,
/// wrapped into the range; Previous from the start (-1) gives the last one.
int nextWarningCursor(int cursor, int direction, int count);

/// Keeps the id first in the setting "palette/recent" without copies, at most five; "ctx:" ids are
/// ignored.
void rememberPaletteEntry(const QString& id);
/// Moves the entries whose ids stand in "palette/recent" to `start`, in that order, under "Недавние";
/// the runners move with them.
void paletteRecent(std::vector<desktop::PaletteEntry>& entries, std::vector<std::function<void()>>& runners,
                   std::size_t start);
/// Advances the one underlay opacity step of the process and returns its opacity: from the start
/// 0.7, 1.0, 0.25, 0.45, and round again.
double nextUnderlayOpacity();

/// The main window. Its widget members are plain pointers owned by Qt parenthood; a member of a
/// part that is not built into the window stays null and every operation skips it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    /// One action of the window with the menu group it is listed under.
    struct ActionEntry {
        QAction* action = nullptr;
        QString group;
    };
    /// The file chooser of the project commands: save or open, caption, proposed path, filter; the
    /// chosen path, empty when cancelled. Tests replace it.
    using FileChooser = std::function<QString(bool save, const QString& caption, const QString& proposed,
                                              const QString& filter)>;

    explicit MainWindow(desktop::Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// The one factory of window actions: themed icon, shortcut with its tooltip, window context,
    /// the callback, and registration under the group.
    QAction* makeAction(const QString& text, const QString& iconName, const QKeySequence& shortcut,
                        const QString& group, std::function<void()> slot);
    /// Every second: the recovery journal, a finished background save, and the automatic one.
    void tick();
    void applyTabLayout();
    /// The catalogue's content or prices changed outside the window.
    void onCatalogChanged();

    // Projects (window_projects.cpp).
    void newProject(const QString& name);
    void openProjectDialog();
    bool openProjectFile(const QString& path);
    void openDemoProject();
    bool saveProject(bool saveAs);
    void addRecent(const QString& path);
    void refreshRecent();
    void showWorkArea();
    /// "Закрыть проект": asks about unsaved changes first, then closes and shows the start page.
    void closeProjectCommand();

    // Leaving (window_leave.cpp).
    /// Whether the caller may leave the open project; saves or drops it as the user answers.
    bool confirmLeaveProject(const QString& action);
    /// Closes the window and, when it closed, asks the entry to start the program again.
    void restartProgram();

    // Title, status line and sums (window_title.cpp, window_status*.cpp).
    void updateTitle();
    void showStatus(const QString& text, int level);
    /// Shows a message whose start alone would mislead (a refused value that went back to the value
    /// in force): where the pill cuts it, it opens whole in the bubble at once.
    void showStatusWhole(const QString& text, int level);
    /// Shows a failed open or save where it stays until dismissed: the start page's message line
    /// or the work page's banner, and the status line.
    void showFileFailure(const QString& text, bool ofSave = false);
    void clearStatus();
    /// Opens the whole text of a message the status pill cuts above the pill, or closes it.
    void toggleStatusBubble();
    /// Shows the status line's whole message in the bubble.
    void openStatusBubble();
    bool statusFits() const;
    /// True while the start page shows: it hides the status bar and says messages on its own line.
    bool onStartPage() const;
    void updateStatusPills();
    void fitStatusBar();
    /// Puts the status line's text where the width leaves it room: the pill or, for a message, the
    /// bubble over the status bar's left end.
    void fitStatusMessage();
    /// Gives the top bar's right side the widest form that fits its share of the bar (the variant's
    /// name, then the search field's words go first) and each side the width its controls need.
    void fitTopBar();
    /// Shortens with «…» the texts that the right side's command buttons show for a missing icon, as
    /// far as the side must keep within `room` pixels; with room enough they show whole.
    void shortenTopBarTexts(int room);
    /// Shows the search field as its icon alone, or with its words and key.
    void setSearchCompact(bool compact);

    // Layout (window_layout.cpp).
    void applyTheme(int choice);
    void setTab(int tab);
    int currentTab() const;
    void restoreLeftPanel(int left, int entered);
    void setDocumentLayout(bool on);
    void onTabChanged(int tab);
    /// The tile view mode of the 2D canvases, its label and icon on "Вид плитки", and the setting.
    void setTileMode(int mode, const QString& iconName);

    /// Whether a project file write or a long operation holds the window; the leave commands wait.
    bool workBusy() const;

    // The 3D scene (window_scene3d.cpp).
    /// Brings the 3D view up to date: at once on this thread, or by a background build.
    void refresh3D(bool synchronous);
    /// Blocks until no background build is in flight, delivering finished scenes on the way.
    void waitScene3DJobs();

    /// The shortcut rows of every action with keys, then F1 and Ctrl+Q, then the canvas and 3D
    /// tables (window_shortcuts.cpp).
    std::vector<ShortcutRow> collectShortcuts() const;
    /// Shows the shortcut window, made once, with freshly collected rows.
    void openHotkeys();
    /// Removes whatever is selected by one undoable tool call (window_delete.cpp).
    void deleteSelection();

    /// Brings the 3D tab to the front with its scene current and shows the one photo window, made
    /// anew after it was closed; null without a project (window_photo.cpp).
    PhotoWindow* openPhoto();
    /// The part of the 3D view the user sees beside the floating panels, as shares of the view's
    /// width and height from its top left corner; empty without a shown view. The photo takes it and
    /// the view lays its camera frame in it (window_photo.cpp).
    QRectF seenViewPart() const;
    /// "Поделиться рум-туром…": after the sign-in, the one room tour window brought up to date with
    /// the open project (window_cloud.cpp).
    void openRoomTour();
    /// "Сохранить в облако": the saved project file into the salon's cloud, asking before another
    /// project of the same name is replaced.
    void saveToCloud();
    /// "Открыть из облака…": a project chosen from the cloud, downloaded into the cloud folder and
    /// opened, asking before a changed local copy is replaced.
    void openFromCloud();
    /// Cancels the cloud operation in hand and says so; also on closing the project or the window.
    void cancelCloud();
    /// Cancels the transfers of the open project, on closing it: a cloud save until its copy of the
    /// file is taken, and the tour's capture and upload; each says so.
    void cancelProjectTransfers();
    /// Cancels every transfer in hand, on closing the window: the cloud's, the tour's upload and the
    /// installer's download.
    void cancelTransfers();
    /// The one cloud client once signed in and idle; null otherwise.
    CloudProjects* readyCloud();
    /// Whether the listing holds no other project of the name, or the user agreed to replace it.
    bool cloudReplaceAgreed(const CloudListing& listing, const QString& path, const QString& name);
    /// Copies the saved file on a worker and uploads the copy, within the operation of `context`.
    void copyForCloud(CloudProjects* client, QObject* context, const QString& path, const QString& name,
                      const QString& snapshot);
    /// The local file a cloud project downloads into; false when the folder cannot be made or the
    /// user keeps a copy changed here.
    bool cloudLocalTarget(const CloudProject& chosen, QString& path);

    // Exports and packages (window_exports.cpp).
    /// Writes the 3D scene of the whole project to a GLB file the user names.
    void exportGlb();
    /// Installs a catalogue package file the user picks, asking before an untrusted one.
    void installPackages();

    // The downloads and settings windows (window_panels.cpp).
    /// Opens the one downloads window on the tab (empty: the queue while busy, else everything).
    void openDownloads(const QString& tab);
    /// Opens the one settings window on the page (−1 keeps the page it shows).
    void showSettings(int page);
    /// Opens the own-pattern editor on the pattern, closing an open one first; only with a project.
    void openPatternEditor(const std::string& patternId);

    // 3D snapshots (window_snapshot.cpp).
    /// Saves the up-to-date 3D view as a PNG file the user names, or puts it on the clipboard.
    void snapshot3D(bool toClipboard);
    /// The up-to-date 3D view at its device resolution; null without a project or a 3D view.
    QImage grab3DImage();
    /// "<pictures>/QORVANE 3D/<project name> yyyy-MM-dd HH-mm-ss.png".
    QString snapshotPath() const;

    // The assistant bar (window_assistant.cpp).
    /// Makes the bar over the view stack and wires it to the window.
    void buildAssistant();
    /// Carries out a button of the bar that is not a project edit.
    void runAssistantAction(const QString& command);
    /// Holds the bar back on the sheets and estimate tabs and while a lesson runs.
    void updateAssistantHold();
    /// Stacks the bar above the tile tray and the brush chip, clear of the right panel.
    void placeAssistant();

    /// "Помещение по замеру…": adds the room the user measured as one undo step (window_survey.cpp).
    void roomFromSurvey();
    /// "Обучение: первый проект": starts the coach over the window (window_lesson.cpp).
    void startLesson();
    /// The rectangle of a lesson step's target in the window; empty when it is missing or hidden.
    QRect lessonTargetRect(desktop::LessonTarget target) const;
    /// The counts of the open project and the window state the lesson's steps test.
    desktop::LessonFacts currentLessonFacts() const;

    // Showroom actions (salon_clipboard.cpp, salon_replace.cpp, salon_apply.cpp, grab_frame.cpp); the
    // static ones work from a workspace alone, so the property panel uses them too.
    /// The records of the workspace's selection; empty when there is nothing to copy.
    static SalonClip copySelection(const Workspace& workspace);
    /// Pastes copies of the clip by one "clipboard.paste" call and selects the first new item; true
    /// when the call ran and gave a result.
    static bool pasteClipboard(Workspace& workspace, const SalonClip& clip, bool duplicate);
    /// The shift in mm that keeps a copy clear of the records it was made from.
    static geom::Vec2 pasteOffset(const Workspace& workspace, const SalonClip& clip);
    /// Asks for another tile and a scope and replaces the article there by one "sku.replace" call.
    static void replaceSkuDialog(Workspace& workspace, QWidget* parent, const model::Room& room,
                                 const std::string& sku);
    /// Asks for the walls and lays the source wall's finish on them by one "finish.applyToWalls" call.
    static void applyFinishToWallsDialog(Workspace& workspace, QWidget* parent, const model::Room& room, int wall);
    /// Takes a frame of the 3D view, on its tab for the moment, into the commercial offer.
    void grab3DFrame();

    // Tools and layout keys (window_tools.cpp).
    /// Makes the tool current after its tab rules; the wall tool is refused in a template room.
    void startTool(int tool);
    /// The action of a tool, null when it has none.
    QAction* toolAction(int tool) const;
    /// Opens the wall on the elevations tab and selects it.
    void selectWallByIndex(int wall);

    // The sheets and estimate pages (window_views.cpp).
    /// Makes the room current; a wall face opens on the elevations tab, any other face is selected on
    /// the plan tab; then the view is fitted.
    void goToFace(const QString& roomId, const QString& surfaceKey);
    /// Opens the first of the faces and flags them all, with the count in the status line.
    void showEstimateFaces(const std::vector<desktop::FaceRef>& faces);
    /// Turns the layout of the selected region, else of the selected face, by the step in degrees.
    void turnLayout(double step);

    // Side panels (window_side_panels.cpp).
    /// Pins or unpins a side and remembers it under "holst/pinLeft" or "holst/pinRight".
    void setPinnedSetting(HolstFrame::Side side, bool on);
    /// Shows the catalogue (true) or the project tree in the left panel and opens it.
    void showPanel(bool catalogue);
    /// Opens the catalogue, or closes the left panel when it shows the catalogue.
    void toggleCatalogue(bool open);
    /// Opens the properties panel because a command needs it.
    void showInspector();
    /// Opens the properties for a pick or a tool, closes them without either unless asked for.
    void syncSidePanels();

    // Tool strip (window_tool_strip.cpp).
    void buildToolStrip();
    /// Fills the strip with the chips of the current tab and fits it.
    void updateToolStrip();
    /// The action of the active tool when the tab's strip lacks it; null otherwise.
    QAction* activeToolChip() const;
    /// Picks the first label level at which the strip fits the window.
    void fitToolStrip();
    /// The width a strip may take in a window of this width.
    static int toolStripRoom(int windowWidth);

    // Elevation room and wall row (window_wall_tabs.cpp).
    /// Refreshes the wall segments and the room list; nothing when neither changed.
    void rebuildWallTabs();
    void onWallSegment(const QString& id);

    // Warnings (window_warnings.cpp).
    /// The face whose "room, face" label is the longest prefix of the warning.
    static LocatedWarning locateWarning(const std::string& text, const std::vector<model::RoomTally>& rooms);
    /// The wall index of a "wall:<n>" key (0 when n is no number); -1 for other keys.
    static int wallIndexOfKey(const QString& key);
    /// Steps to the next (+1) or previous (-1) warning that names a face and shows it.
    void warningStatus(int direction);
    /// Makes the room current, selects or opens the face, fits the view and flags the face.
    void showFace(const QString& roomId, const QString& key);
    void showWarningsPopover();

    // Context bar and canvas menu (window_context_bar.cpp).
    /// The commands of the selection.
    std::vector<ContextAction> contextActions(const desktop::Selection& pick);
    /// The editable values of the selection.
    std::vector<ContextField> contextFields(const desktop::Selection& pick);
    /// Shows, refreshes and places the bar for the selection, or hides it.
    void updateContextBar();
    /// Hides the bar; it comes back 150 ms after the last restart of its timer.
    void hideContextBar();
    /// The canvas menu of the selection's commands at the click.
    void showContextMenu(QPoint globalPos);
    /// The "Выбрать под курсором" section of the view's stacked items under the last context click,
    /// when it holds two or more; each entry selects its item.
    void addPickCandidates(QMenu& menu, const PlanView& view);
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// Fills the palette with the selection's commands, recent choices, commands, rooms and tools
    /// and opens it, with the query typed in when it is not empty (window_palette.cpp).
    void openCommandPalette(const QString& query);
    /// Adds the menu's enabled commands that are not registered actions (the help and settings
    /// menus' own), its submenus' too, each under its menu's title.
    void paletteMenuCommands(const QMenu* menu, std::vector<desktop::PaletteEntry>& entries,
                             std::vector<std::function<void()>>& runners) const;

    desktop::Session& session;
    Workspace* workspace = nullptr;
    CommandPalette* palette = nullptr;
    /// The main menu behind the brand button; the palette lists its commands too.
    QMenu* mainMenu = nullptr;
    FileChooser chooseFile;

    // Actions.
    std::vector<ActionEntry> registeredActions;
    std::map<int, QAction*> toolActions;
    QActionGroup* toolGroup = nullptr;
    QAction* doorToolAction = nullptr;
    QAction* windowToolAction = nullptr;
    QAction* showerToolAction = nullptr;
    QAction* underlayAction = nullptr;
    QAction* settingsAction = nullptr;
    QAction* catalogueAction = nullptr;
    QAction* resetCameraAction = nullptr;
    QAction* isoViewAction = nullptr;
    QAction* topViewAction = nullptr;
    QAction* doorViewAction = nullptr;
    QAction* frontViewAction = nullptr;
    QAction* rightViewAction = nullptr;
    QAction* walkAction = nullptr;
    QAction* seamGridAction = nullptr;
    QAction* photoAction = nullptr;
    QAction* shotAction = nullptr;
    QAction* shotClipboardAction = nullptr;
    QAction* lightAction = nullptr;  ///< its menu holds the light panel
    QAction* frameAction = nullptr;  ///< its menu holds the frame panel
    LightPanel* lightPanel = nullptr;
    FramePanel* framePanel = nullptr;
    QAction* saveAction = nullptr;
    QAction* cloudSaveAction = nullptr;
    QAction* tourAction = nullptr;
    QAction* pdfAction = nullptr;
    QAction* svgAction = nullptr;
    QAction* xlsxAction = nullptr;
    QAction* glbAction = nullptr;
    QAction* closeProjectAction = nullptr;
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    QAction* deleteAction = nullptr;
    QAction* fitAction = nullptr;
    QAction* fitSelectionAction = nullptr;
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    QAction* tileModeAction = nullptr;
    QAction* cutNumbersAction = nullptr;
    QAction* dimensionsAction = nullptr;
    QAction* themeSystemAction = nullptr;
    QAction* themeLightAction = nullptr;
    QAction* themeDarkAction = nullptr;
    QActionGroup* themeGroup = nullptr;
    QAction* seamCheckAction = nullptr;
    QAction* sumPartsAction = nullptr;
    QShortcut* escShortcut = nullptr;
    HotkeysWindow* hotkeys = nullptr;  ///< made on first use, lives with the window

    // Central area.
    QStackedWidget* rootStack = nullptr;
    Welcome* welcome = nullptr;
    HolstFrame* holst = nullptr;
    QStackedWidget* viewStack = nullptr;
    PlanView* planView = nullptr;       ///< page 0: the floor plan
    Inspector* inspector = nullptr;     ///< the property panel at the right side of the work area
    PlanView* elevationView = nullptr;  ///< page 1: the wall elevations, starting at wall 0
    SheetsView* sheetsView = nullptr;      ///< page 3: the drawing sheets and the offer
    EstimateView* estimateView = nullptr;  ///< page 4: the estimate
    std::unique_ptr<desktop::IViewport> viewport;
    QPointer<PhotoWindow> photoWindow;  ///< null until the photo is opened and after it was closed
    QPointer<RoomTourWindow> roomTourWindow;  ///< made on the first room tour and kept
    CloudProjects* cloudClient = nullptr;      ///< made by the first cloud operation
    QPushButton* cloudCancelButton = nullptr;  ///< in the status pill while a cloud operation holds the client
    QString cloudCancelText;                   ///< what the status line says when that one is cancelled
    QPointer<QObject> cloudSaveBeforeCopy;     ///< a cloud save's operation until its copy of the file is taken
    int cloudPercent = -1;                     ///< the cloud progress last shown
    Toast* toast = nullptr;
    NoticeBar* fileNotice = nullptr;  ///< the work page's banner of a failed open or save
    bool saveFailureShown = false;    ///< the banner says a save of the open project failed
    QBoxLayout* fileNoticeRow = nullptr;  ///< its row, kept clear of floating panels
    WorkspaceTabs* tabs = nullptr;  ///< the workspace tab bar of the top bar; null without one
    std::string last3DRoom;
    bool shown3D = false;
    std::map<int, bool> leftPanelOpenByTab;
    BrushChip* brushChip = nullptr;
    ProjectTray* projectTray = nullptr;
    Assistant* assistant = nullptr;
    QAction* assistantCheck = nullptr;  ///< "Подсказки помощника" of the settings menu
    Coach* coach = nullptr;             ///< the running lesson's overlay; null when none runs

    // Side panels: the project and catalogue panels are pages 0 and 1 of the left stack, the
    // inspector is the content of the right panel.
    ProjectPanel* projectPanel = nullptr;
    QStackedWidget* leftStack = nullptr;
    AssetThumbs* assetThumbs = nullptr;  ///< object thumbnails, shared by the catalogue and the views
    CatalogPanel* catalogPanel = nullptr;
    Segmented* panelSwitch = nullptr;
    QLabel* panelTitle = nullptr;
    QToolButton* panelFullToggle = nullptr;
    QToolButton* panelPinToggle = nullptr;
    bool propertiesWish = false;  ///< the user asked for the properties panel

    ToolStrip* toolStrip = nullptr;
    FloatPanel* toolStripPanel = nullptr;  ///< the floating card of the tool strip in the status bar

    // The elevation tab's room and wall row.
    QWidget* wallRow = nullptr;
    QWidget* wallBox = nullptr;
    QComboBox* roomCombo = nullptr;
    Segmented* wallTabs = nullptr;
    bool wallSync = false;  ///< set while code moves the wall selector
    QString wallSignature;
    std::string wallTabsRoom;  ///< the room of the last rebuild
    int wallTabsCount = 0;     ///< its wall count then

    // Warning navigation.
    QAction* nextWarningAction = nullptr;
    QAction* prevWarningAction = nullptr;
    int warningCursor = -1;
    WarningsPopover* warningsPopover = nullptr;

    // Context bar.
    ContextBar* contextBar = nullptr;
    QTimer* contextBarTimer = nullptr;
    bool contextBarDismissed = false;  ///< Esc over a view: no bar until the selection changes
    QObject* viewportInput = nullptr;  ///< the 3D view's input widget, filtered like the plan views
    std::unique_ptr<ContextHost> contextHost;

    // The top bar; the title follows its title and save-state labels.
    ElidedLabel* titleLabel = nullptr;
    QLabel* hintLabel = nullptr;
    QPushButton* paletteButton = nullptr;
    QWidget* topBar = nullptr;
    QToolButton* undoButton = nullptr;
    QToolButton* redoButton = nullptr;
    DownloadsButton* downloadsButton = nullptr;
    VariantBar* variantBar = nullptr;  ///< finish variants, in the top bar
    DownloadsWindow* downloadsWindow = nullptr;  ///< made at the first request
    SettingsWindow* settingsWindow = nullptr;    ///< made at the first request
    QPointer<PatternEditor> patternEditor;       ///< null while no editor is open

    // Status bar.
    ElidedLabel* statusLabel = nullptr;
    FloatPanel* statusPill = nullptr;
    SnapBar* snapBar = nullptr;
    QToolButton* viewMenuButton = nullptr;
    QPushButton* warningsButton = nullptr;
    WorkSlot* workSlot = nullptr;
    QWidget* rightGroup = nullptr;
    QLabel* tilesValue = nullptr;
    QLabel* materialsValue = nullptr;
    QLabel* objectsValue = nullptr;
    QLabel* worksValue = nullptr;
    QLabel* profilesValue = nullptr;
    QLabel* discountValue = nullptr;
    TotalPill* totalPill = nullptr;
    std::vector<QWidget*> statusPills;
    QTimer* statusTimer = nullptr;  ///< clears a plain message; refusals and errors wait for `statusHold`
    StatusHold* statusHold = nullptr;
    StatusBubble* statusBubble = nullptr;
    int statusLevel = -1;  ///< the level of the message the status line shows; -1 for its resting text
    bool discount = false;
    QColor warningColor;

    QTimer* tickTimer = nullptr;
    qint64 lastEditMs = 0;
    bool scene3DDirty = true;      ///< the scene shown is older than the project
    bool scene3DRunning = false;   ///< a background build is in flight until its delivery
    bool scene3DPending = false;   ///< a rebuild was asked for during a build
    std::uint64_t scene3DProject = 0;  ///< counts the projects opened, so that a build knows whose it is
    std::unique_ptr<QThreadPool> scene3DPool;
    /// Builds the scene of a job on any thread; empty: the scene builder. Tests replace it.
    std::function<scene::Scene(const Scene3DJob& job)> buildScene3D;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildActions();
    void buildFileActions();
    void buildViewActions();
    void buildDisplayActions();
    void buildSeamCheckAction();
    void buildTopBar();
    void buildMainMenu(QMenu* root);
    QMenu* addGroupMenu(QMenu* root, const QString& title, const QString& group);
    void addGroupActions(QMenu* menu, const QString& group) const;
    void buildViewSubmenu(QMenu* view);
    void buildSettingsMenu(QMenu* settings);
    void buildHelpMenu(QMenu* help);
    void makePaletteButton(QWidget* parent);
    void buildToolActions();
    void buildLayoutActions();
    void buildPlanActions();
    void build3DActions();
    void buildFrameAction();
    /// Copy, Paste, Duplicate, spreading a wall's finish and replacing an article.
    void buildSalonActions();
    /// The handlers of the last two: the selected face checked, then the dialog.
    void applyFinishCommand();
    void replaceSkuCommand();
    /// Shows the 3D tab and drops down the action's menu from its tool-bar button, when it has one.
    void popActionMenu(QAction* action);
    void loadUnderlay();
    void startScene3DJob();
    /// Shows a finished background build (none when it failed with the error) and starts a follow-up;
    /// a build of a project opened before the current one is dropped.
    void deliverScene3D(const std::shared_ptr<const Scene3DJob>& job, const std::shared_ptr<scene::Scene>& built,
                        const std::string& error, std::uint64_t project);
    void buildCentral();
    /// The property panel on the right side of the work area, with its requests to the window.
    void buildInspector();
    /// The file commands, zoom and fit of the sheets and estimate pages and their requests.
    void connectViewPages();
    void buildStatus();
    QWidget* makeSumPill(const QString& hint, const QColor& square, QLabel*& value);
    QToolButton* buildViewMenu(QWidget* parent);
    void connectWelcome();
    void connectWorkspaceSignals();
    void drawRightAway(QPoint globalPos);
    void restoreDraft();
    void followSelection();
    void fitView(bool selection);
    void zoomView(double factor);
    PlanView* canvasOfTab() const;  ///< the 2D canvas the current tab shows, null on the other tabs
    void updateSums();
    void updateWarnings();

    void buildPanels();
    /// The catalogue panel as page 1 of the left stack, over the window's thumbnail cache.
    void buildCataloguePanel();
    QWidget* makePanelFrame(QWidget* parent);
    void buildSidePanels();
    void addPinMenuActions();
    void handOffOcclusion(const QMargins& covered);
    /// The brush chip and the tile tray over the canvas, the chip kept above the tray.
    void buildCanvasOverlays();
    /// Hands the plan views the place of the tray and the brush chip, which their scale bars keep clear of.
    void placeScaleBars();
    /// Gives the plan and the elevation the covered right side and the fixed bottom band that the
    /// bars over the canvas (the tile tray, the brush chip, the assistant) may take, which their fits
    /// keep clear of.
    void fitViewsToBottomBars();
    /// The coach of the first lesson with its providers and re-check connections.
    void makeCoach();
    void addToolChip(int tool, const QString& label);
    void addCommandChip(QAction* action, const QString& label);
    void fillDrawingStrip(bool plan);
    void fill3DStrip();
    void buildWallTabsBox();
    void onRoomChosen(int index);
    void onElevationLineMode(bool on);
    void onElevationWall();
    QString currentWallSegment() const;
    QString wallTabsSignature() const;
    void keepShownWall(int n);
    void refillRoomCombo();
    void buildWarningActions();
    std::vector<std::string> warningTexts();
    void buildContextBar();
};

}  // namespace qor::ui
