/*
 * Checks Result<int> on both sides: a plain value makes a success and a remote exception a
 * failure, fold calls the lambda for the side it holds, map converts only a success, and equality
 * compares side and content.
 */
#include <gtest/gtest.h>

#include <QString>

#include "shared/result.h"

TEST(ResultTest, SidesFoldMapAndEquality) {
    const Result<int> ok = 5;
    const Result<int> failed = RemoteExceptions::unknown();
    EXPECT_TRUE(ok.isSuccess());
    EXPECT_TRUE(failed.isFailure());
    EXPECT_EQ(ok.fold([](int v) { return v * 2; }, [](const RemoteExceptionPtr &) { return -1; }), 10);
    EXPECT_EQ(failed.fold([](int v) { return v; }, [](const RemoteExceptionPtr &) { return -1; }), -1);

    const auto mapped = ok.map([](int v) { return QString::number(v); });
    EXPECT_EQ(mapped.value(), QStringLiteral("5"));
    const auto mappedFailure = failed.map([](int v) { return QString::number(v); });
    EXPECT_EQ(mappedFailure.error(), RemoteExceptions::unknown());  // passes through unchanged

    EXPECT_EQ(ok, Result<int>(5));
    EXPECT_NE(ok, failed);
    EXPECT_EQ(failed, Result<int>(RemoteExceptions::unknown()));
    // Two failures of the same kind still differ when one exception comes from
    // makeRemoteException, so failure equality does not go by kind alone.
    EXPECT_NE(failed, Result<int>(makeRemoteException(RemoteExceptionKind::unknown)));
}
