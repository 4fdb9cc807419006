#pragma once
// The property panel beside the plan and the 3D view: one page at a time, built from the session for
// the current pick, drawing tool, tool form or special page, and built anew after every change. Every
// edit on a page is a tool call run through the workspace as one undo step; a refused value is shown
// under the field that edits the refused argument. The class is declared here once; its members are
// defined over the files of this folder by concern.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QPixmap>
#include <QSize>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <nlohmann/json_fwd.hpp>

#include "desktop/interact/selection.h"
#include "model/enums.h"
#include "desktop/present/tile_draft.h"
#include "ui/kit/theme.h"

class QAbstractButton;
class QGridLayout;
class QImage;
class QLabel;
class QMenu;
class QPushButton;
class QPropertyAnimation;
class QToolButton;
class QVBoxLayout;

namespace qor::cmd::api {
struct Call;
struct Error;
struct Param;
struct Tool;
struct Script;
struct ScriptResult;
}  // namespace qor::cmd::api

namespace qor::desktop {
struct FormField;
}

namespace qor::layout {
struct LayoutParams;
}

namespace qor::model {
struct Asset;
struct Furniture;
struct LibraryMaterial;
struct Light;
struct Niche;
struct Object;
struct Opening;
struct OpeningOptions;
struct PlanOpening;
struct Region;
struct ResolvedSurface;
struct Room;
struct ShowerZone;
struct Solid;
struct Surface;
struct SurfaceFinish;
struct Wall;
struct WallItem;
}

namespace qor::ui {

class ClickCard;
class FadeEdge;
class FoldSection;
class InspectorNav;
class MoreBelow;
class ValueField;
class Workspace;
struct ToolSettings;

/// The property panel: one page for the pick, rebuilt after every change.
class Inspector : public QScrollArea {
    Q_OBJECT
public:
    /// What a page edits, shown in the header's subject card.
    struct Subject {
        QPixmap pixmap;
        QString title;
        QString detail;
    };
    /// A (value, shown text) choice of a drop-down row.
    using Choice = std::pair<QString, QString>;

    Inspector(Workspace* workspace, QWidget* parent);
    ~Inspector() override;

    // The panel and its pages.
    /// Builds the page for the current state now.
    void rebuild();
    /// Starts an empty page under construction; `rebuild` does this before it builds a page.
    void beginPage();
    /// Posts one rebuild; calls before it runs merge into it.
    void scheduleRebuild();
    void onDocumentChanged();
    /// True exactly while the main window shows its 3D view.
    void setView3d(bool on);
    /// Switches to a special page ("newTile", "importModel") and rebuilds at once.
    void openPage(const QString& name);
    /// Opens the generic form of a tool and rebuilds at once.
    void openToolForm(const QString& tool);
    /// Clicks the page's visible "replaceTile" button; false when there is none.
    bool clickReplaceTile();
    /// Asks before the program closes on an own tile typed into the editor and not saved (save,
    /// leave, cancel): true when the draft holds no change, is saved, or the user leaves it, which
    /// keeps it until the close is certain; false shows the editor with the draft (a refused save's
    /// reason at its field).
    bool leaveTileDraft();

