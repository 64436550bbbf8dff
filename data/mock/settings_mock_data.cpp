/*
 * Supplies the fixed JSON answers the settings mock is built from: the notification settings, the
 * account user, and one page each of tags, access IPs and FAQ entries. Each function returns a
 * reference to its own function-local constant, so every caller shares the same parsed object
 * until it makes a copy. SettingsMockPayloads copies each of them into its member defaults.
 * ordered_json keeps the keys in the order they are written.
 */
#include "data/mock/settings_mock_data.h"

// Each payload is kept as the raw JSON text the backend would send and parsed
// on first use (a static local: once, and never changed afterwards).

const nlohmann::ordered_json &SettingsMockData::successSettingsModel() {
    // C++ makes this static initialisation thread-safe. If parse threw, the static would count as
    // uninitialised, so the next call would parse again.
    static const nlohmann::ordered_json payload = nlohmann::ordered_json::parse(R"({
        "notify_autorenewal_failed_email": true,
        "notify_autorenewal_failed_telegram": true,
        "notify_autorenewal_failed_app": true,
        "notify_new_order_email": true,
        "notify_new_order_telegram": true,
        "notify_new_order_app": true,
        "notify_expiring_proxies_email": true,
        "notify_expiring_proxies_telegram": true,
        "notify_expiring_proxies_app": true,
        "notify_new_ticket_reply_email": true,
        "notify_new_ticket_reply_telegram": true,
        "notify_new_ticket_reply_app": true,
        "common_access_ips": [{"id": 0, "name": "string", "value": "string"}],
        "telegram_chat_id_info": 0,
        "language": "ru"
    })");
    return payload;
}

const nlohmann::ordered_json &SettingsMockData::successUserModel() {
    // A single user with id 1; only the email and id fields are present.
    static const nlohmann::ordered_json payload = nlohmann::ordered_json::parse(R"({
        "email": "customer@example.com",
        "id": 1
    })");
    return payload;
}

const nlohmann::ordered_json &SettingsMockData::successTagsModel() {
    // Five tags, ids 1 to 5, in the paging envelope with has_next false and page 1, the same shape
    // the access IP and FAQ payloads use.
    static const nlohmann::ordered_json payload = nlohmann::ordered_json::parse(R"({
        "has_next": false,
        "page": 1,
        "data": [
            {"id": 1, "value": "Работа", "color": "blue"},
            {"id": 2, "value": "Дом", "color": "orange"},
            {"id": 3, "value": "Тесты", "color": "green"},
            {"id": 4, "value": "Парсинг", "color": "blue"},
            {"id": 5, "value": "Резерв", "color": "red"}
        ]
    })");
    return payload;
}

const nlohmann::ordered_json &SettingsMockData::successAccessIpModel() {
    // The values are kept as plain text here; the fifth is a range in CIDR form rather than a
    // single address.
    static const nlohmann::ordered_json payload = nlohmann::ordered_json::parse(R"({
        "has_next": false,
        "page": 1,
        "data": [
            {"id": 1, "name": "1", "value": "192.168.1.10"},
            {"id": 2, "name": "2", "value": "10.0.0.25"},
            {"id": 3, "name": "3", "value": "172.16.4.2"},
            {"id": 4, "name": "4", "value": "224.0.0.251"},
            {"id": 5, "name": "5", "value": "192.168.50.0/24"}
        ]
    })");
    return payload;
}

const nlohmann::ordered_json &SettingsMockData::successFAQModel() {
    // Eight entries on one page, in which two question and answer pairs alternate. The ids stay
    // unique, so anything keyed on id still sees eight distinct items.
    static const nlohmann::ordered_json payload = nlohmann::ordered_json::parse(R"({
        "has_next": false,
        "page": 1,
        "data": [
            {"id": 1, "question": "Как подключить прокси?", "answer": "Выберите прокси в списке и нажмите «Подключить»."},
            {"id": 2, "question": "Как продлить прокси?", "answer": "Откройте прокси и выберите срок продления."},
            {"id": 3, "question": "Как подключить прокси?", "answer": "Выберите прокси в списке и нажмите «Подключить»."},
            {"id": 4, "question": "Как продлить прокси?", "answer": "Откройте прокси и выберите срок продления."},
            {"id": 5, "question": "Как подключить прокси?", "answer": "Выберите прокси в списке и нажмите «Подключить»."},
            {"id": 6, "question": "Как продлить прокси?", "answer": "Откройте прокси и выберите срок продления."},
            {"id": 7, "question": "Как подключить прокси?", "answer": "Выберите прокси в списке и нажмите «Подключить»."},
            {"id": 8, "question": "Как продлить прокси?", "answer": "Откройте прокси и выберите срок продления."}
        ]
    })");
    return payload;
}
