/*
 * Keeps the panel's page stack and its single optional sheet as plain data, which the QML
 * navigator view renders from items() and sheet(). Each page and sheet carries a PendingResult
 * that is finished when it leaves, so awaiting coroutines resume. Pages are pushed only while a
 * host is attached, and the first page always stays at the bottom of the stack. The last
 * detachHost() resets the stack and drops the sheet, and a notes page leaving the stack ends the
 * proxy store's notes editing.
 */
#include "universal_app_tavrinor/app/router/panel_navigator.h"

#include <QJSEngine>
#include <QJSValue>
#include <QQmlEngine>

#include "shared/log.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/main/panel_routes.h"

namespace {
const QString kPanelNavigatorTag = QStringLiteral("PanelNavigator");

}  // namespace

PanelNavigator::PanelNavigator(QObject *parent) : QObject(parent) { reset(); }

PanelNavigator::~PanelNavigator() {
    // Finishes every page and the sheet with null; unlike reset() it emits nothing and does not
    // end notes editing.
    auto pages = std::exchange(m_pages, {});
    for (auto &page : pages) page.pending->finish({});
    if (auto sheet = std::exchange(m_sheet, std::nullopt)) sheet->pending->finish({});
}

PanelNavigator *PanelNavigator::create(QQmlEngine *engine, QJSEngine *) {
    auto *navigator = AppRoot::of(engine).locator().get<PanelNavigator>().get();
    QQmlEngine::setObjectOwnership(navigator, QQmlEngine::CppOwnership);
    return navigator;
}

void PanelNavigator::left(const Page &page) {
    // However the notes page goes (its back, a tab switch that discards the
    // panel, a pop from above), its edit mode and draft go with it: the next
    // notes page may be another proxy's.
    if (page.name == QLatin1String(PanelRoutes::notes)) PanelRoutes::endNotesEditing(m_proxyStore);
}

void PanelNavigator::reset() {
    auto pages = std::exchange(m_pages, {});
    // The new first page is in place before the old pages are finished, so resumed code sees a
    // stack of one.
    m_pages.push_back(Page{m_nextKey++, QString::fromLatin1(firstPage), {}, std::make_shared<PendingResult>()});
    // left() runs on every discarded page, so a notes page anywhere in the stack ends editing, not
    // only one on top.
    for (const auto &page : pages) left(page);
    for (auto &page : pages) page.pending->finish({});
    if (auto sheet = std::exchange(m_sheet, std::nullopt)) {
        emit sheetChanged();
        sheet->pending->finish({});
    }
    emit itemsChanged();
}

bool PanelNavigator::checkNavigator(const char *operation) const {
    if (hasNavigator()) return true;
    Log::w(QStringLiteral("%1 without the panel's navigator").arg(QLatin1String(operation)), kPanelNavigatorTag);
    return false;
}

QCoro::Task<QVariant> PanelNavigator::pushNamed(const QString &name, const QVariantMap &arguments) {
    // Without a host nothing is pushed and the task completes at once with null.
    if (!checkNavigator("pushNamed")) co_return QVariant();
    auto pending = std::make_shared<PendingResult>();
    m_pages.push_back(Page{m_nextKey++, name, arguments, pending});
    emit itemsChanged();
    auto wait = PendingResult::wait(pending);
    // Resumes once this page is popped or discarded; every path here finishes a page with null.
    const QVariant result = co_await std::move(wait);
    co_return result;
}

void PanelNavigator::open(const QString &name, const QVariantMap &arguments) { spawn(pushNamed(name, arguments)); }

void PanelNavigator::leaveNotes() { pop(); }

void PanelNavigator::pop() {
    // The first page is never popped. This check comes before the host check, so popping at depth
    // one logs nothing.
    if (m_pages.size() <= 1) return;
    if (!checkNavigator("pop")) return;
    // The page is removed and the change announced before popped() and finish(), so listeners
    // already see the new depth.
    auto page = std::move(m_pages.back());
    m_pages.pop_back();
    left(page);
    emit itemsChanged();
    emit popped(itemKey(page.key));
    page.pending->finish({});
}

QCoro::Task<QVariant> PanelNavigator::showSheet(const QString &type, const QVariantMap &properties,
                                                const QColor &barrierColor) {
    if (!checkNavigator("showSheet")) co_return QVariant();
    // One sheet at a time: a new sheet first closes the old one with a null result.
    if (m_sheet) closeSheet();
    auto pending = std::make_shared<PendingResult>();
    m_sheet = Sheet{m_nextKey++, type, properties, barrierColor, pending};
    emit sheetChanged();
    auto wait = PendingResult::wait(pending);
    const QVariant result = co_await std::move(wait);
    co_return result;
}

void PanelNavigator::openSheet(const QString &type, const QVariantMap &properties, const QColor &barrierColor) {
    spawn(showSheet(type, properties, barrierColor));
}

void PanelNavigator::closeSheet(const QVariant &result) {
    // m_sheet is cleared before the result finishes, so resumed code can open the next sheet; with
    // no sheet the call does nothing.
    auto sheet = std::exchange(m_sheet, std::nullopt);
    if (!sheet) return;
    emit sheetChanged();
    sheet->pending->finish(result);
}

// One of this object's invokables as a function for QML, bound to it; none
// before QML has seen the navigator (a test without an engine).
QVariant PanelNavigator::callback(const char *method) const {
    QJSEngine *engine = qjsEngine(this);
    if (!engine) return {};
    // Reads the method as a property of this object's JS wrapper, giving a function a page can
    // call as its backCallback.
    const QJSValue self = engine->toScriptValue(const_cast<QObject *>(static_cast<const QObject *>(this)));
    return QVariant::fromValue(self.property(QLatin1String(method)));
}

// For example, page key 3 gives "panel:3", the same text that popped() carries.
QString PanelNavigator::itemKey(int pageKey) { return QStringLiteral("panel:%1").arg(pageKey); }

// The navigator key is ignored. Each call regenerates every page's route bottom first and adds a
// backCallback only for routes whose back is pop or leaveNotes.
QVariantList PanelNavigator::items(const QString &) const {
    QVariantList list;
    for (const Page &page : m_pages) {
        const PanelRoute route = PanelRoutes::generate(page.name, page.arguments);
        QVariantMap properties = route.properties;
        if (route.back == PanelRoute::Back::pop)
            properties.insert(QStringLiteral("backCallback"), callback("pop"));
        else if (route.back == PanelRoute::Back::leaveNotes)
            properties.insert(QStringLiteral("backCallback"), callback("leaveNotes"));
        list.append(QVariantMap{{QStringLiteral("key"), itemKey(page.key)},
                                {QStringLiteral("type"), route.type},
                                {QStringLiteral("properties"), properties},
                                {QStringLiteral("animated"), false}});
    }
    return list;
}

QVariantMap PanelNavigator::sheet() const {
    if (!m_sheet) return {};
    return {{QStringLiteral("key"), m_sheet->key},
            {QStringLiteral("type"), m_sheet->type},
            {QStringLiteral("properties"), m_sheet->properties},
            {QStringLiteral("barrierColor"), m_sheet->barrierColor}};
}

void PanelNavigator::attachHost(QObject *proxyStore) {
    ++m_hosts;
    // A null store keeps the previous one, so a host attaching without a store does not clear it.
    if (proxyStore) m_proxyStore = proxyStore;
}

void PanelNavigator::detachHost() {
    // Only the last counted host's detach resets the stack; a detach at zero is ignored.
    if (m_hosts == 0 || --m_hosts > 0) return;
    reset();
}