    // Rows of the page being built.
    void addRow(QWidget* widget);
    void beginSection(const QString& title, QWidget* headerWidget = nullptr);
    void header(const QString& kicker, const QString& title, const QString& hint);
    QLabel* hintLine(const QString& text, const char* role);
    ValueField* valueField(const QString& label, int kind, const QString& unit, const QString& text,
                           const QString& argName, std::function<void(const QString&)> onCommit);
    QWidget* captionBlock(const QString& caption, QWidget* widget);
    ClickCard* clickRow(const QString& icon, const QString& title, const QString& detail, std::function<void()> onClick);
    /// A click row made in the parent, for rows built after the page.
    ClickCard* clickRowIn(QWidget* parent, const QString& icon, const QString& title, const QString& detail,
                          std::function<void()> onClick);
    /// `count` click rows made by `make` (index, parent) into the page: about two screens at once, the
    /// rest as they are scrolled to.
    void clickRows(int count, const std::function<QWidget*(int, QWidget*)>& make);
    QWidget* pairRow(QWidget* first, QWidget* second);
    void deleteButton(const QString& text, std::function<void()> onClick);
    void warningBanners(const std::vector<std::string>& texts);
    QWidget* comboRow(const QString& caption, const std::vector<Choice>& choices, const QString& current,
                      std::function<void(const QString&)> onChange);
    /// The "Внешние углы" choice; calls back with "butt", "miter" or "profile".
    QWidget* edgeJointRow(int joint, std::function<void(const QString&)> onChange);
    /// Mirrors a page button in the header once the page is scrolled.
    void addNavAction(QAbstractButton* button, const QString& icon);

    // Commands.
    bool run(const cmd::api::Call& call, ValueField* errorField, const QString& label);
    bool runCalls(const cmd::api::Script& script, ValueField* errorField);

    // Section navigation.
    void goToSection(int index);
    int sectionTop(int index) const;
    QString openStateKey() const;
    int sectionIndexByTitle(const QString& title) const;
    /// The index of the section holding the widget; -1 for one outside the sections.
    int sectionOf(const QWidget* widget) const;
    void scrollToSection(QPointer<FoldSection> section);
    /// Scrolls the field, with the refusal or hint under it, clear of the panel's header and fade once
    /// the rows are laid out.
    void bringIntoView(ValueField* field);
    void scrollMoreBelow();
    void layoutOverlays();

    // Page builders.
    void pageEmpty();
    void pageForSelection(const desktop::Selection& selection);
    void pageForItem(const model::Room& room, const desktop::Selection& selection);
    void pagePlan();
    void pageColumn(const std::string& columnId);
    void pageTool();
    /// A pick made with the form open: the form stays with what its inputs hold, and takes from the
    /// pick what the pick gives it (its room, face or item).
    void holdToolFormOverPick();
    QWidget* toolFormInput(const desktop::FormField& field);

    // The page of an active drawing tool.
    void pageDrawTool();
    void drawToolWall(ToolSettings& settings);
    void drawToolBox(ToolSettings& settings);
    void drawToolRegion(ToolSettings& settings);
    /// The niche tool's "Полки и отделка": shelves, their finish, seams and a row of niches.
    void nicheToolSection();

    // The page of a floor-plan wall.
    void pagePlanWall(const model::Wall& wall);
    /// The length fields of the straight segments, two to a row.
    void planWallLengths(const model::Wall& wall);
    /// The face rows of the room wall on the side the pick names; nothing without a side.
    void planWallFacing();
    /// The section "Проёмы" with the wall's plan openings and the door and window buttons.
    void planWallOpenings(const std::string& wallId);
    /// Selects the first room opening made from the plan opening; nothing when none is.
    void selectPlanOpening(const std::string& planOpeningId);

    // The page of a room.
    void pageRoom(const model::Room& room);
    void roomPropertiesSection(const model::Room& room);
    void roomWallsSection(const model::Room& room);
    void roomOpeningsSection(const model::Room& room);
    void roomObjectsSection(const model::Room& room);
    void pageRoomWall(const model::Room& room, int wall);
    QWidget* wallMaterialRow(const model::Room& room, int wall);
    /// The ghost button "Развёртка" that opens the elevation of the room wall.
    QPushButton* elevationButton(int wall);
    /// The plan opening's page for an opening that comes from the plan, else the opening page.
    void pageRoomOpening(const model::Room& room, const model::Opening& opening);
    void pageOpening(const model::Room& room, const model::Opening& opening);
    void pagePlanOpening(const model::Room& room, const model::Opening& opening, const model::PlanOpening& planOpening);

