#pragma once
// The product's mark and word, drawn by code so that they stay crisp at every size and take the
// theme's colours: the drawing routines, the mark's animation curves and two small widgets.

#include <array>

#include <QElapsedTimer>
#include <QFont>
#include <QString>
#include <QWidget>

class QColor;
class QPainter;
class QPointF;
class QRectF;
class QTimer;

namespace qor::ui::brand {

/// The mark's seven animation values: a0, a1 its two base shapes, a2 … a5 its four accent shapes,
/// a6 a fade of all accent shapes; all at 1 is the mark at rest.
using MarkValues = std::array<double, 7>;

/// Draws the mark fitted into `rect`, its edges on device pixels; `colorMode` 0 monochrome, 1 colour, 2 solid.
void drawMark(QPainter& painter, const QRectF& rect, const MarkValues& values, int colorMode);
/// Draws the product word with its baseline starting at `baselineStart`, capitals `capHeight` high.
void drawWord(QPainter& painter, const QPointF& baselineStart, double capHeight, const QColor& color);
/// The width of the word at cap height `capHeight`.
double wordWidth(double capHeight);

/// The values of the busy loop at `ms` into it (period 1400 ms).
MarkValues loopState(double ms);
/// The values of the one-shot intro at `ms`; at rest from 740 ms on.
MarkValues introState(double ms);
/// 1 − (1 − t)³ of t clamped to [0, 1].
double easeOutCubic(double t);
/// 4t³ below one half, else 1 − (2 − 2t)³ / 2, of t clamped to [0, 1].
double easeInOutCubic(double t);

/// The mark as a busy indicator: it loops between `start` and `stop` while motion is on.
class MarkView : public QWidget {
    Q_OBJECT
public:
    explicit MarkView(int side, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    /// Begins the loop at its start; with motion off only repaints the mark at rest.
    void start();
    /// Ends the loop; the mark returns to rest.
    void stop();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int side_;
    QElapsedTimer clock_;
    QTimer* frameTimer_;
};

/// The product word followed by a text in an ordinary font, such as "3D".
class WordView : public QWidget {
    Q_OBJECT
public:
    WordView(const QFont& font, const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font_;
    QString text_;
    int capHeight_;
};

}  // namespace qor::ui::brand
