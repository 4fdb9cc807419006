/*
 * Builds the application style sheet by filling a text template with the values of the current
 * theme. The template fixes the rules and their order; the table in the method maps each word
 * between percent signs to a colour, a length or a font size. Rule order carries meaning: a
 * selected card and a hovered card match with equal specificity, so the later selected rule keeps
 * the accent border under the mouse, and the focus rule after it wins over both. In the same way a
 * selected tree or list row keeps its selection fill while hovered.
 */
#include "ui/kit/theme.h"

#include <QString>

#include <utility>

namespace qor::ui {
namespace {

// The application's rules. Words between percent signs stand for colours, radii, the row height and
// font sizes of the theme. Buttons, fields, check boxes, scroll bars and sliders are left to the
// proxy style, so that the two never paint the same pixels. Where two rules of equal specificity
// match, the later wins.
constexpr char kTemplate[] = R"(
QMainWindow { background: %canvas%; }
QMainWindow::separator { width: 4px; height: 4px; background: %canvas%; }
QWidget#Panel, QWidget[panel="true"] { background: %shell%; }
QWidget#settingsNav { background: %canvas%; }
QWidget#Canvas { background: %canvas%; }
QWidget#TopBar { background: %shell%; }
QWidget#ToolStrip { background: %shell%; }
QWidget#StatusStrip, QStatusBar { background: %canvas%; }
QStatusBar::item { border: 0; }
QFrame#AssistantBar { background: %container%; border: 0; border-radius: %rm%px; }
QWidget#Palette { background: %shell%; border: 1px solid %border%; border-radius: %rm%px; }
QFrame[role="popover"] { background: %shell%; border: 1px solid %border%; border-radius: %rm%px; }
QLabel[role="caption"] { color: %text%; font-size: %fsec%px; font-weight: 500; }
QLabel[role="muted"] { color: %muted%; }
QLabel[role="hint"] { color: %muted%; font-size: %fcap%px; }
QLabel[role="faint"] { color: %faint%; font-size: %fcap%px; }
QLabel[role="title"] { font-size: %ftitle%px; font-weight: 500; }
QLabel[role="headline"] { font-size: %fhead%px; font-weight: 500; }
QLabel[role="hero"] { font-size: %fhero%px; font-weight: 500; }
QLabel[role="error"] { color: %danger%; font-size: %fcap%px; }
QLabel[role="danger"] { color: %danger%; font-size: %fcap%px; }
QLabel[role="warning"] { color: %warning%; font-size: %fcap%px; }
QLabel[role="value"] { color: %text%; }
QLabel[role="accent"] { color: %text%; }
QLabel[role="strong"] { color: %text%; font-weight: 500; }
QLabel[role="warnvalue"] { color: %warning%; font-weight: 500; }
QLabel[role="chip"] {
    background: transparent; border: 1px solid %border%; border-radius: %rs%px; padding: 0 6px;
    color: %muted%; font-size: %fcap%px;
}
QLabel[role="warnchip"] { background: %warnsoft%; border-radius: %rs%px; padding: 1px 8px; color: %warning%; }
QFrame[role="divider"] { border: 0; background: %border%; min-height: 1px; max-height: 1px; }
QLabel[role="kbd"] {
    color: %muted%; background: %high%; border-radius: %rs%px; padding: 1px 6px; font-size: %fcap%px;
}
QLabel[role="swatch"] { border: 1px solid %border%; border-radius: %rxs%px; }
QMenu { background: %shell%; border: 1px solid %border%; padding: 6px; border-radius: %rm%px; }
QMenu::item { padding: 6px 28px 6px 10px; border-radius: %rs%px; color: %text%; }
QMenu::item:selected { background: %hover%; }
QMenu::item:disabled { color: %faint%; }
QMenu::separator { height: 1px; background: %border%; margin: 6px 10px; }
QMenu::icon { padding-left: 8px; }
QPlainTextEdit, QTextEdit {
    background: %raised%; border: 1px solid %outline%; border-radius: %rs%px; padding: 6px 8px;
    selection-background-color: %accent%; selection-color: %accenttext%;
}
QPlainTextEdit:focus, QTextEdit:focus { border-color: %accent%; }
QComboBox QAbstractItemView {
    background: %shell%; border: 1px solid %border%; selection-background-color: %hover%;
    selection-color: %text%; padding: 4px; outline: 0;
}
QTreeView, QListView, QTableView {
    background: %shell%; border: 0; selection-background-color: %secondary%; selection-color: %text%;
    alternate-background-color: %shell%; outline: 0;
}
QTreeView::item, QListView::item { min-height: %row%px; border: 0; border-radius: %rs%px; }
QTreeView::item:hover, QListView::item:hover { background: %hover%; }
QTreeView::item:selected, QListView::item:selected { background: %secondary%; color: %text%; }
QTreeView::branch:selected, QTreeView::branch:hover { background: transparent; }
QListView::item { padding: 0 6px; }
QListView[plain="true"] { background: transparent; }
QTableView { gridline-color: %border%; background: %raised%; }
QTableView::item { padding: 0 8px; border-bottom: 1px solid %border%; border-radius: 0; }
QTableView::item:selected { background: %secondary%; color: %text%; }
QTableView[sheet="true"], QTreeView[sheet="true"], QTreeView[sheet="true"] QHeaderView {
    background: %canvas%;
}
QAbstractScrollArea[framed="true"] { border: 1px solid %border%; border-radius: %rm%px; }
QHeaderView { background: %shell%; border: 0; }
QHeaderView::section {
    background: %shell%; border: 0; border-bottom: 1px solid %border%; border-right: 1px solid %border%;
    padding: 0 8px; min-height: %row%px; color: %muted%; font-size: %fcap%px; font-weight: 500;
}
QScrollArea { border: 0; background: transparent; }
QWidget#sideRail { background: %canvas%; }
QToolButton#railButton { font-size: %fcap%px; padding: 2px 0; }
QDockWidget { background: %canvas%; }
QDockWidget::title { background: %canvas%; padding: 12px 12px 6px 16px; text-align: left; border-bottom: 0; }
QSplitter::handle { background: %shell%; }
QSplitter::handle:horizontal { width: 4px; }
QSplitter::handle:vertical { height: 4px; }
QFrame[card="true"] { background: %raised%; border: 1px solid %border%; border-radius: %rm%px; }
QFrame[card="true"]:hover { border-color: %borderstrong%; }
QFrame[card="true"][selected="true"] { border: 1px solid %accent%; background: %secondary%; }
QFrame[card="flat"] { background: transparent; border: 0; border-radius: %rs%px; }
QFrame[card="flat"]:hover { background: %hover%; }
QFrame[card="true"]:focus, QFrame[card="flat"]:focus { border: 1px solid %accent%; }
QFrame[card="plain"] { background: transparent; border: 0; border-top: 1px solid %border%; border-radius: 0; }
QFrame[card="tonal"] { background: transparent; border: 0; border-top: 1px solid %border%; border-radius: 0; }
QFrame[banner="warning"] { background: %warnsoft%; border: 0; border-radius: %rm%px; }
QFrame[banner="error"] { background: %dangersoft%; border: 0; border-radius: %rm%px; }
QFrame[hline="true"] { background: %border%; max-height: 1px; min-height: 1px; border: 0; }
QFrame[vline="true"] { background: %border%; max-width: 1px; min-width: 1px; border: 0; }
)";

}  // namespace