    // Doors and windows.
    /// Runs "opening.style" with the partial style object as one undo step under the label.
    void sendOpeningStyle(const std::string& roomId, const std::string& openingId, nlohmann::json style,
                          const QString& label);
    /// Runs "opening.style" with "toggle": the tool opens a closed opening and closes an open one.
    void toggleOpening(const std::string& roomId, const std::string& openingId);
    /// A length field of a style number: a readable commit sends {key: number}, else "Введите число".
    ValueField* styleNumberField(const model::Room& room, const model::Opening& opening, const QString& caption,
                                 double value, const char* key, const QString& label);
    /// The front view and the open/close panel of a door or window; nothing for other kinds.
    void openingPreview(const model::Room& room, const model::Opening& opening);
    /// The open/close button, slider and value; null when the opening cannot open.
    QWidget* openingAnglePanel(const model::Room& room, const model::Opening& opening);
    /// The leaf, frame and fittings sections of a door, the sash, frame and sill sections of a window.
    void openingStyleSections(const model::Room& room, const model::Opening& opening);
    /// "Открывание": kind, side and hand, mirror and flip, threshold and the floor in the doorway.
    void doorSection(const model::Room& room, const model::Opening& opening);
    void doorLeafSection(const model::Room& room, const model::Opening& opening);
    void doorFrameSection(const model::Room& room, const model::Opening& opening);
    void windowSashSection(const model::Room& room, const model::Opening& opening);
    void windowFrameSection(const model::Room& room, const model::Opening& opening);

    void pageShower(const model::Room& room, const model::ShowerZone& zone);
    void showerDrainRows(const model::Room& room, const model::ShowerZone& zone);
    void showerLevelRows(const model::Room& room, const model::ShowerZone& zone);
    void showerLinearRows(const model::Room& room, const model::ShowerZone& zone);
    void showerDrainCover(const model::Room& room, const model::ShowerZone& zone);
    /// Runs "shower.setZone" on the zone with the arguments besides "room" and "zone".
    void setShowerZone(const model::Room& room, const model::ShowerZone& zone, nlohmann::json args, ValueField* target);
    ValueField* showerLengthField(const model::Room& room, const model::ShowerZone& zone, const QString& label,
                                  const QString& text, const char* name);

    // The size of a block.
    /// Width and depth of a rectangular footprint side by side, else the hint of its size.
    void solidFootprintRows(const model::Room& room, const model::Solid& solid);
    /// "Высота" and "Низ от пола" side by side.
    void solidLevelRows(const model::Room& room, const model::Solid& solid);
    /// The section "Размеры блока" for a face of a block not made from the plan; nothing otherwise.
    void solidSection(const model::Room& room, const std::string& key);

