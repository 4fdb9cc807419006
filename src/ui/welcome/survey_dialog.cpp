// The survey dialog: its wall rows, the room height, the checks before it closes and the results.

#include "ui/welcome/survey_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/expression.h"
#include "base/length_format.h"
#include "ui/tr_qt.h"

namespace qor::ui {

std::function<int(SurveyDialog&)> SurveyDialog::answer;

namespace {

// A length in mm or with units; 0 when the text does not read.
double readLength(const QLineEdit* field)
{
    const ExprResult read = evalLength(field->text().trimmed().toStdString(), LengthUnit::mm);
    // Zero stands both for a typed 0 and for text that does not read. The wall and room height
    // checks refuse both alike, while cornerHeights passes the zero on.
    return read.ok ? read.value : 0.0;
}

QLineEdit* makeField(const QString& text, QWidget* parent)
{
    auto* field = new QLineEdit(text, parent);
    field->setFixedWidth(110);
    return field;
}

}  // namespace

SurveyDialog::SurveyDialog(QWidget* parent) : ChromeDialog(parent)
{
    setTitle(trq("Помещение по замеру"));
    setDetail(trq("Стены по порядку против часовой стрелки: длина, внутренний угол в конце стены и, если мерили, "
                  "высота в её начальном углу."));
    auto* table = new QWidget(this);
    grid_ = new QGridLayout(table);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(8);
    const QString heads[] = {trq("Длина, мм"), trq("Угол, °"), trq("Высота угла, мм")};
    // Column 0 of the heading row stays empty, above the wall names.
    for (int c = 0; c < 3; ++c) grid_->addWidget(new QLabel(heads[c], table), 0, c + 1);
    auto* tools = new QWidget(this);
    auto* toolRow = new QHBoxLayout(tools);
    toolRow->setContentsMargins(0, 0, 0, 0);
    auto* add = new QPushButton(trq("Добавить стену"), tools);
    auto* remove = new QPushButton(trq("Убрать стену"), tools);
    for (QPushButton* button : {add, remove}) button->setProperty("variant", "ghost");
    connect(add, &QPushButton::clicked, this, [this] { addRow(QStringLiteral("1000"), QStringLiteral("90")); });
    connect(remove, &QPushButton::clicked, this, &SurveyDialog::removeRow);
    toolRow->addWidget(add);
    toolRow->addWidget(remove);
    toolRow->addStretch(1);
    toolRow->addWidget(new QLabel(trq("Высота помещения, мм"), tools));
    heightField = makeField(QStringLiteral("2700"), tools);
    toolRow->addWidget(heightField);
    // Each content goes right below the detail line: added last to first.
    sketch_ = makeSurveySketch(*this, this);
    addContent(sketch_);
    addContent(tools);
    addContent(table);
    // These four walls with right angles form a closed 3000 × 2000 rectangle, so the dialog starts
    // with input that passes its own check.
    for (const char* length : {"3000", "2000", "3000", "2000"}) addRow(QLatin1String(length), QStringLiteral("90"));
    connect(heightField, &QLineEdit::textChanged, this, &SurveyDialog::refreshSketch);
    addButton(trq("Отмена"), cancelRole, QStringLiteral("ghost"));
    addButton(trq("Добавить помещение"), 1, QStringLiteral("primary"), true);
    // Reads the fields afresh each time it is called. A failed check puts the limits in the detail
    // line, a passed one clears it. Corner heights are not tested here, and neither is closure: an
    // open walk is accepted because contour() recomputes its last wall.
    acceptCheck = [this] {
        std::vector<model::SurveyWall> walls;
        const double height = roomHeight();
        const bool ok = readWalls(walls) && height >= 1000.0 && height <= 10000.0;
        setDetail(ok ? QString() : trq("Проверьте длины, углы и высоту: длина больше 0, угол от 1 до 359°, "
                                       "высота от 1000 до 10000 мм."));
        return ok;
    };
    setCardWidth(560);
}

int SurveyDialog::ask() { return answer ? answer(*this) : run(); }

void SurveyDialog::addRow(const QString& length, const QString& angle, const QString& height)
{
    QWidget* table = grid_->parentWidget();
    const int line = static_cast<int>(rows.size()) + 1;
    grid_->addWidget(new QLabel(trq("Стена %1").arg(line), table), line, 0);
    SurveyRow row{makeField(length, table), makeField(angle, table), makeField(height, table)};
    grid_->addWidget(row.length, line, 1);
    grid_->addWidget(row.angle, line, 2);
    grid_->addWidget(row.height, line, 3);
    // Connected after the fields get their initial text, so filling them triggers no refresh; the
    // single one below comes once the row is in `rows`.
    for (QLineEdit* field : {row.length, row.angle, row.height})
        connect(field, &QLineEdit::textChanged, this, &SurveyDialog::refreshSketch);
    rows.push_back(row);
    refreshSketch();
}

void SurveyDialog::removeRow()
{
    // Three walls are also the fewest that readWalls accepts.
    if (rows.size() <= 3) return;
    const int line = static_cast<int>(rows.size());
    // Deleting a widget takes it out of the layout too, which frees the line for the next addRow.
    // From here until pop_back the last row holds dangling pointers, so nothing may read `rows` in
    // between.
    for (int c = 0; c < 4; ++c) delete grid_->itemAtPosition(line, c)->widget();
    rows.pop_back();
    refreshSketch();
}

bool SurveyDialog::readWalls(std::vector<model::SurveyWall>& walls) const
{
    walls.clear();
    for (const SurveyRow& row : rows) {
        const ExprResult angle = evalNumber(row.angle->text().trimmed().toStdString());
        const double length = readLength(row.length);
        // On failure `walls` still holds the rows read before the bad one, so callers must look at
        // the result first. Both angle limits are allowed: 1 and 359 pass, 0.5 does not.
        if (length <= 0.0 || !angle.ok || angle.value < 1.0 || angle.value > 359.0) return false;
        walls.push_back({length, angle.value});
    }
    return walls.size() >= 3;
}

geom::Polygon SurveyDialog::contour() const
{
    std::vector<model::SurveyWall> walls;
    if (!readWalls(walls)) return {};
    const model::SurveyResult walked = model::contourFromSurvey(walls);
    // The walk is first tried as typed; an open one is adjusted by closeByLastWall and walked
    // again. Unreadable rows or fewer than three walls end above with an empty polygon.
    return walked.closed ? walked.points : model::contourFromSurvey(model::closeByLastWall(walls)).points;
}

double SurveyDialog::roomHeight() const { return readLength(heightField); }

std::vector<double> SurveyDialog::cornerHeights() const
{
    std::vector<double> heights;
    // Negative entries become 0 and no row is skipped, so index i always belongs to wall i.
    for (const SurveyRow& row : rows) heights.push_back(std::max(0.0, readLength(row.height)));
    return heights;
}

void SurveyDialog::refreshSketch()
{
    // update() merely schedules a repaint, so several edits in one go cost one drawing. The sketch
    // reads the fields again when it paints.
    if (sketch_) sketch_->update();
}

}  // namespace qor::ui