// Returns a finished text that holds the values of this moment. Nothing in it follows a later
// change of the palette or the metrics, so the sheet has to be built and set again after one. The
// members are only read, and the text is assembled anew on each call. For example, "border-radius:
// %rs%px" with a small radius of 6 becomes "border-radius: 6px".
QString Theme::styleSheet() const
{
    // The palette supplies the colours and the metrics supply the radii and the row height, while
    // the font sizes are fixed numbers in the table. A colour is written without its alpha, so a
    // translucent palette entry would come out opaque in the sheet. Lengths are bare numbers
    // because the template already carries the unit; a value such as "6px" would end up as
    // "6pxpx".
    const Palette& p = palette_;
    const Metrics& m = metrics_;
    // Colours as "#rrggbb". No value holds a percent sign, so a replacement never forms a new word.
    const std::pair<const char*, QString> values[] = {
        {"%shell%", p.shell.name()},
        {"%raised%", p.raised.name()},
        {"%container%", p.container.name()},
        {"%highhover%", mix(p.high, p.text, 0.08).name()},
        {"%high%", p.high.name()},
        {"%canvas%", p.canvas.name()},
        {"%sunken%", p.sunken.name()},
        {"%hover%", p.hover.name()},
        {"%borderstrong%", p.borderStrong.name()},
        {"%border%", p.border.name()},
        {"%text%", p.text.name()},
        {"%muted%", p.muted.name()},
        {"%faint%", p.faint.name()},
        {"%secondary%", p.secondary.name()},
        {"%outline%", p.outline.name()},
        {"%accenttext%", p.accentText.name()},
        {"%accent%", p.accent.name()},
        {"%dangersoft%", p.dangerSoft.name()},
        {"%danger%", p.danger.name()},
        {"%warnsoft%", p.warnSoft.name()},
        {"%warnline%", p.warnLine.name()},
        {"%warning%", p.warning.name()},
        {"%rxs%", QString::number(m.radiusXs)},
        {"%rs%", QString::number(m.radiusS)},
        {"%rm%", QString::number(m.radiusM)},
        {"%row%", QString::number(m.rowHeight)},
        {"%fcap%", QStringLiteral("12")},
        {"%fbody%", QStringLiteral("13")},
        {"%fsec%", QStringLiteral("13")},
        {"%ftitle%", QStringLiteral("16")},
        {"%fhead%", QStringLiteral("20")},
        {"%fhero%", QStringLiteral("32")},
    };
    // The template is read as Latin-1, one character per byte, so it has to stay within that set;
    // a character typed as several UTF-8 bytes would be split into several wrong ones. The
    // constant itself is untouched, since the replacements work on this copy.
    QString sheet = QString::fromLatin1(kTemplate);
    // Each pass replaces every occurrence of one word, matching case. The closing percent sign
    // belongs to the word, so "%accent%" does not match the start of "%accenttext%", nor "%high%"
    // that of "%highhover%", and the entries may stand in any order. A word used in the template
    // but absent from the table is not reported: it stays in the sheet with its percent signs, so
    // a new word needs its entry here at the same time. An entry whose word does not occur changes
    // nothing.
    for (const auto& [word, value] : values) sheet.replace(QLatin1String(word), value);
    return sheet;
}

}  // namespace qor::ui