    // The page of a face.
    void pageSurface(const model::Room& room, const std::string& key, bool standAlone);
    bool surfaceFinishHeader(const model::Room& room, const std::string& key, const model::SurfaceFinish* finish,
                             const model::ResolvedSurface* resolved, const desktop::Selection& pick);
    void surfaceRegionsOnly(const model::Room& room, const std::string& key, const model::SurfaceFinish& finish,
                            const model::Surface& face, const model::SurfaceFinish* own,
                            const model::ResolvedSurface* resolved, const desktop::Selection& pick);
    void surfaceTileCard(const desktop::Selection& pick, const model::SurfaceFinish& finish, int slot);
    void surfaceVariantsRow(const model::SurfaceFinish& finish, const desktop::Selection& pick);
    void surfaceLayoutSection(const model::SurfaceFinish& finish, const model::ResolvedSurface* resolved,
                              const desktop::Selection& pick);
    void surfaceCutSummary(const model::ResolvedSurface& resolved);
    QWidget* jointRow(const desktop::Selection& pick, double joint, bool fromCard);
    QWidget* rotateRow(const desktop::Selection& pick, double angle);
    QWidget* rotateControls(double angle, std::function<void(double)> apply);
    void startShiftPad(const desktop::Selection& pick, const model::ResolvedSurface* resolved,
                       const model::SurfaceFinish& finish);
    void shiftPad(const layout::LayoutParams& params, std::function<cmd::api::Call(double, double)> makeCall);
    QVBoxLayout* advancedFold(const QString& key);
    QWidget* groutRow(const model::SurfaceFinish& finish, const desktop::Selection& pick);
    void startSection(const model::Room& room, const std::string& key, const model::SurfaceFinish& finish);
    void startAnchorRow(const model::Room& room, const std::string& key, const model::SurfaceFinish& finish,
                        const desktop::Selection& pick, const model::ResolvedSurface* resolved);
    void startMarkerRows(const desktop::Selection& pick, const model::ResolvedSurface* resolved, bool wall);
    void startOptionsRow(const model::Room& room, const std::string& key, const desktop::Selection& pick,
                         const model::ResolvedSurface* resolved);
    QToolButton* openingStartButton(const model::Room& room, int wall, bool floor, const desktop::Selection& pick);
    QToolButton* startFromItemButton(const model::Room& room, int faceWall, bool isFloor, const desktop::Selection& face);
    bool pageZone(const model::Room& room, const std::string& key);
    void zoneLayoutRows(const desktop::Selection& zone, const model::Region& region);
    void zonesSection(const model::Room& room, const std::string& key, const model::SurfaceFinish& finish,
                      const model::Surface& face);
    void regionsHeader(const model::Room& room, const std::string& key, const model::SurfaceFinish& finish,
                       const model::Surface& face, bool asSection);
    void regionCard(const desktop::Selection& pick, const model::Region& region, const std::vector<Choice>& patterns);
    ValueField* regionNameField(const desktop::Selection& pick, const model::Region& region);
    void regionAddRow(const desktop::Selection& pick, const std::string& key, const model::SurfaceFinish& finish,
                      const model::Surface& face);
    // Materials of faces, blocks and products.
    /// What one material section edits, what it shows now and how it labels its steps.
    struct MaterialTarget {
        std::string tool;      ///< "solid.setMaterial", "surface.setMaterial" or "object.setMaterial"
        std::string key;       ///< argument naming the item: "solid", "surface" or "object"
        std::string room;
        std::string id;        ///< block id, face key or object id
        std::string material;  ///< current material id; empty for none
        std::string color;     ///< current "#RRGGBB"; empty when the material's own colour applies
        QString setLabel;
        QString clearLabel;
        QString colorLabel;
        QString title;
        QString noneText;
        std::vector<std::string> categories;  ///< empty admits all
        std::string part;  ///< sent as "part" when not empty; "metal" hides the brush
    };
    void materialSection(const MaterialTarget& target);
    /// The material rows of any face; true when the face is finished with a material.
    bool faceMaterialSection(const model::Room& room, const std::string& key, bool standalone);
    bool surfaceMaterialRows(const model::Room& room, const std::string& key, bool standalone);
    void blockMaterialRows(const model::Room& room, const model::Solid& solid);
    void blockTransformSection(const model::Room& room, const model::Solid& solid);
    void salonSection(const model::Room& room, const std::string& key, const model::SurfaceFinish* finish,
                      const model::ResolvedSurface* resolved);
    void salonBaseSection(const desktop::Selection& face, const model::SurfaceFinish& finish,
                          const model::ResolvedSurface* resolved);

    // Niches, blocks and the bath screen.
    void pageNiche(const model::Room& room, const model::Niche& niche);
    void nicheLedControls(const model::Room& room, const model::Niche& niche);
    void nicheShelvesSection(const model::Room& room, const model::Niche& niche);
    void nicheFitSection(const model::Room& room, const model::Niche& niche);
    void pageSolid(const model::Room& room, const model::Solid& solid);
    /// One click row per face whose key starts with the prefix, in the room's face order.
    void faceRows(const model::Room& room, const std::string& prefix);
    void bathScreenCard(const model::Room& room, const model::Object& bath, const model::Asset& asset);
    void bathScreenRecess(const model::Room& room, const std::string& bathId, const model::Solid& screen);

