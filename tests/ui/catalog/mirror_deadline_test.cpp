// The catalogue mirror against a source that drips or stalls its index, its signature or a package:
// each transfer ends by its deadline with the Russian reason, the round ends with the mirror idle,
// and the next round against good answers succeeds.
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "time_scale.h"
#include "ui/mirror_fixture.h"

namespace qor::ui::testing {
namespace {

using Access = MirrorTestAccess;

/// One file of a round served badly, and what the failed round says of it.
struct DeadlineCase {
    const char* name;
    QByteArray path;
    bool stalled;
    const char* failure;
};

class MirrorDeadlineTest : public MirrorTest, public ::testing::WithParamInterface<DeadlineCase> {
protected:
    void SetUp() override
    {
        bytes = package("g");
        text = indexText(json::array({entry("g", bytes, "1.0", "grout")}));
        serveIndex(text);
        servePackage("g", bytes);
        make();
    }
    /// The file's own bytes one every 150 ms, as a source that sends the file slower than its
    /// deadline allows; a stalled answer sends nothing.
    HttpServer::Answer badAnswer(const QByteArray& body) const
    {
        if (GetParam().stalled) return HttpServer::stalled();
        HttpServer::Answer a{200, "application/octet-stream", body};
        a.chunkBytes = 1;
        a.chunkDelayMs = 150;
        return a;
    }
    /// What the server would answer at the path when all is well.
    QByteArray goodBody(const QByteArray& path) const
    {
        if (path == "/index.json") return qbytes(text);
        if (path == "/index.json.sig") return qbytes(signature(text));
        return qbytes(bytes);
    }

    const ShortReplyDeadlines deadlines;
    Bytes bytes;
    std::string text;
};

TEST_P(MirrorDeadlineTest, ASlowSourceEndsTheRoundByItsDeadlineAndTheNextRoundSucceeds)
{
    const DeadlineCase& c = GetParam();
    const QByteArray good = goodBody(c.path);
    server.set(c.path, badAnswer(good));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(sync());
    // A package is tried four times, each attempt cut by the deadline; the index and its
    // signature end the round at their first cut.
    const std::size_t attempts = server.requestsOf(c.path).size();
    EXPECT_EQ(attempts, c.path.startsWith("/packages/") ? 4u : 1u);
    EXPECT_LT(clock.elapsed(), qint64(attempts) * 1500 * kTestTimeScale);
    EXPECT_EQ(mirror->state(), CatalogMirror::kFailed);
    EXPECT_EQ(mirror->errorText().toStdString(), c.failure);
    EXPECT_FALSE(Access::transferring(*mirror));
    EXPECT_TRUE(Access::queue(*mirror).empty());
    EXPECT_TRUE(installedIds().empty());

    server.set(c.path, {200, "application/octet-stream", good});
    ASSERT_TRUE(sync());
    EXPECT_EQ(mirror->state(), CatalogMirror::kFresh) << mirror->errorText().toStdString();
    EXPECT_EQ(installedIds(), std::vector<std::string>{"g"});
    EXPECT_FALSE(Access::transferring(*mirror));
}

constexpr const char* kIndexLate = "не скачался «index.json»: источник каталога не ответил за 1 с — попробуйте ещё раз";
constexpr const char* kSignatureLate =
    "не скачался «index.json.sig»: источник каталога не ответил за 1 с — попробуйте ещё раз";
constexpr const char* kPackageLate = "packages/g.qorpk: источник каталога не ответил за 1 с — попробуйте ещё раз";

INSTANTIATE_TEST_SUITE_P(Files, MirrorDeadlineTest,
                         ::testing::Values(DeadlineCase{"IndexDripping", "/index.json", false, kIndexLate},
                                           DeadlineCase{"IndexStalled", "/index.json", true, kIndexLate},
                                           DeadlineCase{"SignatureDripping", "/index.json.sig", false, kSignatureLate},
                                           DeadlineCase{"SignatureStalled", "/index.json.sig", true, kSignatureLate},
                                           DeadlineCase{"PackageDripping", "/packages/g.qorpk", false, kPackageLate},
                                           DeadlineCase{"PackageStalled", "/packages/g.qorpk", true, kPackageLate}),
                         [](const ::testing::TestParamInfo<DeadlineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::ui::testing
