#include "data/data_injection.h"

#include "data/mock/auth_mock_data_source.h"
#include "data/mock/directory_mock_data_source.h"
#include "data/mock/orders_mock_data_source.h"
#include "data/mock/proxy_mock_data_source.h"
#include "data/mock/settings_mock_data_source.h"
#include "data/mock/tickets_mock_data_source.h"
#include "data/network/api_base_url_switcher.h"
#include "data/network/auth/refresh_token_repository_impl.h"
#include "data/network/clients/auth_app_server_api_client.h"
#include "data/network/clients/directory_app_server_api_client.h"
#include "data/network/clients/orders_app_server_api_client.h"
#include "data/network/clients/proxy_app_server_api_client.h"
#include "data/network/clients/settings_app_server_api_client.h"
#include "data/network/health/server_health_data_source.h"
#include "data/network/health/server_health_remote_service.h"
#include "data/network/health/server_health_repository_impl.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/interceptors/connectivity_interceptor.h"
#include "data/network/interceptors/update_token_interceptor.h"
#include "data/network/mappers/base_error_response_mapper.h"
#include "data/network/mappers/success_response_mapper.h"
#include "data/remote/auth/auth_api_service.h"
#include "data/remote/auth/auth_remote_data_source.h"
#include "data/remote/auth/auth_repository_impl.h"
#include "data/remote/directory/directory_api_service.h"
#include "data/remote/directory/directory_remote_data_source.h"
#include "data/remote/directory/directory_repository_impl.h"
#include "data/remote/orders/orders_api_service.h"
#include "data/remote/orders/orders_remote_data_source.h"
#include "data/remote/orders/orders_repository_impl.h"
#include "data/remote/proxy/proxy_api_service.h"
#include "data/remote/proxy/proxy_remote_data_source.h"
#include "data/remote/proxy/proxy_repository_impl.h"
#include "data/remote/settings/settings_api_service.h"
#include "data/remote/settings/settings_remote_data_source.h"
#include "data/remote/settings/settings_repository_impl.h"
#include "data/remote/tickets/tickets_api_service.h"
#include "data/remote/tickets/tickets_remote_data_source.h"
#include "data/remote/tickets/tickets_repository_impl.h"
#include "data/storage/database/app_database.h"
#include "data/storage/database/local_store_module.h"
#include "data/storage/database/sqlite_database.h"
#include "data/storage/preference/app_preferences.h"
#include "data/storage/preference/json_preference_store.h"
#include "data/storage/repositories/debug_settings_repository_impl.h"
#include "data/storage/repositories/local_proxy_repository_impl.h"
#include "data/storage/repositories/locale_repository_impl.h"
#include "data/storage/repositories/proxy_traffic_repository_impl.h"
#include "data/storage/repositories/session_repository_impl.h"

namespace {

const std::string kRemote = "remote";
const std::string kMock = "mock";

// Objects built without arguments, one factory each.
template <typename... Types>
void registerFactories(ServiceLocator &locator) {
    (locator.registerFactory<Types>([] { return std::make_shared<Types>(); }), ...);
}

// A REST client that carries the stored token and signs in again on a 401:
// each one gets its own pair of interceptors.
template <typename Client>
void registerTokenCarryingClient(ServiceLocator &locator) {
    locator.registerLazySingleton<Client>([&locator] {
        return std::make_shared<Client>(locator.get<AccessTokenInterceptor>(), locator.get<UpdateTokenInterceptor>(),
                                        locator.get<ApiBaseUrlSwitcher>());
    });
}

// A mock source without arguments that, like the others, is created once the
// preferences exist.
template <typename Mock>
void registerPlainMock(ServiceLocator &locator) {
    locator.registerLazySingleton<Mock>([&locator] {
        locator.get<AppPreferences>();
        return std::make_shared<Mock>();
    });
}

}  // namespace