    // The page of a placed product.
    void pageObject(const model::Room& room, const model::Object& object);
    void objectPositionSection(const model::Room& room, const model::Object& object, const model::Asset* asset);
    void objectSizeSection(const model::Room& room, const model::Object& object, const model::Asset& asset);
    void objectMountSection(const model::Room& room, const model::Object& object, const model::Asset& asset);
    void objectLinkHints(const model::Room& room, const model::Object& object);
    /// The line that names the walls a block or a zone goes with, by the numbers the wall buttons
    /// give; none for one bound to no wall.
    void wallsLinkHint(const model::Room& room, const std::vector<int>& walls);
    /// The lines that name the block a block or an object stands on and, when that corner of it
    /// stands against walls, the corner it keeps its place to; none for one on no block.
    void blockLinkHint(const model::Room& room, const std::string& hostSolid, int hostCorner);
    void objectClearancesSection(const model::Room& room, const model::Object& object, const model::Asset* asset);
    void salonNoTileUnder(const model::Room& room, const model::Object& object);
    void objectDetailMaterials(const model::Room& room, const model::Object& object);
    /// The colours of the model's visible details; false when it has none.
    bool factoryColorRow(const model::Room& room, const model::Object& object, const model::Asset& asset);

    // The page of a parametric furniture module.
    void pageFurniture(const model::Room& room, const model::Object& object, const model::Asset& asset);
    void furnitureSizeSection(const model::Room& room, const model::Object& object, const model::Asset& asset);
    void furnitureModuleSection(const model::Room& room, const model::Object& object, const model::Furniture& options);
    void laundryModuleRows(const model::Room& room, const model::Object& object, const model::Furniture& options,
                           const std::function<void(nlohmann::json)>& setModule);
    void furnitureMaterialSection(const model::Room& room, const model::Object& object, const model::Furniture& options);
    void furniturePriceRow(const model::Furniture& options, const std::array<double, 3>& size);

    /// Every pattern as (id, name), built-in ones first.
    static std::vector<Choice> patternChoices();
    /// Opens the tile search popup under the anchor; one at a time.
    void openTilePicker(QWidget* anchor, std::function<void(const std::string&)> onPick);

    // The salon rows of a face that reach past its layout, and the items of a wall.
    void salonDecorButtons(const model::Room& room, const desktop::Selection& face, bool wall, int wallIndex);
    void salonPanelsAndDecors(const model::Room& room, const desktop::Selection& face, const model::SurfaceFinish* finish,
                              bool wall, int wallIndex);
    void salonEverywhere(const model::Room& room, const model::SurfaceFinish* finish, bool wall, int wallIndex);
    void salonWallItems(const model::Room& room, int wall);
    /// A decor card of a face's salon rows and the parts of it that change with the decor.
    struct DecorCard {
        QPointer<ClickCard> card;
        QLabel* title = nullptr;
        QLabel* detail = nullptr;
        QPushButton* remove = nullptr;
    };
    /// The decor cards of the rows last built, in order, and the cards of the build before to take over.
    struct DecorCards {
        std::vector<DecorCard> built;
        std::vector<DecorCard> spare;
        std::size_t nextSpare = 0;
    };
    /// A decor card in the parent with the title and subtitle, its remove button not yet connected.
    DecorCard newDecorCard(QWidget* parent, const QString& name, const QString& size);
    /// Moves a card of the page shown out of its layout into the parent, gives it the texts and
    /// unhooks its button.
    DecorCard reuseDecorCard(const DecorCard& row, QWidget* parent, const QString& name, const QString& size);
    /// The add menu of a wall's items, a child of `parent`; the caller runs it.
    QMenu* wallAddMenu(QWidget* parent, const std::string& roomId, int wall);
    /// Arms the pick that places a fixture's outlets (or one outlet of the line) at the next click on a wall.
    void startWaterPlace(const std::string& fixture, const std::string& outlet);
    void pageWallItem(const model::Room& room, const model::WallItem& item);

