/*
 * Converts between the domain proxy, tag and allowed-IP entities and the QVariant shapes that QML
 * reads and hands back. ProxyDetailValue::of copies a ProxyModel field by field, casts its
 * enumerations to int, and turns each tag and allowed IP into a chip map through
 * ProxyChips::chipOf. The reverse functions read a chip back into an entity, accepting either a
 * QVariantMap or a JavaScript object passed from QML. Missing keys read as zero or empty strings.
 */
#include "universal_app_tavrinor/app/logic/proxy/proxy_detail_value.h"

#include <QJSValue>

#include "shared/enums/tags_color.h"

namespace ProxyChips {

namespace {
// A JavaScript object handed over as it is reads as a map too.
QVariantMap mapOf(const QVariant &chip) {
    // A QJSValue is unwrapped to its variant first. Any other value goes through QVariant::toMap,
    // which gives an empty map for a value it cannot convert, so every field then reads as zero or
    // empty.
    if (chip.metaType() == QMetaType::fromType<QJSValue>()) return chip.value<QJSValue>().toVariant().toMap();
    return chip.toMap();
}
}  // namespace

QVariantMap chipOf(const TagsModel &tag) {
    return {{QStringLiteral("id"), tag.id},
            {QStringLiteral("value"), tag.value},
            {QStringLiteral("color"), payload(tag.color).color}};
}

QVariantMap chipOf(const AccessIpModel &accessIp) {
    return {{QStringLiteral("id"), accessIp.id},
            {QStringLiteral("name"), accessIp.name},
            {QStringLiteral("value"), accessIp.value}};
}

TagsModel tagOf(const QVariant &chip) {
    const QVariantMap map = mapOf(chip);
    TagsModel tag;
    tag.id = map.value(QStringLiteral("id")).toLongLong();
    tag.value = map.value(QStringLiteral("value")).toString();
    // A missing or unrecognised colour name gives an empty optional, so the tag falls back to
    // green rather than failing.
    tag.color = tagsColorFromColor(map.value(QStringLiteral("color")).toString()).value_or(TagsColor::green);
    return tag;
}

AccessIpModel accessIpOf(const QVariant &chip) {
    const QVariantMap map = mapOf(chip);
    // The aggregate's order is id, name, value, matching the keys that chipOf writes for an
    // allowed IP.
    return AccessIpModel{map.value(QStringLiteral("id")).toLongLong(), map.value(QStringLiteral("name")).toString(),
                         map.value(QStringLiteral("value")).toString()};
}

QList<TagsModel> tagsOf(const QVariantList &chips) {
    QList<TagsModel> tags;
    for (const QVariant &chip : chips) tags.append(tagOf(chip));
    return tags;
}

QList<AccessIpModel> accessIpsOf(const QVariantList &chips) {
    QList<AccessIpModel> accessIps;
    for (const QVariant &chip : chips) accessIps.append(accessIpOf(chip));
    return accessIps;
}

// Only the id is read. A chip without one gives 0.
qint64 idOf(const QVariant &chip) { return mapOf(chip).value(QStringLiteral("id")).toLongLong(); }

}  // namespace ProxyChips

ProxyDetailValue ProxyDetailValue::of(const ProxyModel &proxy) {
    ProxyDetailValue value;
    value.id = proxy.id;
    value.orderId = proxy.orderId;
    value.ip = proxy.ip;
    value.internalIp = proxy.internalIp;
    value.countryId = proxy.countryId;
    value.ipType = int(proxy.ipType);
    value.ipVersion = int(proxy.ipVersion);
    value.portHttp = proxy.portHttp;
    value.portSocks5 = proxy.portSocks5;
    value.username = proxy.username;
    value.password = proxy.password;
    value.autoRenewal = proxy.autoRenewal;
    value.dateStart = proxy.dateStart;
    value.dateEnd = proxy.dateEnd;
    value.suspendedTill = proxy.suspendedTill;
    value.comment = proxy.comment;
    value.typeProtocol = int(proxy.typeProtocol);
    // Chips keep the proxy's order of tags and allowed IPs, so tagsOf and accessIpsOf read them
    // back in the same order.
    for (const TagsModel &tag : proxy.tags) value.tags.append(ProxyChips::chipOf(tag));
    for (const AccessIpModel &accessIp : proxy.accessIps) value.accessIps.append(ProxyChips::chipOf(accessIp));
    return value;
}
