#pragma once
// The dialog behind "Помещение по замеру…": the walls measured on site in walking order (length,
// inner angle at the wall's end, the corner height where one was taken), the room height and a live
// sketch of the contour they give.

#include <functional>
#include <vector>

#include "geom/geometry.h"
#include "room/survey.h"
#include "ui/kit/chrome_dialog.h"

class QGridLayout;
class QLineEdit;

namespace qor::ui {

/// One typed wall row: its three fields.
struct SurveyRow {
    QLineEdit* length = nullptr;
    QLineEdit* angle = nullptr;
    QLineEdit* height = nullptr;
};

/// The survey dialog; `ask` runs it (1 accepted) and offers the contour, room and corner heights.
class SurveyDialog : public ChromeDialog {
    Q_OBJECT
public:
    explicit SurveyDialog(QWidget* parent);

    /// Runs the dialog through `answer` when set (tests), else modally; 1 when accepted.
    int ask();
    /// Appends a wall row with the texts given.
    void addRow(const QString& length, const QString& angle, const QString& height = {});
    /// Removes the last row while more than three remain.
    void removeRow();

    /// The walls typed so far; false when a length or an angle does not read.
    bool readWalls(std::vector<model::SurveyWall>& walls) const;
    /// The closed contour of the typed walls, closed along the last wall when it does not close.
    geom::Polygon contour() const;
    /// The room height in mm; 0 when it does not read.
    double roomHeight() const;
    /// One height per row, mm; 0 where the field is empty or does not read.
    std::vector<double> cornerHeights() const;

    std::vector<SurveyRow> rows;
    QLineEdit* heightField = nullptr;
    /// Answers `ask` in place of the modal loop; empty in the program.
    static std::function<int(SurveyDialog&)> answer;

private:
    void refreshSketch();

    QGridLayout* grid_ = nullptr;
    QWidget* sketch_ = nullptr;
};

/// The live sketch of the dialog's walls.
QWidget* makeSurveySketch(const SurveyDialog& dialog, QWidget* parent);
/// The sketch's contour fitted into a box of the size with a margin, y pointing up.
std::vector<QPointF> sketchPoints(const geom::Polygon& contour, QSizeF box, double margin);

}  // namespace qor::ui
