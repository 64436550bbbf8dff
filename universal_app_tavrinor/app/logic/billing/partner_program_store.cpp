/*
 * Presents PartnerProgramService to the partner page. The constructor binds the figures, coupons
 * and add flag to the service, derives the spinner flag and the link and coupon rows from them
 * through PartnerProgramRules, and then starts the first load. The loading, creating and
 * copied-mark state is set before each await and cleared afterwards only if the store still
 * exists. dispose ends the mirroring by assigning each value its current state.
 */
#include "universal_app_tavrinor/app/logic/billing/partner_program_store.h"

#include <QPointer>
#include <chrono>

#include "shared/build_config.h"
#include "shared/pause.h"
#include "shared/spawn.h"
#include "shared/time_scale.h"
#include "universal_app_tavrinor/app/logic/platform/clipboard.h"

namespace {

// How long a copied value shows in place of its row before reverting, before TimeScale scales it.
constexpr std::chrono::milliseconds kCopiedMark{2000};

template <typename T>
QVariantList variants(const QList<T> &values) {
    QVariantList list;
    for (const T &value : values) list.append(QVariant::fromValue(value));
    return list;
}

}  // namespace

// The hosts come from the build configuration. The other constructor takes them directly.
PartnerProgramStore::PartnerProgramStore(std::shared_ptr<PartnerProgramService> service,
                                         std::shared_ptr<Clipboard> clipboard)
    : PartnerProgramStore(std::move(service), std::move(clipboard),
                          PartnerProgramRules::hostOf(BuildConfig::publicSiteUrl()),
                          PartnerProgramRules::hostOf(BuildConfig::customerPanelUrl())) {}

PartnerProgramStore::PartnerProgramStore(std::shared_ptr<PartnerProgramService> service,
                                         std::shared_ptr<Clipboard> clipboard, QString publicSiteHost,
                                         QString customerPanelHost)
    : m_service(std::move(service)),
      m_clipboard(std::move(clipboard)),
      m_publicSiteHost(std::move(publicSiteHost)),
      m_customerPanelHost(std::move(customerPanelHost)) {
    PartnerProgramService *source = m_service.get();
    m_info.setBinding([source] { return source->infoBindable().value(); });
    m_coupons.setBinding([source] { return source->couponsBindable().value(); });
    m_canCreateCoupon.setBinding([source] { return source->canCreateCouponBindable().value(); });
    // The spinner shows alone only while loading with no referral links yet. A reload with links
    // already present keeps them visible.
    m_showsOnlySpinner.setBinding([this] { return m_isLoading.value() && m_info.value().referralUrls.isEmpty(); });
    m_linkFields.setBinding([this] {
        return variants(
            PartnerProgramRules::linkFields(m_info.value().referralUrls, m_customerPanelHost, m_copiedValue.value()));
    });
    m_couponFields.setBinding([this] {
        return variants(
            PartnerProgramRules::couponFields(m_coupons.value(), m_canCreateCoupon.value(), m_copiedValue.value()));
    });
    // The load starts last, once every binding is in place.
    spawn(fetch());
}

PartnerProgramStore::~PartnerProgramStore() = default;

QCoro::Task<void> PartnerProgramStore::fetch() {
    QPointer<PartnerProgramStore> self(this);
    // The local shared_ptr keeps the service alive for the whole load, even if the store is
    // destroyed.
    const std::shared_ptr<PartnerProgramService> service = m_service;
    m_isLoading = true;
    auto loading = service->fetch();
    co_await std::move(loading);
    if (self) m_isLoading = false;
}

QCoro::Task<void> PartnerProgramStore::createCoupon() {
    // A second call while one is running is ignored. The service's true or false result is not
    // used here.
    if (isCreatingCoupon()) co_return;
    QPointer<PartnerProgramStore> self(this);
    const std::shared_ptr<PartnerProgramService> service = m_service;
    m_isCreatingCoupon = true;
    auto creating = service->createCoupon();
    co_await std::move(creating);
    if (self) m_isCreatingCoupon = false;
}

QCoro::Task<void> PartnerProgramStore::copy(QString value) {
    QPointer<PartnerProgramStore> self(this);
    // The parameter is a copy because it is used after the pause.
    if (m_clipboard) m_clipboard->setText(value);
    m_copiedValue = value;
    auto pausing = pauseUnlessGone(this, TimeScale::scaled(kCopiedMark));
    const bool waited = co_await std::move(pausing);
    // Another copy since then owns the mark.
    if (!waited || !self || copiedValue() != value) co_return;
    // For example, if "A" is copied and then "B" one second later, A's pause finds "B" and leaves
    // the mark, and B's pause clears it two seconds after B.
    m_copiedValue = QString();
}

void PartnerProgramStore::startCreateCoupon() { spawn(createCoupon()); }
void PartnerProgramStore::startCopy(const QString &value) { spawn(copy(value)); }

void PartnerProgramStore::dispose() {
    // Keeps the values as they are; later changes of the service stay out.
    m_info = info();
    m_coupons = coupons();
    m_canCreateCoupon = canCreateCoupon();
    m_disposed = true;
}

QString PartnerProgramStore::toString() const {
    // The result is one "name: value" line per field, joined by a comma and a newline and ending
    // with a newline and four spaces. The coupons appear inside brackets.
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    const QString separator = QStringLiteral(",\n");
    return QStringList{
               QStringLiteral("info: ") + info().toString(),
               QStringLiteral("coupons: [") + coupons().join(QStringLiteral(", ")) + QLatin1Char(']'),
               QStringLiteral("canCreateCoupon: ") + flag(canCreateCoupon()),
               QStringLiteral("isLoading: ") + flag(isLoading()),
               QStringLiteral("isCreatingCoupon: ") + flag(isCreatingCoupon()),
               QStringLiteral("copiedValue: ") + copiedValue(),
           }
               .join(separator) +
           QStringLiteral("\n    ");
}
