// Timing of «PDF всех листов» for a first bathroom (the combined bathroom template, tiled, with a
// window, a niche and a shower zone with a point drain): building the set, and the set written
// page by page as the sheets view writes it (each sheet's SVG rendered into a 600 dpi PDF).

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/project.h"
#include "sheet/sheet_set.h"
#include "sheet/svg_writer.h"

#include "sheet/first_bathroom.h"

using namespace qor;

namespace {

struct FirstBathroom {
    model::Catalog catalog = sheet::test::firstCatalog(600, 300, 600);
    model::Project project = sheet::test::projectOf({sheet::test::firstBathroom(1, 800, {0, 1300})});
};

void buildTheSet(benchmark::State& state)
{
    const FirstBathroom b;
    std::size_t sheets = 0;
    for (auto _ : state) sheets = sheet::buildSheets(b.project, b.catalog, sheet::SheetOptions{}).size();
    state.counters["sheets"] = static_cast<double>(sheets);
}
BENCHMARK(buildTheSet)->Unit(benchmark::kMillisecond);

QPageLayout pageOf(const sheet::Sheet& s)
{
    const QSizeF size(std::min(s.width, s.height), std::max(s.width, s.height));
    return QPageLayout(QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       s.width > s.height ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// The set built and written as one PDF in memory; bytes of the PDF.
void pdfOfAllSheets(benchmark::State& state)
{
    const FirstBathroom b;
    qint64 bytes = 0;
    for (auto _ : state) {
        const std::vector<sheet::Sheet> sheets = sheet::buildSheets(b.project, b.catalog, sheet::SheetOptions{});
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(pageOf(sheets.front()));
        QPainter painter(&writer);
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(pageOf(sheets[i]));
                writer.newPage();
            }
            QSvgRenderer renderer(QByteArray::fromStdString(sheet::toSvg(sheets[i])));
            renderer.render(&painter, QRectF(writer.pageLayout().paintRectPixels(600)));
        }
        painter.end();
        bytes = buffer.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(pdfOfAllSheets)->Unit(benchmark::kMillisecond);

}  // namespace
