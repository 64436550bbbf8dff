/*
 * Tests SvgCache against a local fake HTTP backend. Each URL maps to one SvgDocument, which starts
 * pending and settles once as ready or failed. Ready text has its style rules inlined. The
 * fixture's settled helper waits until a document leaves pending. TearDown restores the time
 * scale, which one case shortens.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "tests/fixtures/fake_backend/fake_backend.h"
#include "shared/time_scale.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/common_widgets/svg_cache.h"

namespace {

using fake::FakeBackend;
using fake::FakeRoute;

class SvgCacheTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(backend.listen()); }
    void TearDown() override { TimeScale::setFactor(1.0); }

    // Points at the fake backend's own origin, so every request stays on the test machine.
    QUrl url(const char *path) const { return QUrl(backend.origin() + QLatin1String(path)); }

    // Returns false if the wait gives up while the document is still pending.
    static bool settled(SvgDocument *document) {
        return test::waitUntil([document] { return document->state() != SvgDocument::State::pending; });
    }

    FakeBackend backend;
    SvgCache cache;
};

TEST_F(SvgCacheTest, SeveralRequestsShareOneDownloadAndGetTheInlinedText) {
    backend.route("GET", QStringLiteral("/flag.svg"),
                  FakeRoute::text(200, R"(<svg><style>.a{fill:#fff}</style><path class="a"/></svg>)", "image/svg+xml"));
    SvgDocument *first = cache.load(url("/flag.svg"));
    // The second load comes before the answer arrives and still gets the same document.
    SvgDocument *second = cache.load(url("/flag.svg"));
    EXPECT_EQ(first, second);
    ASSERT_TRUE(settled(first));
    EXPECT_EQ(first->state(), SvgDocument::State::ready);
    // The style block is dropped, and its fill is copied onto the path that uses the class.
    EXPECT_EQ(first->text().toStdString(), R"(<svg><path class="a" fill="#fff" /></svg>)");
    EXPECT_EQ(cache.readyText(url("/flag.svg")), first->text());

    EXPECT_EQ(cache.load(url("/flag.svg")), first);  // after it arrived too
    // Three loads, one request.
    EXPECT_EQ(backend.requestCount("GET", QStringLiteral("/flag.svg")), 1);
}

TEST_F(SvgCacheTest, AFailedDownloadIsKeptAndNotRetried) {
    backend.route("GET", QStringLiteral("/missing.svg"), FakeRoute::text(404, "no"));
    SvgDocument *document = cache.load(url("/missing.svg"));
    ASSERT_TRUE(settled(document));
    EXPECT_EQ(document->state(), SvgDocument::State::failed);
    // readyText has nothing for a document that failed.
    EXPECT_FALSE(cache.readyText(url("/missing.svg")));

    backend.route("GET", QStringLiteral("/missing.svg"), FakeRoute::text(200, "<svg/>"));
    // The route now answers 200, yet the same failed document comes back and no new request is
    // made.
    EXPECT_EQ(cache.load(url("/missing.svg")), document);
    EXPECT_EQ(document->state(), SvgDocument::State::failed);
    EXPECT_EQ(backend.requestCount("GET", QStringLiteral("/missing.svg")), 1);
}

TEST_F(SvgCacheTest, AServerThatNeverAnswersFailsAfterTheTimeOut) {
    backend.route("GET", QStringLiteral("/silent.svg"), FakeRoute::failing(FakeRoute::Fault::neverAnswer));
    // Only here: the 30 s time-out is 30 ms (a busy machine could miss so
    // short a time-out with the answers of the other cases).
    TimeScale::setFactor(0.001);
    SvgDocument *document = cache.load(url("/silent.svg"));
    // The spy is made before the wait, so it sees the one settled signal the time-out gives.
    QSignalSpy settledSpy(document, &SvgDocument::settled);
    ASSERT_TRUE(settled(document));
    EXPECT_EQ(document->state(), SvgDocument::State::failed);
    EXPECT_EQ(settledSpy.count(), 1);
}

// The body comes back with a 200 status, so the failure here comes from decoding it, not from the
// download.
TEST_F(SvgCacheTest, ABodyThatIsNotUtf8Fails) {
    backend.route("GET", QStringLiteral("/binary.svg"), FakeRoute::text(200, QByteArray("\xff\xfe\x00", 3)));
    SvgDocument *document = cache.load(url("/binary.svg"));
    ASSERT_TRUE(settled(document));
    EXPECT_EQ(document->state(), SvgDocument::State::failed);
}

}  // namespace
