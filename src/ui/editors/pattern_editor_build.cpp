// The pattern editor's window: its three columns, loading an own pattern or seeding from the
// selected face, the field handlers, and `refresh` with the status line and the button states.

#include <cmath>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/expression.h"
#include "base/translation.h"
#include "desktop/session/session.h"
#include "layout/custom_pattern.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "ui/editors/pattern_canvas.h"
#include "ui/editors/pattern_editor.h"
#include "ui/editors/pattern_preview.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/value_field.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

QString patternLengthText(double mm)
{
    const bool whole = std::abs(mm - std::round(mm)) < 1e-6;
    return decimalQ(mm, whole ? 0 : 1);
}

PatternEditor::PatternEditor(Workspace& ws, const std::string& patternId, QWidget* parent)
    : QWidget(parent, Qt::Window), workspace(ws)
{
    setWindowTitle(trq("Своя раскладка"));
    setObjectName(QStringLiteral("patternEditor"));
    resize(1240, 760);
    // The canvas exists before the connections and the loading below use it. The columns must also
    // be built before `refresh` and `syncAngleField` run, because those write to the preview, the
    // status line, the buttons and `angleField` without checking for null.
    canvas = new PatternCanvas(workspace.session, this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildTiles());
    row->addWidget(vline(this));
    auto* centre = new QVBoxLayout;
    centre->setSpacing(0);
    centre->addWidget(buildTools());
    centre->addWidget(canvas, 1);
    row->addLayout(centre, 1);
    row->addWidget(vline(this));
    row->addWidget(buildSide());
    connect(canvas, &PatternCanvas::piecesChanged, this, &PatternEditor::refresh);
    // A turn by the tool row, a key or the handle changes the angle in force.
    connect(canvas, &PatternCanvas::piecesChanged, this, &PatternEditor::syncAngleField);
    connect(canvas, &PatternCanvas::selectionChanged, this, &PatternEditor::syncAngleField);
    // A new selection in the main window matters twice here: it decides whether the pattern can be
    // applied, and it changes the tile groups, which depend on the selected face. Passing the
    // search text again keeps the user's filter.
    connect(&workspace, &Workspace::selectionChanged, this, [this] {
        refresh();
        fillTiles(search->text());
    });
    // Only a custom pattern is opened for editing. An id that is not found, or one of a pattern
    // that is not custom, starts a drawing from the selected face instead.
    const layout::Pattern* known = layout::findPattern(patternId);
    if (known && known->custom) loadPattern(*known);
    else seedFromSurface();
    // Called directly because seeding may add no tile at all; the status line and the button
    // states must still be set for an empty drawing.
    refresh();
    syncAngleField();
}

PatternEditor::~PatternEditor() = default;