    // Lights, the light tool and the project's lighting.
    void pageLight(const model::Room& room, const model::Light& light);
    void lightParamsSection(const model::Room& room, const model::Light& light);
    void lightPositionSection(const model::Room& room, const model::Light& light);
    /// The hint that the light is fitted on an object of the room and goes with it; none otherwise.
    void lightHostHint(const model::Room& room, const model::Light& light);
    /// Runs "light.set" on the light with the one argument; a refusal goes under the field.
    void runLightSet(const std::string& roomId, const std::string& lightId, const std::string& key,
                     const nlohmann::json& value, ValueField* field);
    void pageLightTool();
    void stripToolOptions();
    void addPerimeterStrip(const model::Room& room, bool profile);
    void sceneLighting();

    // The own-tile editor.
    /// Opens the editor on a catalogue tile: an edit of an own tile, else (or when asked) a copy.
    void openTileEditor(const std::string& tileId, bool copy);
    void pageNewTile();
    void tileUsageBanner();
    void tileSaveBar(const std::vector<ValueField*>& errorFields);
    void tileMoreSection();
    /// Stores the draft in the own library, a new tile laid on the selected face too when `lay`;
    /// false when refused, the refusal shown in the error line or at its field.
    bool saveTile(QLabel* errorLine, const std::vector<ValueField*>& errorFields, bool lay);
    void deleteOwnTile(const std::string& tileId);
    /// A field whose every edit stores its text, as typed, into the draft's text and calls refresh.
    ValueField* boundField(const QString& label, int kind, const QString& unit, std::string& target,
                           const QString& argName, std::function<void()> refresh);
    std::vector<ValueField*> tileCardSection(const std::function<void()>& refresh);
    std::vector<ValueField*> tilePriceSection(const std::function<void()>& refresh);
    ValueField* tileColorSection(const std::function<void()>& refresh);
    void tileColorFromPhoto();
    void tileFacesSection();
    /// Adds a picture cell to the grid, after the cells it holds.
    void tileFaceCell(QGridLayout* grid, const QImage& thumbnail, const QString& caption, std::function<void()> remove);
    void addTilePhotos(const QStringList& paths);
    /// Reads the chosen pictures on a worker, each refused past kLargestChosenPictureBytes, empty or
    /// no picture; `take` gets the paths taken and the refusals (one a line) on the window's thread,
    /// unless another draft has come meanwhile.
    void checkTilePictures(const QStringList& paths, std::function<void(const QStringList&, const QString&)> take);
    void tileReliefSection();
    void faceReliefBlock(int index);
    /// The row of the picture's normal (or roughness) map; a proportion warning goes to the page first.
    QWidget* tileMapRow(int index, bool normal, QSize pictureSize);
    void chooseTileMap(int index, bool normal);
    void clearTileMap(int index, bool normal);
    void faceReliefRow(int index);
    /// Builds the picture's normal map from its photo at the strength and shows it, or the failure.
    void setFaceRelief(int index, const QString& colorPath, int strength);
    /// Puts another draft in the own-tile editor; what went wrong with the one before goes with it.
    void replaceTileDraft(desktop::TileDraft draft);

    // The model import page.
    struct ImportDraft;
    void pageImportModel();
    bool importFileRow();
    /// Shows the page with a new draft for the model file and has the import program read it on a
    /// worker; the page fills in when the read ends. A read under way for an earlier file stops.
    void loadImportModel(const QString& path);
    /// «Читаю модель…» with a cancel, while the file is read.
    void importReadingRow();
    /// Drops the model being imported (its read stops with it) and leaves the import page.
    void leaveImportPage();
    ValueField* importNameKind(double modelHeight);
    void importUnitsSection(const QString& note, bool plausible);
    void importOrientationSection();
    void importButtons(ValueField* name, ValueField* mount, ValueField* price, double width, double depth, double height);

