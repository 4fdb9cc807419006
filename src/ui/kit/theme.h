#pragma once

#include <QColor>
#include <QObject>
#include <QtCore/qcontainerfwd.h>

#include <functional>

class QEvent;
class QFont;
class QString;

namespace qor::ui {

/// The one process-wide source of the interface's colours, layout metrics and fonts. Widgets read
/// it when they paint or build; those that cache colours, fonts or pixmaps refresh on `changed`.
class Theme : public QObject {
    Q_OBJECT
public:
    /// The 96 named colours of the current mode; every entry is invalid until the first `apply`.
    struct Palette {
        QColor shell; ///< Surface of panels, top bar, tool strip, menus, lists, headers and splitter handles; window background of the application palette; tool-bar panels
        QColor container; ///< Assistant bar; fill of a disabled plain push button; fill of a read-only or disabled text field
        QColor high; ///< Fill of a plain push button, of the progress and slider tracks and of keyboard-key labels
        QColor raised; ///< Cards, text edits, tables; base colour of the application palette; fill of text fields, check boxes, radio buttons and the slider knob
        QColor canvas; ///< Main window, canvas, side rail, dock and status strip background
        QColor sunken; ///< Style-sheet token "%sunken%" (no selector of the template uses it)
        QColor surface; ///< Copy of `shell`
        QColor panel; ///< Copy of `shell`; background that fade edges and overlay strips of panels blend into
        QColor chip; ///< Copy of `raised`; fill of chips and of inactive drag handles on the plan
        QColor hover; ///< Mix of `shell` toward `text` by 0.08; hover background of menu items, list rows and flat cards
        QColor pressed; ///< Mix of `shell` toward `text` by 0.12; pressed background of the main menu button
        QColor border; ///< Hairlines, frames, dividers, grid lines
        QColor borderStrong; ///< Hovered card border; fill of a disabled checked box and of the disabled slider fill
        QColor text; ///< Primary text
        QColor muted; ///< Secondary text, placeholder text, arrows and chevrons
        QColor faint; ///< Disabled text (disabled group of the application palette)
        QColor accent; ///< Selection, links, focus rings, text-edit selection; highlight colour of the application palette
        QColor accentLight; ///< Lighter step of `accent`
        QColor accentDark; ///< Darker step of `accent`
        QColor accentText; ///< Text on `accent`
        QColor soft; ///< Fill of the "soft" button variant
        QColor brand; ///< Brand colour: plan selection marks, active handles, start marker, 3D selection
        QColor brandSoft; ///< Mix of `canvas` toward `brand` by 0.1: tinted plates behind brand-marked items
        QColor onBrand; ///< Text and marks on `brand`
        QColor handleHalo; ///< Halo square drawn under plan drag handles; handle fills of the arc and start-point tools
        QColor inverse; ///< Emphasised hint bubble on the plan (instead of `tooltip`)
        QColor onInverse; ///< Text on `inverse`
        QColor danger; ///< Error text and marks; "danger" variant text
        QColor dangerSoft; ///< Error banner; fill of a text field in error
        QColor warning; ///< Warning text and icons; "warn" variant text
        QColor warnSoft; ///< Warning banner and chip; "warn" variant fill
        QColor warnLine; ///< Style-sheet token "%warnline%" (no selector of the template uses it)
        QColor success; ///< Positive state (seam check: joint in line)
        QColor tooltip; ///< Tool-tip and hint-bubble fill
        QColor tooltipText; ///< Tool-tip and hint-bubble text
        QColor shadow; ///< Drop shadows of floating bars, dialogs, the splash and the coach
        QColor sun; ///< Sun symbol of the sun dial
        QColor axisX; ///< 3D axis colour X
        QColor axisY; ///< 3D axis colour Y
        QColor axisZ; ///< 3D axis colour Z
        QColor seamGridA; ///< 3D tile-joint grid, first line set (drawn at 0.85 alpha)
        QColor seamGridB; ///< 3D tile-joint grid, second line set
        QColor paper; ///< Drawing sheets, offer pages and raster room pictures
        QColor markToneA; ///< Brand mark, first tone
        QColor markToneB; ///< Brand mark, second tone
        QColor markAccent; ///< Brand mark, accent element
        QColor canvasAlt; ///< Copy of `canvas`; veil over unavailable catalogue cards (at `dimAlphaPercent`)
        QColor shellAlt; ///< Copy of `shell`
        QColor containerAlt; ///< Copy of `container`
        QColor highAlt; ///< Copy of `high`
        QColor raisedAlt; ///< Copy of `raised`
        QColor ghostTint; ///< Copy of `text`: tint of "ghost" buttons, underline of the current tab
        QColor mutedAlt; ///< Copy of `muted`
        QColor outline; ///< Field and control outlines (text fields, unchecked boxes and radios, outlined tool buttons when checked)
        QColor outlineStrong; ///< Copy of `borderStrong`
        QColor clientFill; ///< Copy of `accent`: fill of the "client" button variant
        QColor onClient; ///< Copy of `accentText`: text on "client" buttons
        QColor secondary; ///< Selected rows, selected cards, checked toggles and tool buttons
        QColor onSecondary; ///< Text on `secondary`
        QColor primaryFill; ///< Copy of `text`: fill of "primary" buttons, checked boxes, checked radios, progress and slider fill
        QColor onPrimary; ///< Copy of `shell`: text and check marks on `primaryFill`
        QColor dangerAlt; ///< Copy of `danger`
        QColor dangerSoftAlt; ///< Copy of `dangerSoft`
        QColor warnSoftAlt; ///< Copy of `warnSoft`
        QColor tileFill; ///< Tile face without colour or texture (swatches, thumbnails, pattern pieces, laid faces)
        QColor tileLine; ///< Tile outlines of pattern icons and previews; unset state of estimate marks
        QColor tileMark; ///< Set state of estimate marks
        QColor narrowCut; ///< Narrow cut pieces on laid faces and their label
        QColor cutFill; ///< Cut pieces on laid faces
        QColor pieceFill; ///< Pieces of the pattern editor and of pattern swatches
        QColor joint; ///< Joint (grout) colour behind tiles on the plan, in pattern icons and thumbnails
        QColor roomFill; ///< Room floor fill on the plan, the tour plan and recent-project thumbnails
        QColor hatchInk; ///< Hatching of narrow-cut labels
        QColor wallLine; ///< Plan view: room drawing lines; estimate pictures
        QColor wallFill; ///< Plan view and tour plan: wall fill, also as a hatched brush
        QColor ink; ///< Plan view room and object symbols; asset placeholders; estimate stamp; opening schematics
        QColor wallFillAlt; ///< Plan view: fill of the whole-floor plan walls
        QColor objectFill; ///< Object fill on the plan and in asset placeholders
        QColor objectLine; ///< Object and furniture outlines (2 px) on the plan
        QColor planCanvas; ///< Copy of `canvas`
        QColor glassPlan; ///< Plan view: fills drawn along walls (openings)
        QColor water; ///< Shower zones and drains on the plan
        QColor blueLine; ///< Drawing colour
        QColor redLine; ///< Drawing colour
        QColor brownLine; ///< Drawing colour
        QColor paleTint; ///< Drawing colour
        QColor grid; ///< Plan view backdrop drawing and start-sheet decoration
        QColor lineInk; ///< Thin drawing lines of thumbnails, estimate marks and wall items
        QColor previewBg; ///< Background of tile and pattern previews
        QColor tileLight; ///< Face painting: light tile tone
        QColor tileDark; ///< Face painting: dark tile tone
        QColor glass; ///< Glass of door and window schematics
        QColor photoBg; ///< Photo view and panorama strip background
        QColor photoText; ///< Photo view and panorama strip text
        QColor backdropA; ///< 3D view backdrop, first colour
        QColor backdropB; ///< 3D view backdrop, second colour
    };

