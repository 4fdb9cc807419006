// The front view at the top of a door's page keeps its lines in both themes and on light and dark
// finishes: along its middle row every line between two parts of the same finish (frame and leaf,
// leaf and the marks of how it opens) stands out from that finish by at least 3:1, and the door's
// edge stands out from the panel.

#include <cmath>

#include <QImage>

#include "model/opening.h"
#include "ui/kit/colour_contrast.h"
#include "panel_fixture.h"

namespace qor::ui::testing {
namespace {

bool previewContrastIsFinish(QRgb c, QRgb finish)
{
    return std::abs(qRed(c) - qRed(finish)) <= 1 && std::abs(qGreen(c) - qGreen(finish)) <= 1 &&
           std::abs(qBlue(c) - qBlue(finish)) <= 1;
}

class OpeningPreviewContrastTest : public InspectorTest {
protected:
    /// The door's front view on its page, grabbed.
    QImage doorPreview(std::uint32_t finish)
    {
        model::Opening& o = session.project.rooms[0].openings.emplace_back();
        o.id = "o1";
        o.kind = model::OpeningKind::Door;
        o.x = 300;
        o.w = 900;
        o.h = 2100;
        o.style.frame.color = finish;
        o.style.leafFinish.color = finish;
        if (!panel) open(360, 1400);
        ws.select(desktop::Selection{4, roomId(0), {}, "o1", -1});
        panel->rebuild();
        settle();
        for (QWidget* w : panel->page->findChildren<QWidget*>())
            if (w->minimumSize() == QSize(64, 64) && w->maximumSize() == QSize(64, 64) && w->children().isEmpty()) {
                // The page as measured, for a person to look at.
                if (const QByteArray dir = qgetenv("QOR_SHOT_DIR"); !dir.isEmpty())
                    panel->grab().save(QStringLiteral("%1/door-page-%2-%3.png")
                                           .arg(QString::fromUtf8(dir), Theme::instance().isDark() ? "dark" : "light",
                                                QColor::fromRgb(finish).name().mid(1)));
                return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
            }
        ADD_FAILURE() << "no front view on the door's page";
        return {};
    }
};

TEST_F(OpeningPreviewContrastTest, LinesBetweenPartsOfOneFinishStandOutInBothThemes)
{
    for (const int mode : {1, 2}) {
        for (const std::uint32_t finish : {0xF4F2EEu, 0x3B2A20u}) {
            Theme::instance().apply(mode);
            session.project.rooms[0].openings.clear();
            const QImage shot = doorPreview(finish);
            ASSERT_FALSE(shot.isNull());
            const QRgb ink = QColor::fromRgb(finish).rgb();
            const std::string where = std::string(mode == 2 ? "dark" : "light") + ", finish " +
                                      QColor::fromRgb(finish).name().toStdString();
            // Rows through the upper and the lower half of the leaf, which the marks of the swing cross:
            // the outline beside the outermost pixels of the finish and every line between two runs
            // of it stand out from the finish.
            for (const int y : {shot.height() / 4, 3 * shot.height() / 4}) {
                int firstFinish = -1, lastFinish = -1, gaps = 0;
                for (int x = 0; x < shot.width(); ++x) {
                    if (!previewContrastIsFinish(shot.pixel(x, y), ink)) continue;
                    if (firstFinish < 0) firstFinish = x;
                    if (lastFinish >= 0 && x > lastFinish + 1) {
                        double best = 0;
                        for (int g = lastFinish + 1; g < x; ++g)
                            best = std::max(best, contrastRatio(shot.pixel(g, y), ink));
                        EXPECT_GE(best, 3.0) << where << ": the line at x " << lastFinish + 1 << "…" << x - 1 << ", y " << y;
                        ++gaps;
                    }
                    lastFinish = x;
                }
                ASSERT_GT(firstFinish, 0) << where << ", y " << y;
                ASSERT_LT(lastFinish, shot.width() - 1) << where << ", y " << y;
                EXPECT_GE(contrastRatio(shot.pixel(firstFinish - 1, y), ink), 3.0) << where << ": left outline, y " << y;
                EXPECT_GE(contrastRatio(shot.pixel(lastFinish + 1, y), ink), 3.0) << where << ": right outline, y " << y;
                // Within three pixels outside the finish, the door's edge stands out from the panel too.
                const QRgb panel = shot.pixel(0, 0);
                const auto edge = [&](int from, int step) {
                    double best = 0;
                    for (int i = 1; i <= 3; ++i) best = std::max(best, contrastRatio(shot.pixel(from + step * i, y), panel));
                    return best;
                };
                EXPECT_GE(edge(firstFinish, -1), 3.0) << where << ": left edge on the panel, y " << y;
                EXPECT_GE(edge(lastFinish, 1), 3.0) << where << ": right edge on the panel, y " << y;
                EXPECT_GE(gaps, 1) << where << ": no mark of the swing across the leaf at y " << y;
            }
        }
    }
    Theme::instance().apply(1);
}

}  // namespace
}  // namespace qor::ui::testing