namespace DataInjection {

QCoro::Task<void> configureInjection(ServiceLocator &locator, DataStorageLocation location) {
    const CoreAppModule coreAppModule(location);
    const auto keyStore = coreAppModule.secretKeyStore();

    auto opening = coreAppModule.prefs();
    std::shared_ptr<JsonPreferenceStore> preferenceStore = co_await std::move(opening);
    locator.registerSingleton<JsonPreferenceStore>(preferenceStore);

    registerFactories<ConnectivityInterceptor>(locator);
    // Not looked up: the request path makes its own mappers.
    registerFactories<DataJsonArrayResponseMapper, DataJsonObjectWithoutDataResponseMapper, JsonArrayResponseMapper,
                      PaginationDataJsonArrayResponseMapper, JsonObjectResponseMapper, DataJsonObjectResponseMapper,
                      ArrayJsonErrorMapper, LineErrorMapper, JsonArrayErrorMapper, JsonObjectErrorMapper>(locator);

    auto providing = LocalStoreModule::provideStore(location.dataDirectory);
    std::shared_ptr<SqliteDatabase> store = co_await std::move(providing);
    locator.registerSingleton<SqliteDatabase>(store);

    locator.registerLazySingleton<ApiBaseUrlSwitcher>([] { return std::make_shared<ApiBaseUrlSwitcher>(); });
    locator.registerLazySingletonOf<AppDatabase, AppDatabase, SqliteDatabase>();
    locator.registerLazySingleton<AppPreferences>([&locator, keyStore] {
        return std::make_shared<AppPreferences>(locator.get<JsonPreferenceStore>(), keyStore);
    });
    locator.registerLazySingletonOf<DirectoryAppServerApiClient, DirectoryAppServerApiClient, ApiBaseUrlSwitcher>();
    locator.registerLazySingletonOf<LocalProxyRepository, LocalProxyRepositoryImpl, AppDatabase, AppPreferences>();
    locator.registerLazySingletonOf<ProxyTrafficRepository, ProxyTrafficRepositoryImpl, AppDatabase>();
    locator.registerLazySingletonOf<TicketsDataSource, TicketsMockDataSource>(kMock);
    locator.registerLazySingletonOf<SessionRepository, SessionRepositoryImpl, AppPreferences>();
    locator.registerLazySingletonOf<DirectoryApiService, DirectoryApiService, DirectoryAppServerApiClient>();
    locator.registerLazySingleton<DebugSettingsRepository>([&locator] {
        return std::make_shared<DebugSettingsRepositoryImpl>(
            locator.get<AppPreferences>(), ApiBaseUrlSwitcher::resetToPrimaryHook(locator.get<ApiBaseUrlSwitcher>()));
    });
    locator.registerLazySingletonOf<RefreshTokenRepository, RefreshTokenRepositoryImpl, AppPreferences,
                                    ApiBaseUrlSwitcher>();
    locator.registerLazySingletonOf<LocaleRepository, LocaleRepositoryImpl, AppPreferences>();
    locator.registerLazySingletonOf<ServerHealthRemoteService, ServerHealthRemoteService, ApiBaseUrlSwitcher>();
    locator.registerLazySingletonOf<AuthDataSource, AuthMockDataSource, AppPreferences>(kMock);
    registerPlainMock<OrdersMockDataSource>(locator);
    registerPlainMock<ProxyMockDataSource>(locator);
    registerPlainMock<DirectoryMockDataSource>(locator);
    locator.registerFactory<AccessTokenInterceptor>(
        [&locator] { return std::make_shared<AccessTokenInterceptor>(locator.get<AppPreferences>()); });
    locator.registerLazySingletonOf<SettingsDataSource, SettingsMockDataSource, AppPreferences>(kMock);
    locator.registerLazySingletonOf<ServerHealthDataSource, ServerHealthRemoteDataSource, ServerHealthRemoteService>();
    locator.registerFactory<UpdateTokenInterceptor>([&locator] {
        return std::make_shared<UpdateTokenInterceptor>(locator.get<AppPreferences>(),
                                                        locator.get<RefreshTokenRepository>());
    });
    locator.registerLazySingleton<DirectoryRemoteDataSource>([&locator] {
        locator.get<AppPreferences>();
        return std::make_shared<DirectoryRemoteDataSource>(locator.get<DirectoryApiService>());
    });
    locator.registerLazySingleton<AuthAppServerApiClient>([&locator] {
        return std::make_shared<AuthAppServerApiClient>(locator.get<AccessTokenInterceptor>(),
                                                        locator.get<ApiBaseUrlSwitcher>());
    });
    registerTokenCarryingClient<SettingsAppServerApiClient>(locator);
    registerTokenCarryingClient<OrdersAppServerApiClient>(locator);
    registerTokenCarryingClient<ProxyAppServerApiClient>(locator);
    locator.registerLazySingletonOf<ServerHealthRepository, ServerHealthRepositoryImpl, ServerHealthDataSource,
                                    ApiBaseUrlSwitcher>();
    locator.registerLazySingletonOf<OrdersApiService, OrdersApiService, OrdersAppServerApiClient>();
    locator.registerLazySingletonOf<DirectoryRepository, DirectoryRepositoryImpl, DirectoryRemoteDataSource,
                                    DirectoryMockDataSource>();
    locator.registerLazySingletonOf<SettingsApiService, SettingsApiService, SettingsAppServerApiClient>();
    locator.registerLazySingletonOf<TicketsApiService, TicketsApiService, SettingsAppServerApiClient>();
    locator.registerLazySingleton<SettingsDataSource>(
        [&locator] {
            return std::make_shared<SettingsRemoteDataSource>(locator.get<SettingsApiService>(),
                                                              locator.get<AppPreferences>());
        },
        kRemote);
    locator.registerLazySingletonOf<ProxyApiService, ProxyApiService, ProxyAppServerApiClient>();
    locator.registerLazySingletonOf<AuthApiService, AuthApiService, AuthAppServerApiClient>();
    locator.registerLazySingleton<OrdersRemoteDataSource>([&locator] {
        locator.get<AppPreferences>();
        return std::make_shared<OrdersRemoteDataSource>(locator.get<OrdersApiService>());
    });
    locator.registerLazySingletonOf<TicketsDataSource, TicketsRemoteDataSource, TicketsApiService>(kRemote);
    locator.registerLazySingleton<AuthDataSource>(
        [&locator] {
            return std::make_shared<AuthRemoteDataSource>(locator.get<AuthApiService>(), locator.get<AppPreferences>(),
                                                          locator.get<AppDatabase>());
        },
        kRemote);
    locator.registerLazySingletonOf<ProxyRemoteDataSource, ProxyRemoteDataSource, ProxyApiService, AppPreferences,
                                    AppDatabase>();
    locator.registerLazySingleton<AuthRepository>([&locator] {
        return std::make_shared<AuthRepositoryImpl>(locator.get<AuthDataSource>(kRemote),
                                                    locator.get<AuthDataSource>(kMock));
    });
    locator.registerLazySingleton<SettingsRepository>([&locator] {
        return std::make_shared<SettingsRepositoryImpl>(locator.get<SettingsDataSource>(kRemote),
                                                        locator.get<SettingsDataSource>(kMock));
    });
    locator.registerLazySingletonOf<OrdersRepository, OrdersRepositoryImpl, OrdersRemoteDataSource,
                                    OrdersMockDataSource>();
    locator.registerLazySingleton<TicketsRepository>([&locator] {
        return std::make_shared<TicketsRepositoryImpl>(locator.get<TicketsDataSource>(kRemote),
                                                       locator.get<TicketsDataSource>(kMock));
    });
    locator.registerLazySingletonOf<ProxyRepository, ProxyRepositoryImpl, ProxyRemoteDataSource, ProxyMockDataSource>();
}

}  // namespace DataInjection
