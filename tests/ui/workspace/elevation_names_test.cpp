// The names of objects drawn on a wall elevation: wrapped only where every word fits the box, so that
// no word is cut at both sides of its centred line.
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include "ui/kit/theme.h"
#include "ui/workspace/object_overlays.h"

namespace qor::ui::testing {
namespace {

TEST(ElevationObjectNames, WrapOnlyWhereEveryWordFitsTheBox)
{
    const QFontMetricsF metrics(Theme::instance().font(12, 400));
    const QString name = QStringLiteral("Тумба с раковиной 60");
    const double line = metrics.height();
    const double longest = metrics.horizontalAdvance(QStringLiteral("раковиной"));
    const double whole = metrics.horizontalAdvance(name);
    struct Case {
        const char* what;
        QSizeF room;
        bool wraps;
    };
    const Case cases[] = {
        {"one line holds it", {whole + 1, 3 * line}, false},
        {"too low for two lines", {longest + 2, 1.5 * line}, false},
        {"every word fits", {longest + 2, 3 * line}, true},
        {"a word wider than the box", {longest - 4, 3 * line}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(elevationNameWraps(name, metrics, c.room), c.wraps) << c.what;
}

}  // namespace
}  // namespace qor::ui::testing
