#pragma once

#include <QCoroTask>
#include <memory>
#include <type_traits>
#include <utility>

// A use case that forwards one call to its repository and hands back the
// result unchanged (failures included). Each use case is its own class, so
// the service locator tells them apart:
//
//   TAVRINOR_FORWARDING_USE_CASE(FetchProxyUseCase, &ProxyRepository::fetchProxy)
//
// execute() takes exactly the repository operation's parameters. For an
// asynchronous operation the returned task keeps the repository alive until
// it finishes, even when the use case itself is gone by then.
namespace UseCaseSupport {

template <typename T>
struct IsTask : std::false_type {};
template <typename T>
struct IsTask<QCoro::Task<T>> : std::true_type {
    using ValueType = T;
};

template <auto Method, typename Repository, typename... Args>
auto forward(std::shared_ptr<Repository> repository, Args... args) {
    using Returned = decltype((repository.get()->*Method)(std::move(args)...));
    if constexpr (IsTask<Returned>::value) {
        using T = typename IsTask<Returned>::ValueType;
        return [](std::shared_ptr<Repository> repo, Args... a) -> QCoro::Task<T> {
            if constexpr (std::is_void_v<T>)
                co_await (repo.get()->*Method)(std::move(a)...);
            else
                co_return co_await (repo.get()->*Method)(std::move(a)...);
        }(std::move(repository), std::move(args)...);
    } else {
        return (repository.get()->*Method)(std::move(args)...);
    }
}

}  // namespace UseCaseSupport

template <auto Method, typename Signature = decltype(Method)>
class ForwardingUseCase;

template <auto Method, typename Repository, typename R, typename... Args>
class ForwardingUseCase<Method, R (Repository::*)(Args...)> {
public:
    using RepositoryType = Repository;

    explicit ForwardingUseCase(std::shared_ptr<Repository> repository) : m_repository(std::move(repository)) {}

    R execute(Args... args) const {
        return UseCaseSupport::forward<Method, Repository, std::decay_t<Args>...>(m_repository, std::move(args)...);
    }

    const std::shared_ptr<Repository> &repository() const { return m_repository; }

private:
    std::shared_ptr<Repository> m_repository;
};

// Declares a forwarding use case: TAVRINOR_FORWARDING_USE_CASE(FetchProxyUseCase, &ProxyRepository::fetchProxy)
#define TAVRINOR_FORWARDING_USE_CASE(Name, Method)  \
    class Name : public ForwardingUseCase<Method> { \
    public:                                         \
        using ForwardingUseCase::ForwardingUseCase; \
    };