QWidget* PatternEditor::buildTools()
{
    auto* bar = new QWidget(this);
    bar->setFixedHeight(Theme::instance().metrics().editorBarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(4);
    // The texts and icons hold: "(R)" turns clockwise on screen, as the key R does.
    const std::tuple<const char*, const char*, std::function<void()>> tools[] = {
        {"Повернуть на 90° против часовой (Shift+R)", "rotate", [this] { canvas->rotateSelection(90); }},
        {"Повернуть на 90° (R)", "rotate-clockwise", [this] { canvas->rotateSelection(-90); }},
        {"Повернуть на 45°", "rotate-45", [this] { canvas->rotateSelection(45); }},
        {"Дублировать (Ctrl+D)", "files", [this] { canvas->duplicateSelection(); }},
        {"Убрать плитку (Del)", "trash", [this] { canvas->deleteSelection(); }},
        {"Отменить (Ctrl+Z)", "arrow-back-up", [this] { canvas->undo(); }},
        {"Показать всё (F)", "maximize", [this] { canvas->fitView(); }}};
    // The table is local to this function, but each connection copies its `action`, so the buttons
    // keep working after the table is gone.
    for (const auto& [tip, iconName, action] : tools) {
        auto* button = new QToolButton(bar);
        button->setToolTip(trq(tip));
        setIcon(button, QLatin1String(iconName));
        connect(button, &QToolButton::clicked, this, action);
        row->addWidget(button);
    }
    row->addSpacing(12);
    angleField = new ValueField(QString(), ValueField::Number, QStringLiteral("°"), bar);
    angleField->setFixedWidth(96);
    angleField->setToolTip(trq("Угол выделенной плитки — любой. Ручка над плиткой поворачивает мышью (шаг 15°, Alt — без шага)"));
    // The typed text is evaluated as an expression. When it does not evaluate, the selection keeps
    // its angle.
    connect(angleField, &ValueField::committed, this, [this](const QString& text) {
        const ExprResult angle = evalNumber(text.toStdString());
        if (angle.ok) canvas->setSelectionAngle(angle.value);
    });
    connect(angleField, &ValueField::refusalLeft, this, &PatternEditor::tellRefusal);
    row->addWidget(angleField);
    row->addStretch(1);
    QLabel* hint = mutedLabel(trq("Alt — без привязки"), bar);
    hint->setWordWrap(false);
    row->addWidget(hint);
    return bar;
}

QWidget* PatternEditor::buildSide()
{
    const Theme::Metrics& m = Theme::instance().metrics();
    auto* side = new QWidget(this);
    side->setFixedWidth(300);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(m.spaceL, m.spaceL, m.spaceL, m.spaceL);
    column->setSpacing(m.spaceM);
    column->addWidget(captionLabel(trq("ПОВТОР НА ГРАНИ"), side));
    preview = new PatternPreview(workspace.session, side);
    column->addWidget(preview);
    // The helper captures by reference because it runs only while this function does. The slot
    // connected inside outlives it, so that one copies the `field` pointer, which also tells
    // `onLength` which of the three lengths was changed.
    const auto lengthField = [&](const char* caption, const char* text) {
        auto* field = new ValueField(trq(caption), ValueField::Length, trq("мм"), side);
        field->setValue(QLatin1String(text));
        connect(field, &ValueField::committed, this, [this, field](const QString& t) { onLength(field, t); });
        connect(field, &ValueField::refusalLeft, this, &PatternEditor::tellRefusal);
        column->addWidget(field);
        return field;
    };
    // These starting texts are millimetres. `loadPattern` replaces the values of all three length
    // fields when an own pattern is opened.
    jointField = lengthField("Шов", "2");
    rowShiftField = lengthField("Сдвиг следующего ряда", "0");
    rowShiftField->setHint(trq("Разбежка фрагмента: 0 — ряды друг над другом"));
    columnShiftField = lengthField("Сдвиг следующей колонки", "0");
    status = new QLabel(side);
    status->setWordWrap(true);
    // Without this QLabel guesses the format, and a message holding something like markup would be
    // rendered as rich text instead of shown as it is.
    status->setTextFormat(Qt::PlainText);
    column->addWidget(status);
    column->addStretch(1);
    // The library's pattern files the start could not read are said where patterns are saved into
    // it: a save of one of their names is refused, and they are not among the patterns offered.
    QStringList refused;
    for (const std::string& refusal : workspace.session.patternStartRefusals()) refused << qs(refusal);
    libraryNotice = roleLabel(refused.join(QLatin1Char('\n')), QStringLiteral("warning"), side);
    libraryNotice->setWordWrap(true);
    libraryNotice->setTextFormat(Qt::PlainText);
    libraryNotice->setVisible(!refused.isEmpty());
    column->addWidget(libraryNotice);
    nameField = new ValueField(trq("Название схемы"), ValueField::Text, QString(), side);
    nameField->editor()->setPlaceholderText(trq("Например: «Квадрат с паркетом»"));
    column->addWidget(nameField);
    saveButton = new QPushButton(trq("Сохранить в библиотеку"), side);
    saveButton->setProperty("variant", QStringLiteral("primary"));
    saveButton->setToolTip(trq("Схема появится в списке «Схема» во всех проектах салона"));
    connect(saveButton, &QPushButton::clicked, this, &PatternEditor::saveToLibrary);
    column->addWidget(saveButton);
    brushButton = new QPushButton(trq("Класть кистью"), side);
    setIcon(brushButton, QStringLiteral("brush"));
    brushButton->setToolTip(trq("Щёлкайте по стенам, полу или областям (ковёр, декор) — схема ляжет туда со своими "
                                "плитками. Shift — на все стены помещения, Esc — выход"));
    connect(brushButton, &QPushButton::clicked, this, &PatternEditor::layWithBrush);
    column->addWidget(brushButton);
    applyButton = new QPushButton(trq("Применить к грани"), side);
    connect(applyButton, &QPushButton::clicked, this, &PatternEditor::apply);
    column->addWidget(applyButton);
    return side;
}

// Takes a length committed in one of the three fields. Only the joint is limited, to 0..20 mm: 25
// puts 20 in force and the field then shows 20, while -3 becomes 0. The two shifts are taken as
// typed, negative ones included.
void PatternEditor::onLength(ValueField* field, const QString& text)
{
    const ExprResult value = evalLength(text.toStdString(), LengthUnit::mm);
    // Text that does not evaluate changes neither the pattern nor the field.
    if (!value.ok) return;
    const double inForce = field == jointField ? std::clamp(value.value, 0.0, 20.0) : value.value;
    if (field == jointField) canvas->setJoint(inForce);
    else if (field == rowShiftField) rowShift = inForce;
    else columnShift = inForce;
    // The field shows the value in force, which a refused text left later goes back to and names: as
    // typed when it is taken as it is, else the joint it was held to.
    field->setValue(inForce == value.value ? text : patternLengthText(inForce));
    // The shifts are plain members of the editor, so no canvas signal reports their change; the
    // check, the preview and the status line are brought up to date from here.
    refresh();
}

// The editor is a window of its own, over the main window's status line: the refusal is told here.
void PatternEditor::tellRefusal(const QString& told)
{
    // The message stays until the next `refresh`, which writes the result of the pattern check
    // over it.
    status->setText(told);
    setRole(status, QStringLiteral("warning"));
}

// Turns stored polygons back into editable pieces. Each is read as a rectangle whose first edge is
// its length and second edge its width: corners (0,0), (600,0), (600,300), (0,300) give length
// 600, width 300, centre (300,150) and angle 0. The corner order therefore matters: starting from
// another corner may swap length and width and turn the angle.
void PatternEditor::loadPattern(const layout::Pattern& pattern)
{
    std::vector<EditPiece> pieces;
    for (const layout::DrawnTile& tile : pattern.tiles) {
        const geom::Polygon& q = tile.polygon;
        // The edges below read corners 0, 1 and 2, so a shape with fewer than four corners is left
        // out before they are touched.
        if (q.size() < 4) continue;
        // A negative slot counts as slot 0. A slot beyond the end of `slotSkus` still gives a
        // piece, but one with an empty article.
        const std::size_t slot = std::size_t(std::max(0, tile.slot));
        EditPiece piece;
        piece.sku = slot < pattern.slotSkus.size() ? pattern.slotSkus[slot] : std::string();
        piece.length = std::hypot(q[1].x - q[0].x, q[1].y - q[0].y);
        piece.width = std::hypot(q[2].x - q[1].x, q[2].y - q[1].y);
        for (geom::Vec2 p : q) {
            // Summing each corner's share gives the mean of the corners, which is the centre of a
            // rectangle: x values 0, 600, 600 and 0 add 0 + 150 + 150 + 0 = 300.
            piece.x += p.x / double(q.size());
            piece.y += p.y / double(q.size());
        }
        // The angle is that of the first edge in degrees, from -180 to 180. An edge running from
        // (0,0) to (0,600) gives 90.
        piece.angle = std::atan2(q[1].y - q[0].y, q[1].x - q[0].x) * 180.0 / M_PI;
        pieces.push_back(piece);
    }
    jointField->setValue(patternLengthText(pattern.joint));
    canvas->setJoint(pattern.joint);
    // The row shift is the sideways part of the step to the next row, and the column shift the
    // upward part of the step to the next column. With b = (300, 602) the row shift is 300.
    rowShift = pattern.b.x.mm;
    columnShift = pattern.a.y.mm;
    rowShiftField->setValue(patternLengthText(rowShift));
    columnShiftField->setValue(patternLengthText(columnShift));
    nameField->setValue(QString::fromStdString(pattern.name));
    // The pieces go in last, so a refresh they set off already sees the loaded joint, shifts and
    // name.
    canvas->setPieces(std::move(pieces));
}

// Starts the drawing with one tile of each usable article on the selected face. With no face
// selected, no such room or no finish on the face, it returns and the canvas stays as it was.
void PatternEditor::seedFromSurface()
{
    std::string roomId, key;
    if (!workspace.selection.surfaceKey(roomId, key)) return;
    const model::Room* room = std::as_const(workspace.session.project).findRoomByKey(roomId);
    if (!room) return;
    const auto finish = room->finishes.find(key);
    if (finish == room->finishes.end()) return;
    std::vector<std::string> added;
    for (const std::string& id : finish->second.skuSlots) {
        const model::Sku* sku = model::findSku(workspace.session.catalog, id);
        // An article missing from the catalogue, or one without a positive length and width,
        // cannot be drawn as a rectangle and is passed over.
        if (!sku || sku->size[0] <= 0 || sku->size[1] <= 0) continue;
        // An article may fill several slots of the finish but is wanted once: slots A, B, A add
        // two tiles.
        if (std::find(added.begin(), added.end(), id) != added.end()) continue;
        added.push_back(id);
        canvas->addTile(*sku);
    }
    // The constructor is still running here, so the canvas has not been laid out at its final
    // size. A zero timer puts the fit off until the event loop runs, and with the canvas as
    // context the call is dropped if the canvas is destroyed first.
    if (!added.empty()) QTimer::singleShot(0, canvas, &PatternCanvas::fitView);
}

// Shows the angle of the selection, or an empty field that cannot be edited when nothing is
// selected, as there would be no tile to turn.
void PatternEditor::syncAngleField()
{
    angleField->setReadOnly(canvas->selection.empty());
    if (canvas->selection.empty()) {
        angleField->setValue(QString());
        return;
    }
    // An angle typed stays as typed while the tile is turned by it (−100° is laid as 260°).
    const double angle = canvas->selectionAngle();
    const ExprResult shown = evalNumber(angleField->text().toStdString());
    // `remainder` takes out full turns: -100 against 260 differs by -360, which leaves 0, so the
    // typed text stays. Text that does not evaluate is replaced by the canvas angle.
    const bool sameTurn = shown.ok && std::abs(std::remainder(shown.value - angle, 360.0)) < 1e-6;
    angleField->setValue(sameTurn ? angleField->text() : patternLengthText(angle));
}

// Brings the window in line with the drawing: the pattern is built once, checked once, and that
// one result goes to the canvas, the preview, the status line and the buttons, so they cannot
// disagree.
void PatternEditor::refresh()
{
    const layout::Pattern pattern = currentPattern();
    layout::CustomCheck result = layout::checkCustomPattern(pattern);
    // The pattern file holds slots 0 to 15 only; a drawing with more articles cannot be read back.
    if (result.error.empty() && pattern.slotCount > 16) result.error = qor::tr("номер слота вне 0..15");
    // Read only after the slot limit above has had its say, so a drawing with 17 slots counts as
    // not valid even when the geometry check passed.
    valid = result.error.empty();
    const geom::Vec2 a{pattern.a.x.mm, pattern.a.y.mm}, b{pattern.b.x.mm, pattern.b.y.mm};
    canvas->showCheck(a, b, result);
    preview->setPattern(pattern, valid);
    if (valid) {
        // The size shown is the sideways step of `a` and the upward step of `b`. With a = (602, 0)
        // and b = (300, 302) it reads 602 × 302; the shift of 300 is not part of it.
        status->setText(fillArgs(trq("Повтор %1 × %2 мм · плиток %3 · артикулов %4"),
                                 {patternLengthText(a.x), patternLengthText(b.y), QString::number(pattern.tiles.size()),
                                  QString::number(pattern.slotCount)}));
        setRole(status, QStringLiteral("muted"));
    } else {
        status->setText(QString::fromStdString(result.error));
        setRole(status, QStringLiteral("warning"));
    }
    std::string roomId, key;
    // Only the yes or no is used here; the room and the key are filled in because the call asks
    // for somewhere to put them.
    const bool face = workspace.selection.surfaceKey(roomId, key);
    saveButton->setEnabled(valid);
    brushButton->setEnabled(valid);
    // Saving and the brush need a valid pattern alone, while applying also needs a face to lay it
    // on.
    applyButton->setEnabled(valid && face);
    applyButton->setToolTip(face ? trq("Схема ляжет на выбранную грань (одна строка истории)")
                                 : trq("Выберите стену или пол в окне программы"));
}

}  // namespace qor::ui
