// The offer panel's hot paths: `makeOffer` of three rooms of 15 tiled faces and 60 lines, the first
// call and a call after a deal edit; `paintOfferPage` of a cover with a picture into a 900-px-wide
// target, warm and cold picture cache; `writeOfferPdf` of an 8-page offer with four pictures.
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/tiled_rooms.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/offer/offer_render.h"

namespace {

using namespace qor;

struct Rooms {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};

    Rooms()
    {
        ui::Theme::instance().apply(1);
        session.newProject("Квартира", 2700);
        session.catalog = fixtures::colouredCatalog();
        ++session.catalogVersion;
        for (int i = 0; i < 3; ++i) session.project.rooms.push_back(fixtures::tiledRoom("r" + std::to_string(i), "Комната"));
        // Own lines up to 60 estimate lines in all.
        for (int i = 0; i < 56; ++i)
            session.project.deal.custom.push_back({"c" + std::to_string(i), "Работа " + std::to_string(i), "шт", "", 1.0, 10000 + i});
        ++session.documentVersion;
        for (const model::Room& room : session.project.rooms) session.surfaces(room);
        while (session.isRefining()) {
            QThread::msleep(20);
            session.collectRefined();
        }
    }
};

Rooms& rooms()
{
    static Rooms* r = new Rooms;
    return *r;
}

// Cold: every face's colour changes, so no kept picture fits; warm: only the deal changed.
void makeOffer(benchmark::State& state)
{
    Rooms& r = rooms();
    const bool cold = state.range(0) == 0;
    std::size_t lines = 0;
    int step = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            const char* colour = ++step % 2 ? "#D0C0A0" : "#C8B89A";
            for (auto& [id, sku] : r.session.catalog.skus) sku.color = colour;
            state.ResumeTiming();
        } else {
            r.session.project.deal.note = std::to_string(++step);
            ++r.session.documentVersion;
        }
        const offer::Offer offer = ui::makeOffer(r.session);
        lines = offer.lines.size();
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(makeOffer)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

offer::Offer& composed()
{
    static offer::Offer offer = ui::makeOffer(rooms().session);
    return offer;
}

void paintCover(benchmark::State& state)
{
    const offer::Page& cover = composed().pages.front();
    const bool cold = state.range(0) == 0;
    QImage image(900, 900 * 297 / 210, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    offer::Page page = cover;
    for (auto _ : state) {
        if (cold) {
            // Another picture each time: the cache misses and decodes.
            state.PauseTiming();
            page = cover;
            for (offer::Item& item : page.items)
                if (auto* picture = std::get_if<offer::ImageItem>(&item)) picture->picture.data += char(++step);
            state.ResumeTiming();
        }
        QPainter painter(&image);
        ui::paintOfferPage(painter, page, QRectF(0, 0, 900, image.height()));
    }
}
BENCHMARK(paintCover)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void writePdf(benchmark::State& state)
{
    offer::Offer offer = composed();
    while (offer.pages.size() < 8) offer.pages.push_back(offer.pages.back());
    offer.pages.resize(8);
    QTemporaryDir dir;
    const QString path = dir.filePath("offer.pdf");
    QString error;
    for (auto _ : state) benchmark::DoNotOptimize(ui::writeOfferPdf(offer, path, "КП", error));
    state.counters["pages"] = static_cast<double>(offer.pages.size());
}
BENCHMARK(writePdf)->Unit(benchmark::kMillisecond);

}  // namespace
