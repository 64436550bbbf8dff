// The details and notes pages' calls: the chips as QML holds them, and
// outcomes QML can await.

#include "universal_app_tavrinor/app/logic/common/qml_thenable.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"

// Lets QML await the notes save and get its bool outcome. The text goes to whichever proxy
// detailProxy names when the save starts.
QmlThenable *ProxyStore::saveNotesFromPage() { return QmlThenable::awaiting(saveNotes()); }

// Turns the chips QML holds back into tag models for the detail proxy. The access IP and
// single-chip calls below follow the same pattern.
QmlThenable *ProxyStore::putTagChips(const QVariantList &chips) {
    return QmlThenable::awaiting(putTags(ProxyChips::tagsOf(chips)));
}

QmlThenable *ProxyStore::putAccessipChips(const QVariantList &chips) {
    return QmlThenable::awaiting(putAccessips(ProxyChips::accessIpsOf(chips)));
}

QmlThenable *ProxyStore::deleteTagChip(const QVariant &chip) {
    return QmlThenable::awaiting(deleteTag(ProxyChips::tagOf(chip)));
}

QmlThenable *ProxyStore::deleteAccessipChip(const QVariant &chip) {
    return QmlThenable::awaiting(deleteAccessip(ProxyChips::accessIpOf(chip)));
}