    /// Asks for files to open: (title, start folder, filter, several) to the chosen paths, none when cancelled.
    using FileChooser = std::function<QStringList(const QString& title, const QString& folder, const QString& filter,
                                                  bool multiple)>;
    /// The platform's open-file dialogs over the panel; tests answer in their place.
    FileChooser chooseOpenFile;
    /// Opens the dialog that applies a wall's finish to other walls (anchor, room, wall); set by the window.
    std::function<void(QWidget* anchor, const model::Room& room, int wall)> applyToWallsDialog;

    Workspace* workspace;
    QWidget* container = nullptr;
    QPointer<QWidget> page;     ///< the page shown
    QWidget* building = nullptr;  ///< the page under construction
    QVBoxLayout* pageLayout = nullptr;
    QVBoxLayout* rowLayout = nullptr;
    std::vector<QPointer<ValueField>> fields;
    std::vector<QPointer<FoldSection>> sections;
    std::vector<std::pair<QString, QPointer<QAbstractButton>>> navActions;
    QString kicker;
    QString title;
    QPointer<QLabel> titleLabel;
    Subject subject;
    QString specialPage;
    QString toolForm;
    /// What the open form's inputs held when another room was chosen in it: the form is built again
    /// for that room with them, until it is closed or opened anew.
    std::shared_ptr<nlohmann::json> toolFormKept;
    /// What the open form's inputs hold now; an empty object once its page is gone.
    std::function<nlohmann::json()> toolFormHeld;
    QPointer<QLabel> formStatus;
    QString focusName;      ///< argument name of the field that had the focus when a rebuild began
    int focusOrdinal = -1;  ///< its place among the fields of that name
    bool focusEditing = false;  ///< that field held typed text not yet committed
    QString focusText;          ///< the text it held
    int focusCursor = 0;        ///< the cursor's place in that text
    bool focusHeld = false;     ///< that text was left open as another program took the focus
    bool routingError = false;  ///< a refusal is moving the focus to its field
    int modalChildren = 0;      ///< menus and dialogs of the page whose loops are running
    std::vector<QPointer<QWidget>> heldPages;  ///< pages retired while such a loop ran
    bool rebuildPending = false;
    bool selectionChangedFlag = false;
    bool view3d = false;
    int currentSection = -1;
    QTimer debounce;
    InspectorNav* nav = nullptr;
    FadeEdge* fade = nullptr;
    MoreBelow* moreBelow = nullptr;
    QPropertyAnimation* scrollAnimation = nullptr;
    QPointer<QWidget> tilePicker;
    desktop::TileDraft tileDraft;
    bool tileDeleteConfirm = false;  ///< the own-tile editor shows the delete confirmation
    QString tileReliefError;         ///< why the draft's last relief from a photo failed; empty after a success
    QString tilePhotoError;          ///< why photos last chosen for the draft's faces were refused; empty when none was
    std::uint64_t tileDraftNumber = 0;  ///< counts the drafts put in place, so a check for one gone is dropped
    std::shared_ptr<ImportDraft> importDraft;  ///< the model import under way; none when none is
    /// How many rows each list that builds its rows in order had built on the page shown, in page
    /// order, and how many such lists the page under construction has made so far.
    std::vector<int> orderedRowsBuilt;
    std::size_t orderedRowsMade = 0;
    /// The decor cards last built; the next build of the rows takes them over from the page shown.
    std::shared_ptr<DecorCards> decorCards;

Q_SIGNALS:
    void openWall(int wallIndex);
    void showCatalog();
    /// The catalogue is to open where the object of the id is, with it selected.
    void showCatalogItem(const QString& assetId);
    void startTool(int tool);
    void openPatternEditor(std::string patternId);

protected:
    void resizeEvent(QResizeEvent* event) override;
    /// Esc that no row of the page took ends a drawing tool, as its page's way back says.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dispatch();
    void retirePage();
    void restoreFocus();
    /// Runs the loop of a menu or dialog opened from the page; a page retired meanwhile is kept
    /// until the last such loop ends, so that nothing the loop returns to is deleted under it.
    void runPageModal(const std::function<void()>& loop);
    void buildOverlays();
    void updateNav();
    void restoreSection();
    void focusSection(FoldSection* section);
    void setPageMargins();
    /// The form's apply, preview and close buttons and its status line; a collector that answers null
    /// (a field refused its text) sends nothing.
    void formActions(const cmd::api::Tool& tool, const std::function<nlohmann::json()>& collector);
    /// Shows a form's refusal under the inputs of its argument, else in the status line, where an
    /// argument of the tool is named by its field's label.
    void formError(const cmd::api::Tool& tool, const cmd::api::Error& error);
    /// Scrolls the first field that shows a refusal into view and gives it the focus.
    void showFirstRefusedField();
    /// Shows a failed script's message under its field, or as a level-2 message.
    void routeError(const cmd::api::ScriptResult& result, ValueField* errorField);
};

/// A drawing tool's size that no tool bounds from above is held to the largest size the program
/// makes of a door, a window or a block.
inline constexpr double kLargestToolLength = 10000.0;
/// The parameter `arg` of the registered tool `tool`.
const cmd::api::Param& toolParam(const char* tool, const char* arg);
/// The parameter with kLargestToolLength as its maximum where it has none.
cmd::api::Param boundedToolParam(const cmd::api::Param& param);
/// A tool's length setting kept within the bounds of `param` as boundedToolParam has them: a text
/// outside them is refused under the field and leaves the setting as it was.
ValueField* boundedToolField(Inspector* panel, const QString& caption, double& setting, const QString& argName,
                             const cmd::api::Param& param);
/// A drawing tool's length setting and the argument of its tool it is sent as.
struct ToolSize {
    std::string_view arg;
    double* setting = nullptr;
};
/// The setting of `sizes` sent as `param` of the tool `tool` held within `param` under the current
/// room's ceiling (the floor's height on the plan) less the setting among `sizes` of the size the
/// ceiling pairs with it (cmd::api::ceilingPaired; none among them: nothing), read as the text is
/// typed; `first`, when given, names a fault that binds before these bounds. A refused text stays
/// under the field and leaves the setting as it was.
ValueField* underCeilingField(Inspector* panel, const QString& caption, std::string_view tool,
                              const cmd::api::Param& param, const QString& argName, const std::vector<ToolSize>& sizes,
                              std::function<QString(const QString&)> first = {});
/// Why a length typed for a drawing tool cannot become the value of the tool parameter: outside its
/// bounds, quoted as typed; empty when it is accepted.
QString toolLengthRefusal(const cmd::api::Param& param, const QString& typed);
/// Why the typed width or height leaves a door or a window no room for its frame, quoted as typed;
/// empty when it leaves room or is not a length.
QString openingSideTypedRefusal(model::OpeningKind kind, const model::OpeningOptions& style, const QString& typed);
/// The door's or window's size or sill setting typed for the tool that places it, refused as the
/// panel refuses it on a placed opening: the bounds of the argument `arg` ("w", "h" or "y") and, for
/// the size, room for the frame; empty when it is accepted.
QString openingToolRefusal(model::OpeningKind kind, const std::string& arg, const QString& typed);

/// One position of a door as an 84 × 64 icon at the device pixel ratio: the wall band, the floor of
/// the room below it, and the leaf with its swing arc or the slid leaf.
QPixmap doorPositionIcon(bool opensOutward, bool leftHanded, int doorKind, const Theme::Palette& palette, double ratio);

/// The eight base materials of walls and blocks as (JSON value, text), concrete first.
std::vector<Inspector::Choice> substrateOptions();

}  // namespace qor::ui
