// Laying through the lay cache gives what laying gives, for every face and parameter set the cache
// holds at once, on the first call, on repeated calls and from several threads.
#include <string>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/golden_layout.h"
#include "fixtures/lay_faces.h"
#include "layout/face_variants.h"
#include "layout/lay_cache.h"
#include "layout/lay_pattern.h"

namespace {

using namespace qor;

std::string text(const layout::LayoutResult& r)
{
    fixtures::golden::Text out;
    fixtures::golden::writeLayout(out, r);
    return out.s;
}

// Every benchmark face with every benchmark pattern, each also from a second origin: cases whose keys
// differ only in one number or one face must never answer for each other.
struct Case {
    geom::Shape face;
    layout::LayoutParams params;
};

std::vector<Case> cases()
{
    std::vector<Case> out;
    for (const auto& f : fixtures::lay_faces::faceCases())
        for (const auto& p : fixtures::lay_faces::patternCases()) {
            out.push_back({f.face, p.params});
            layout::LayoutParams moved = p.params;
            moved.origin.x += 1e-4;
            out.push_back({f.face, moved});
        }
    return out;
}

TEST(LayCache, GivesWhatLayingGivesOnEveryCall)
{
    layout::clearLayCache();
    const std::vector<Case> all = cases();
    std::vector<std::string> expected;
    for (const Case& c : all) expected.push_back(text(layout::layPattern(c.face, c.params)));
    for (int round = 0; round < 2; ++round)
        for (std::size_t k = 0; k < all.size(); ++k)
            EXPECT_EQ(text(layout::layPatternCached(all[k].face, all[k].params)), expected[k]) << "case " << k;
    layout::LayoutParams unknown = all.front().params;
    unknown.patternId = "no-such-pattern";
    EXPECT_FALSE(layout::layPatternCached(all.front().face, unknown).error.empty());
}

// More faces than the cache keeps: the oldest make way, and every face laid again is still its own.
TEST(LayCache, EvictedAndKeptResultsStayTheirOwn)
{
    layout::clearLayCache();
    const geom::Shape face{geom::rect(0, 0, 700, 500), {}};
    const auto paramsAt = [](std::size_t k) {
        layout::LayoutParams p = fixtures::lay_faces::params("straight", 200, 100, 2);
        p.origin = {static_cast<double>(k) * 0.5, 0};
        return p;
    };
    const std::size_t count = layout::kLayCacheEntries + 10;
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < count; ++k) expected.push_back(text(layout::layPatternCached(face, paramsAt(k))));
    for (std::size_t k = count; k-- > 0;)
        EXPECT_EQ(text(layout::layPatternCached(face, paramsAt(k))), expected[k]) << "origin " << k;
    for (std::size_t k = 0; k < count; k += 7)
        EXPECT_EQ(text(layout::layPattern(face, paramsAt(k))), expected[k]) << "origin " << k;
}

TEST(LayCache, ThreadsLayingTheSameFacesGetTheirOwnResults)
{
    layout::clearLayCache();
    const std::vector<Case> all = cases();
    std::vector<std::string> expected;
    for (const Case& c : all) expected.push_back(text(layout::layPattern(c.face, c.params)));
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < mismatches.size(); ++t)
        threads.emplace_back([&, t] {
            for (std::size_t k = 0; k < all.size(); ++k) {
                const std::size_t i = (k + t * 3) % all.size();
                mismatches[t] += text(layout::layPatternCached(all[i].face, all[i].params)) != expected[i];
            }
        });
    for (std::thread& t : threads) t.join();
    for (const int m : mismatches) EXPECT_EQ(m, 0);
}

// A result handed out shares its pieces with the kept one; whatever the caller then changes of its
// copy (face images chosen, pieces relaxed or dropped), the next call gives the face as laid.
TEST(LayCache, ChangesToAHandedOutResultLeaveTheKeptOneAsLaid)
{
    layout::clearLayCache();
    const geom::Shape face{geom::rect(0, 0, 700, 500), {}};
    const layout::LayoutParams params = fixtures::lay_faces::params("straight", 200, 100, 2);
    const std::string expected = text(layout::layPattern(face, params));
    const std::vector<std::pair<const char*, std::function<void(layout::LayoutResult&)>>> changes = {
        {"face images chosen", [](layout::LayoutResult& r) { layout::assignFaces(r, {4}, 7, 2.0); }},
        {"a piece marked narrow", [](layout::LayoutResult& r) { r.pieces[0].narrow = !r.pieces[0].narrow; }},
        {"a piece added", [](layout::LayoutResult& r) { r.pieces.push_back(r.pieces.front()); }},
        {"the pieces dropped", [](layout::LayoutResult& r) { r.pieces.clear(); }},
    };
    for (const auto& [what, change] : changes) {
        layout::LayoutResult got = layout::layPatternCached(face, params);
        const layout::LayoutResult warm = layout::layPatternCached(face, params);
        EXPECT_EQ(&std::as_const(got.pieces).list(), &warm.pieces.list()) << what << ": a warm hit copies no piece";
        change(got);
        EXPECT_NE(text(got), expected) << what;
        EXPECT_EQ(text(warm), expected) << what;
        EXPECT_EQ(text(layout::layPatternCached(face, params)), expected) << what;
    }
    // Face images chosen on a copy and then reset by a choice with one image per slot read as laid.
    layout::LayoutResult got = layout::layPatternCached(face, params);
    layout::assignFaces(got, {4}, 7, 2.0);
    layout::assignFaces(got, {1}, 7, 2.0);
    EXPECT_EQ(text(got), expected);
}

}  // namespace
