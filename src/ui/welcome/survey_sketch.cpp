// The survey dialog's live sketch: the contour of the typed walls fitted into the box, the first
// corner marked, and the engine's note when the walk does not close.

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "base/number_format.h"
#include "ui/kit/theme.h"
#include "ui/tr_qt.h"
#include "ui/welcome/survey_dialog.h"

namespace qor::ui {

std::vector<QPointF> sketchPoints(const geom::Polygon& contour, QSizeF box, double margin)
{
    if (contour.empty()) return {};
    auto [minX, maxX] = std::minmax_element(contour.begin(), contour.end(), [](auto a, auto b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(contour.begin(), contour.end(), [](auto a, auto b) { return a.y < b.y; });
    const double w = std::max(maxX->x - minX->x, 1.0);
    const double h = std::max(maxY->y - minY->y, 1.0);
    const double scale = std::min((box.width() - 2 * margin) / w, (box.height() - 2 * margin) / h);
    const double left = (box.width() - w * scale) / 2;
    const double top = (box.height() - h * scale) / 2;
    std::vector<QPointF> points;
    for (const geom::Vec2& p : contour)
        points.emplace_back(left + (p.x - minX->x) * scale, top + (maxY->y - p.y) * scale);
    return points;
}

namespace {

class SurveySketch : public QWidget {
public:
    SurveySketch(const SurveyDialog& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog)
    {
        setMinimumHeight(240);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = Theme::instance();
        const Theme::Palette& p = theme.palette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(p.border, 1));
        painter.setBrush(p.canvas);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), theme.metrics().radiusM,
                                theme.metrics().radiusM);
        std::vector<model::SurveyWall> walls;
        if (!dialog_.readWalls(walls)) return note(painter, trq("Замер не читается"));
        const model::SurveyResult walked = model::contourFromSurvey(walls);
        // The note of an open walk takes the bottom band; the drawing keeps clear of it.
        const int band = walked.closed ? 0 : 56;
        const auto points = sketchPoints(dialog_.contour(), QSizeF(width(), height() - band), 24);
        if (points.size() < 3) return note(painter, QString::fromStdString(walked.message));
        QPainterPath path(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
        path.closeSubpath();
        painter.setPen(QPen(p.text, 2));
        painter.setBrush(p.roomFill);
        painter.drawPath(path);
        painter.setBrush(p.accent);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(points.front(), 4, 4);
        // The tool closes the walk along its last wall; the note says so rather than asking for a step.
        if (!walked.closed)
            note(painter, trq("Контур не замкнулся, зазор %1 мм: последняя стена будет пересчитана.")
                              .arg(QString::fromStdString(integerText(std::llround(walked.gap)))));
    }

private:
    void note(QPainter& painter, const QString& text)
    {
        const Theme& theme = Theme::instance();
        painter.setPen(theme.palette().muted);
        painter.setFont(theme.font(12, 400));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignBottom | Qt::AlignHCenter | Qt::TextWordWrap, text);
    }

    const SurveyDialog& dialog_;
};

}  // namespace

QWidget* makeSurveySketch(const SurveyDialog& dialog, QWidget* parent) { return new SurveySketch(dialog, parent); }

}  // namespace qor::ui