    /// Integer layout metrics in pixels (milliseconds for names ending in Ms, percent for Percent);
    /// the last four are the corner radii of the style sheet and the proxy style.
    struct Metrics {
        int topBarHeight = 44; ///< Height of the top bar and of workspace tabs
        int editorBarHeight = 40; ///< Height of the pattern editor tool bar
        int pillHeight = 32; ///< Pill height reference: the estimate total pill and the status pills are this minus 4
        int spaceL = 16; ///< Large spacing and margins
        int spaceM = 12; ///< Medium spacing and margins
        int spaceS = 8; ///< Small spacing and margins; gap between a navigation icon and its text
        int spaceXs = 4; ///< Extra-small spacing
        int iconSize = 18; ///< Tool-bar icon size
        int iconSmall = 16; ///< Small and button icon size
        int rowHeight = 30; ///< Height of list rows, header sections and one-line controls; minimum height of push buttons, combo boxes and line edits
        int sidePanelWidth = 460; ///< Width of the photo window and room-tour side panels
        int handleSize = 7; ///< Side of drag handles on the plan
        int pickRadius = 12; ///< Pick distance on the plan, the tour plan and the pattern canvas
        int dimTick = 3; ///< Tick length of plan dimensions
        int dimGap = 2; ///< Small gap: plan dimension labels; separator bars of estimate sheets
        int roomMiniSize = 34; ///< Side of room thumbnails
        int sunDialSize = 188; ///< Side of the sun dial
        int swatchLarge = 48; ///< Large swatch of inspector pages
        int landscapeButton = 48; ///< Side of landscape choice buttons
        int seamMarkWidth = 3; ///< Width of seam-check marks
        int patternSnap = 12; ///< Snap distance of the pattern canvas
        int patternHandle = 26; ///< Handle offset of the pattern canvas selection
        int startMarkerSize = 104; ///< Length of the start-point marker's guide lines
        int animationMs = 200; ///< Widget animation duration in ms (style hint) and overlay animations
        int slideMs = 160; ///< Slide and fade duration in ms of floating bars and the splash
        int slideDistance = 8; ///< Slide distance in px of floating bars
        int planAnimMs = 250; ///< Duration in ms of plan view animations (progress = elapsed time / duration)
        int debounceMs = 220; ///< Delay in ms of deferred updates of the catalogue panel and of the lesson coach's checks
        int floatInset = 12; ///< Inset of floating panels from the edges of their area
        int downloadsSearchWidth = 280; ///< Base width of the downloads window search field (used at three quarters)
        int catalogWideWidth = 396; ///< Catalogue width from which cards use the wide layout
        int catalogRowHeight = 48; ///< Row height of catalogue lists and trees
        int jumpBarHeight = 20; ///< Height of the catalogue jump bar, plus `spaceXs`
        int targetPlateHeight = 34; ///< Height of the target face plate
        int catalogCardGap = 10; ///< Gap between catalogue cards
        int catalogThumb = 120; ///< Thumbnail side of catalogue cards
        int catalogTitleHeight = 18; ///< Title line height of catalogue cards
        int catalogCardHeight = 110; ///< Card height of the catalogue list
        int catalogLogoHeight = 24; ///< Height to which pictures in catalogue header rows are scaled
        int downloadsRowHeight = 52; ///< Row height of the downloads list
        int downloadsThumb = 36; ///< Thumbnail side of the downloads list
        int rowIconSize = 36; ///< Icon box of downloads and cloud list rows
        int downloadsStatusWidth = 148; ///< Status column width of the downloads list
        int barThickness = 4; ///< Thickness of the progress bars of the downloads window
        int downloadsWidth = 760; ///< Initial width of the downloads window
        int downloadsHeight = 680; ///< Initial height of the downloads window
        int cloudRowHeight = 52; ///< Row height of the cloud project list
        int cloudVisibleRows = 5; ///< Number of rows that the cloud project list shows (a count, not pixels)
        int cloudDialogWidth = 520; ///< Width of the cloud project dialog
        int tourPointRadius = 9; ///< Radius of shot points on the tour plan
        int tourPointHit = 26; ///< Pick radius of shot points on the tour plan
        int tourMinHeight = 300; ///< Minimum height of the tour plan and panorama strip
        int dimAlphaPercent = 55; ///< Opacity in percent of the canvas veil over unavailable catalogue cards
        int estimateWideWidth = 1100; ///< Estimate table width from which extra columns are shown
        int estimateRowHeight = 52; ///< Row height of the estimate table
        int sheetGroupGap = 16; ///< Space above group separators of estimate sheets
        int estimateQtyWidth = 96; ///< Width of estimate editors and of the value column of estimate sheets
        int estimateThumb = 40; ///< Thumbnail side of estimate rows
        int estimateNameWidth = 340; ///< Name column width of the estimate table
        int sheetRowHeight = 28; ///< Row height of estimate sheet groups
        int sheetMarkSize = 8; ///< Side of the inclusion marks of estimate sheets
        int sheetMarkInset = 3; ///< Small inset of estimate sheet marks
        int estimateMaxWidth = 1280; ///< Maximum width of the estimate view
        int sheetColumnS = 104; ///< Minimum width of estimate sheet value columns
        int sheetColumnL = 184; ///< Minimum width of the estimate sheet name column
        int sheetIcon = 14; ///< Icon size of estimate sheet rows
        int warningGap = 8; ///< Gap of warning rows
        int railWidth = 76; ///< Width of the side rail
        int railButton = 50; ///< Height of side-rail buttons
        int panelWidth = 480; ///< Default width of the left side panel
        int panelWidthS = 340; ///< Default width of the right side panel; width of the welcome side column on windows at least 1000 px wide
        int homeWidth = 960; ///< Least canvas width beside docked side panels (narrower: the panels float)
        int splashWidth = 560; ///< Width of the splash
        int splashHeight = 340; ///< Height of the splash
        int splashMarkSize = 116; ///< Brand mark size on the splash
        int brandMarkSize = 18; ///< Brand mark size on the menu button
        int workSlotMark = 20; ///< Brand mark size in the status-bar work slot
        int statusHeight = 48; ///< Height of the status bar and its pills
        int lessonStep = 36; ///< Vertical inset of the lesson canvas area taken off at its top and its bottom
        int coachPulseMs = 2000; ///< Pulse duration in ms of the coach highlight
        int coachDelayMs = 700; ///< Delay in ms after a completed coach step before the coach moves on
        int coachRingWidth = 3; ///< Ring width of the coach highlight
        int coachRingGap = 10; ///< Ring gap of the coach highlight
        int coachRadius = 6; ///< Corner radius of the coach highlight
        int lessonCardWidth = 360; ///< Text width of the coach bubble; catalogue previews use two thirds of it
        int lessonMargin = 16; ///< Margin of the coach bubble
        int lessonTitleSize = 17; ///< Font size in px of coach titles
        int lessonLineHeight = 20; ///< Line height in px of coach texts
        int radiusXs = 3; ///< Corner radius: swatches, check boxes, progress and slider tracks (style-sheet "%rxs%")
        int radiusS = 4; ///< Corner radius: buttons, fields, tool-tips, chips, menu items (style-sheet "%rs%")
        int radiusM = 6; ///< Corner radius: cards, menus, banners, framed areas (style-sheet "%rm%")
        int radiusL = 8; ///< Corner radius of floating panels and the splash
    };

