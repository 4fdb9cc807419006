/*
 * Builds the full colour palette of the light or dark mode in two passes. A constant table first
 * fills the entries that have colours of their own, then a second step copies or mixes the others
 * from those. The second pass reads what the first wrote, so the order is fixed. Nothing is kept
 * between calls: the result is returned by value, and Theme::apply stores it.
 */
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

using P = Theme::Palette;

// One named colour in the light and in the dark table, as 0xAARRGGBB.
struct Entry {
    // A pointer to member, so that one loop can fill differently named fields and each row keeps
    // its light and dark values side by side.
    QColor P::*field;
    QRgb light;
    QRgb dark;
};

// The entries with colours of their own; copies of other entries and mixes are set afterwards.
constexpr Entry kTable[] = {
    {&P::shell, 0xFFFFFFFF, 0xFF1B1A18}, {&P::container, 0xFFEEEAE3, 0xFF282725},
    {&P::high, 0xFFDAD5CC, 0xFF34322F}, {&P::raised, 0xFFF5F3EF, 0xFF3E3C38},
    {&P::canvas, 0xFFF4F2EE, 0xFF141312}, {&P::sunken, 0xFFECE9E3, 0xFF111010},
    {&P::border, 0xFFE0DBD3, 0xFF3A3834}, {&P::borderStrong, 0xFFC9C3B8, 0xFF4C4944},
    {&P::text, 0xFF1C1B19, 0xFFECE8E1}, {&P::muted, 0xFF55514A, 0xFFBAB4AA},
    {&P::faint, 0xFF9A958C, 0xFF76716A}, {&P::accent, 0xFF1C1B19, 0xFFECE8E1},
    {&P::accentLight, 0xFF3A3834, 0xFFF7F4EF}, {&P::accentDark, 0xFF0F0E0D, 0xFFD6D1C8},
    {&P::accentText, 0xFFFFFFFF, 0xFF1C1B19}, {&P::soft, 0xFFE8E4DD, 0xFF34322F},
    {&P::brand, 0xFFB5532F, 0xFFE08A68}, {&P::onBrand, 0xFFFFFFFF, 0xFF191817},
    {&P::handleHalo, 0xFFF4F2EE, 0xFF191817}, {&P::inverse, 0xFF191817, 0xFFE6E1D8},
    {&P::danger, 0xFFA62639, 0xFFEE8B98}, {&P::dangerSoft, 0xFFF7E3E5, 0xFF3A1F24},
    {&P::warning, 0xFF8E5A05, 0xFFD9A55A}, {&P::warnSoft, 0xFFF6EBD6, 0xFF352A19},
    {&P::warnLine, 0xFFE8D2A8, 0xFF5A4520}, {&P::success, 0xFF4E7A36, 0xFF8DBA6E},
    {&P::tooltip, 0xFF2A2825, 0xFF33312E}, {&P::tooltipText, 0xFFF3F1ED, 0xFFECE8E1},
    {&P::shadow, 0x281C1B19, 0x6E000000}, {&P::sun, 0xFFD98E04, 0xFFD98E04},
    {&P::axisX, 0xFFD14B5F, 0xFFF0677A}, {&P::axisY, 0xFF5E9A3E, 0xFF86BE5E},
    {&P::axisZ, 0xFF3D7BD6, 0xFF5E9CF2}, {&P::seamGridA, 0xFF22B3C2, 0xFF22B3C2},
    {&P::seamGridB, 0xFFE8A33D, 0xFFE8A33D}, {&P::paper, 0xFFFFFFFF, 0xFFFFFFFF},
    {&P::markToneA, 0xFFD6D0C6, 0xFF72706B}, {&P::markToneB, 0xFFC4BDB2, 0xFF95928C},
    {&P::markAccent, 0xFF2F6E62, 0xFF6DB5A2}, {&P::outline, 0xFF716C64, 0xFF959087},
    {&P::secondary, 0xFFE2DDD5, 0xFF494642}, {&P::tileFill, 0xFFEDE8DF, 0xFFB2AEA6},
    {&P::tileLine, 0xFFB9B3A8, 0xFF928D82}, {&P::tileMark, 0xFFBFD7F2, 0xFF7F98B2},
    {&P::narrowCut, 0xFFF2B8B8, 0xFFBE8888}, {&P::cutFill, 0xFFE9D38C, 0xFFA89560},
    {&P::pieceFill, 0xFF8C877E, 0xFF6E6A63}, {&P::joint, 0xFFA39E95, 0xFF5E5A54},
    {&P::roomFill, 0xFFFFFFFF, 0xFF24231F}, {&P::hatchInk, 0xFF2A2825, 0xFF1C1B19},
    {&P::wallLine, 0xFFB0ACA4, 0xFF4A4741}, {&P::wallFill, 0xFF1C1B19, 0xFFA9A399},
    {&P::ink, 0xFF1C1B19, 0xFFCFCAC2}, {&P::wallFillAlt, 0xFFE4E1DA, 0xFF4B4842},
    {&P::objectFill, 0xFFFFFFFF, 0xFF5C5851}, {&P::objectLine, 0xFF3B3935, 0xFFD8D3CA},
    {&P::glassPlan, 0xFFDCE8F0, 0xFF22343F}, {&P::water, 0xFF4F7FA3, 0xFF7FA8C9},
    {&P::blueLine, 0xFF3D7BB8, 0xFF6FA6DC}, {&P::redLine, 0xFFC2453A, 0xFFE07A6E},
    {&P::brownLine, 0xFF7A6E62, 0xFFA89C8F}, {&P::paleTint, 0xFFF0EDE7, 0xFF1A1917},
    {&P::grid, 0xFFD9D4CB, 0xFF3A3834}, {&P::lineInk, 0xFF3B3935, 0xFFCFCAC2},
    {&P::previewBg, 0xFFB4B0A9, 0xFF6B675F}, {&P::tileLight, 0xFFEFEBE4, 0xFF4A4742},
    {&P::tileDark, 0xFFE4E1DC, 0xFF3A3835}, {&P::glass, 0xFFBFD9E2, 0xFF4F6B75},
    {&P::photoBg, 0xFF1C1B19, 0xFF141312}, {&P::photoText, 0xFF9A958C, 0xFF76716A},
    {&P::backdropA, 0xFFF6F3EE, 0xFF3A3733}, {&P::backdropB, 0xFFB8B2A8, 0xFF141312},
};

