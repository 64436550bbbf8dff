/*
 * Checks that the proxy repository hands each operation to its data source with the arguments
 * untouched and returns the source's result as it is. A recording source answers every method with
 * a fixed value and appends one line per call with its arguments. One test can then compare both
 * the returned values and the full ordered call log. The repository is built with nullptr as its
 * second argument.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "data/remote/proxy/proxy_repository_impl.h"
#include "support/test_support.h"

using json = nlohmann::ordered_json;

namespace {

// A data source that answers every call with a value of its own and writes
// down what it was asked, with the arguments.
class RecordingProxySource : public ProxyDataSource {
public:
    // One line per call in call order; JSON arguments are dumped compactly, so the key order of
    // the ordered_json input stays visible.
    QStringList calls;

    // Returns one proxy with isNext true, which the test expects to get back unchanged from the
    // repository.
    QCoro::Task<Result<PaginationResponseModel<ProxyModel>>> fetchProxy(QueryMap query) override {
        calls << "fetchProxy " + dump(query);
        co_return PaginationResponseModel<ProxyModel>{{ProxyModel{.id = 1}}, true};
    }
    QCoro::Task<Result<qint64>> fetchProxyCount(QueryMap query) override {
        calls << "fetchProxyCount " + dump(query);
        co_return qint64{17};
    }
    QCoro::Task<Result<PaginationResponseModel<qint64>>> fetchProxyIds(QueryMap query) override {
        calls << "fetchProxyIds " + dump(query);
        co_return PaginationResponseModel<qint64>{{3, 4}, false};
    }
    QCoro::Task<Result<PaginationResponseModel<QString>>> fetchProxyIps(QueryMap query) override {
        calls << "fetchProxyIps " + dump(query);
        co_return PaginationResponseModel<QString>{{QStringLiteral("10.0.0.1")}, false};
    }
    QCoro::Task<Result<PaginationResponseModel<MtProxyModel>>> fetchMtProxies(QueryMap query) override {
        calls << "fetchMtProxies " + dump(query);
        co_return PaginationResponseModel<MtProxyModel>{{MtProxyModel{.id = 2}}, false};
    }
    // Logs only the number of ids, so a call with {12, 13} logs fetchTodaysTraffic 2.
    QCoro::Task<Result<QMap<qint64, qint64>>> fetchTodaysTraffic(QList<qint64> ids) override {
        calls << QStringLiteral("fetchTodaysTraffic %1").arg(ids.size());
        co_return QMap<qint64, qint64>{{12, 5}};
    }
    QCoro::Task<Result<json>> enableProtocol(qint64 proxyId, QString protocol) override {
        calls << QStringLiteral("enableProtocol %1 %2").arg(proxyId).arg(protocol);
        co_return json("vless://x");
    }
    // Logs only how many choices came in, not their content.
    QCoro::Task<Result<bool>> changeTypeProxy(QList<BodyMap> choices) override {
        calls << QStringLiteral("changeTypeProxy %1").arg(choices.size());
        co_return true;
    }
    QCoro::Task<Result<bool>> putIdSelectedProxy(qint64 proxyId) override {
        calls << QStringLiteral("putIdSelectedProxy %1").arg(proxyId);
        co_return true;
    }
    QCoro::Task<Result<std::optional<qint64>>> getIdSelectedProxy() override {
        calls << QStringLiteral("getIdSelectedProxy");
        co_return std::optional<qint64>(9);
    }
    QCoro::Task<Result<bool>> putProxyAccessIp(BodyMap body, qint64 proxyId) override {
        calls << QStringLiteral("putProxyAccessIp %1 ").arg(proxyId) + dump(body);
        co_return true;
    }
    QCoro::Task<Result<bool>> deleteProxyAccessIp(QueryMap ids) override {
        calls << "deleteProxyAccessIp " + dump(ids);
        co_return true;
    }
    QCoro::Task<Result<bool>> putProxyTags(BodyMap body, qint64 proxyId) override {
        calls << QStringLiteral("putProxyTags %1 ").arg(proxyId) + dump(body);
        co_return true;
    }
    QCoro::Task<Result<bool>> deleteProxyTags(QueryMap ids) override {
        calls << "deleteProxyTags " + dump(ids);
        co_return true;
    }
    // The call is logged before the error is returned, so the log still shows that the repository
    // called through.
    QCoro::Task<Result<bool>> changeNotes(BodyMap body, qint64 proxyId) override {
        calls << QStringLiteral("changeNotes %1 ").arg(proxyId) + dump(body);
        co_return RemoteExceptions::unknown();  // failures pass through as well
    }
    QCoro::Task<Result<PublicIpInfoModel>> fetchPublicIpInfo() override {
        calls << QStringLiteral("fetchPublicIpInfo");
        co_return PublicIpInfoModel{"203.0.113.7", "de"};
    }

private:
    // dump() with no indent gives the compact form, such as {"limit":100}, which the expected log
    // lines match character for character.
    static QString dump(const json &value) { return QString::fromStdString(value.dump()); }
};

}  // namespace

// Calls every repository method once in a fixed order and checks each result against what the
// recording source returns. It then checks that the log holds one matching line per call, in the
// same order.
TEST(ProxyRepositoryImpl, ForwardsEveryOperationToTheRemoteSourceUnchanged) {
    auto remote = std::make_shared<RecordingProxySource>();
    ProxyRepositoryImpl repository(remote, nullptr);
    const json query = {{"limit", 100}};

    EXPECT_EQ(test::await(repository.fetchProxy(query)).value().items, QList<ProxyModel>{ProxyModel{.id = 1}});
    EXPECT_EQ(test::await(repository.fetchProxyCount(query)).value(), 17);
    EXPECT_EQ(test::await(repository.fetchProxyIds(query)).value().items, (QList<qint64>{3, 4}));
    EXPECT_EQ(test::await(repository.fetchProxyIps(query)).value().items, QList<QString>{"10.0.0.1"});
    EXPECT_EQ(test::await(repository.fetchMtProxies(query)).value().items, QList<MtProxyModel>{MtProxyModel{.id = 2}});
    EXPECT_EQ(test::await(repository.fetchTodaysTraffic({12, 13})).value(), (QMap<qint64, qint64>{{12, 5}}));
    EXPECT_EQ(test::await(repository.enableProtocol(12, QStringLiteral("vless"))).value(), json("vless://x"));
    EXPECT_TRUE(test::await(repository.changeTypeProxy({{{"proxyId", 1}, {"type", "VLESS"}}})).value());
    EXPECT_TRUE(test::await(repository.putIdSelectedProxy(9)).value());
    EXPECT_EQ(test::await(repository.getIdSelectedProxy()).value(), 9);
    EXPECT_TRUE(test::await(repository.putProxyAccessIp({{"ids", {1}}}, 3)).value());
    EXPECT_TRUE(test::await(repository.deleteProxyAccessIp({{"proxy_id", 3}, {"accessip_id", 1}})).value());
    EXPECT_TRUE(test::await(repository.putProxyTags({{"ids", {2}}}, 4)).value());
    EXPECT_TRUE(test::await(repository.deleteProxyTags({{"proxy_id", 4}, {"tag_id", 2}})).value());
    // The source's unknown error must come back as an error, not be replaced by a value.
    EXPECT_EQ(test::await(repository.changeNotes({{"content", "n"}}, 5)).error(), RemoteExceptions::unknown());
    EXPECT_EQ(test::await(repository.fetchPublicIpInfo()).value(), (PublicIpInfoModel{"203.0.113.7", "de"}));

    // The logged arguments show that queries and bodies arrive as passed, key order included:
    // proxy_id comes before accessip_id and tag_id.
    EXPECT_EQ(remote->calls, (QStringList{
                                 R"(fetchProxy {"limit":100})",
                                 R"(fetchProxyCount {"limit":100})",
                                 R"(fetchProxyIds {"limit":100})",
                                 R"(fetchProxyIps {"limit":100})",
                                 R"(fetchMtProxies {"limit":100})",
                                 "fetchTodaysTraffic 2",
                                 "enableProtocol 12 vless",
                                 "changeTypeProxy 1",
                                 "putIdSelectedProxy 9",
                                 "getIdSelectedProxy",
                                 R"(putProxyAccessIp 3 {"ids":[1]})",
                                 R"(deleteProxyAccessIp {"proxy_id":3,"accessip_id":1})",
                                 R"(putProxyTags 4 {"ids":[2]})",
                                 R"(deleteProxyTags {"proxy_id":4,"tag_id":2})",
                                 R"(changeNotes 5 {"content":"n"})",
                                 "fetchPublicIpInfo",
                             }));
}
