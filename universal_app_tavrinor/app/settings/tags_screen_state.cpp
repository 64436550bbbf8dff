/*
 * Decides, once per page, whether to ask the settings store for the first page of tags. While QML
 * builds the page, `follow` waits for `componentComplete`. If the store's initial user load is
 * running, it waits for `isInitUserChanged` to report the end.
 */
#include "universal_app_tavrinor/app/settings/tags_screen_state.h"

#include "universal_app_tavrinor/app/logic/settings/settings_store.h"

TagsScreenState::TagsScreenState(QObject *parent) : QObject(parent) {}

TagsScreenState::~TagsScreenState() { disconnect(m_loadEnded); }

void TagsScreenState::setStore(SettingsStore *store) {
    if (m_store == store) return;
    disconnect(m_loadEnded);
    m_store = store;
    emit storeChanged();
    if (!m_building) follow();
}

void TagsScreenState::componentComplete() {
    m_building = false;
    follow();
}

void TagsScreenState::follow() {
    if (!m_store || m_fetched) return;
    if (!m_store->isInitUser()) {
        check();
        return;
    }
    // The initial load fills the list itself; look again once it has ended.
    m_loadEnded = connect(m_store, &SettingsStore::isInitUserChanged, this, [this] {
        if (!m_store || m_store->isInitUser()) return;
        disconnect(m_loadEnded);
        check();
    });
}

void TagsScreenState::check() {
    // Asks only once, and only when the list is still empty.
    if (!m_store || m_fetched || !m_store->tagsList().isEmpty()) return;
    m_fetched = true;
    emit fetchedChanged();
    m_store->startFetchTags();
}