// The entries that repeat another entry or are mixed from two, so that they follow the table.
void derive(P& p)
{
    // Every source read in this function is a table entry, never another derived one, so the order
    // of these lines does not matter. A copy taken from a derived entry would have to come after
    // it.
    p.onSecondary = p.text;
    p.planCanvas = p.canvas;
    // Light mode, red channel: 244 toward 181 by 0.1 is 237.7, rounded to 238.
    p.brandSoft = Theme::mix(p.canvas, p.brand, 0.1);
    p.onInverse = p.onBrand;
    p.canvasAlt = p.canvas;
    p.shellAlt = p.shell;
    p.containerAlt = p.container;
    p.highAlt = p.high;
    p.raisedAlt = p.raised;
    p.ghostTint = p.text;
    p.mutedAlt = p.muted;
    p.outlineStrong = p.borderStrong;
    // Together with onPrimary this swaps the text and surface colours: a near-black fill with
    // white marks in light mode, a pale fill with dark marks in dark mode.
    p.primaryFill = p.text;
    p.onPrimary = p.shell;
    p.clientFill = p.accent;
    p.onClient = p.accentText;
    p.dangerAlt = p.danger;
    p.dangerSoftAlt = p.dangerSoft;
    p.warnSoftAlt = p.warnSoft;
    // Mixing toward the text colour darkens a light surface and lightens a dark one, so one factor
    // serves both modes: red goes from 255 to 237 in light and from 27 to 44 in dark.
    p.hover = Theme::mix(p.shell, p.text, 0.08);
    p.pressed = Theme::mix(p.shell, p.text, 0.12);
    p.surface = p.shell;
    p.panel = p.shell;
    p.chip = p.raised;
}

}  // namespace

Theme::Palette Theme::paletteFor(bool dark)
{
    Palette palette;
    // fromRgba keeps the alpha byte, which shadow needs: 0x28 is 40 of 255 in light mode, 0x6E is
    // 110 in dark. A field set neither here nor in derive would stay an invalid QColor.
    for (const Entry& entry : kTable) palette.*entry.field = QColor::fromRgba(dark ? entry.dark : entry.light);
    derive(palette);
    return palette;
}

}  // namespace qor::ui