    /// The single instance, made on first use (thread-safe) and destroyed at program exit.
    static Theme& instance();

    /// Resolves the mode (0 follow the platform, 1 light, 2 dark), fills the palette, installs the
    /// proxy style, the application palette, font and style sheet, and emits `changed`.
    void apply(int mode);
    /// Stores the animation switch in "ui/motion" and sets the application's menu, combo and
    /// tooltip effects to match; emits nothing.
    void setMotion(bool on);

    int mode() const { return mode_; }
    bool motion() const { return motion_; }
    bool isDark() const { return isDark_; }
    const Palette& palette() const { return palette_; }
    const Metrics& metrics() const { return metrics_; }
    /// The metrics of the one theme.
    static const Metrics& sizes() { return instance().metrics_; }

    /// The interface font at a pixel size; the weight is capped at 500.
    QFont font(int pixelSize, int weight) const;
    /// `font` with tabular figures, for numbers that change in place.
    QFont numberFont(int pixelSize, int weight) const;
    /// a + (b − a)·t per channel, rounded half up, always opaque.
    static QColor mix(const QColor& a, const QColor& b, double t);
    /// The application style sheet for the current palette and metrics.
    QString styleSheet() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    /// The mode, the palette or the device pixel ratio of a window changed.
    void changed();

private:
    Theme() = default;
    /// The colour table of the light or dark mode with its copied and mixed entries filled in.
    static Palette paletteFor(bool dark);

    int mode_ = 0;
    bool motion_ = true;
    bool isDark_ = false;
    bool refreshPending_ = false;
    Palette palette_;
    Metrics metrics_;
};

/// Calls `run` on this thread once the repaints already asked for are done: posted at the low
/// priority of Qt's repaint requests, the call comes behind them. A refresh on `changed` that takes
/// long goes this way, so that the window shows the new theme first. Dropped when `context` goes.
void callAfterRepaints(QObject* context, std::function<void()> run);

namespace detail {
/// The family list of the interface font: Inter first when all its faces registered.
QStringList fontFamilies(bool interAvailable);
}  // namespace detail

}  // namespace qor::ui
