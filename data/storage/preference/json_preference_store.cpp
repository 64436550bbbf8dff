/*
 * Keeps all preferences as one nlohmann::json object in memory, loaded once by open and written
 * whole to the file. Every change through put or erase bumps m_generation. commit records the
 * generation it needs and waits one event-loop turn, then persistUpTo writes everything changed so
 * far, so the commits of one turn share a write. m_attemptedGeneration and m_durableGeneration let
 * a commit see that an earlier write already covered its change, or failed to. The destructor
 * makes one last silent write for changes that are not durable, and an empty path disables all
 * file access.
 */
#include "data/storage/preference/json_preference_store.h"

#include <QCoroTimer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <chrono>

#include "shared/log.h"

namespace {
const QString kJsonPreferenceStoreTag = QStringLiteral("Preferences");

std::string keyOf(const QString &key) { return key.toStdString(); }
}  // namespace

std::shared_ptr<JsonPreferenceStore> JsonPreferenceStore::open(const QString &path) {
    // The constructor is private, so make_shared cannot reach it; load runs before the store is
    // handed out.
    std::shared_ptr<JsonPreferenceStore> store(new JsonPreferenceStore(path));
    store->load();
    return store;
}

QString JsonPreferenceStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences.json");
}

QCoro::Task<std::shared_ptr<JsonPreferenceStore>> JsonPreferenceStore::instance() {
    static std::shared_ptr<JsonPreferenceStore> shared;
    // Opened on first use and kept for the life of the process; an unreadable file still yields a
    // working store.
    if (!shared) shared = open(defaultPath());
    co_return std::shared_ptr<JsonPreferenceStore>(shared);  // a copy: QCoro moves from a co_returned lvalue
}

JsonPreferenceStore::JsonPreferenceStore(QString path) : m_path(std::move(path)) {}

JsonPreferenceStore::~JsonPreferenceStore() {
    // Changes whose write was still waiting for the next event-loop turn, or
    // whose write failed: one last try.
    if (m_path.isEmpty() || m_durableGeneration >= m_generation) return;
    // Silent: the process-wide store may close after the logger is gone.
    m_attemptedGeneration = m_generation;
    if (writeFile(false)) m_durableGeneration = m_generation;
}

void JsonPreferenceStore::load() {
    if (m_path.isEmpty()) return;
    QFile file(m_path);
    // A missing file means the store starts empty; the file is created on the first commit.
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly)) {
        keepAside(QStringLiteral("could not be read (") + file.errorString() + QLatin1Char(')'));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // Parsed without exceptions: malformed JSON yields a discarded value instead of throwing.
    nlohmann::json parsed = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    // Valid JSON that is not an object, such as an array, is handled like a broken file.
    if (parsed.is_discarded() || !parsed.is_object()) {
        keepAside(QStringLiteral("is not a valid preference file"));
        return;
    }
    m_values = std::move(parsed);
}

void JsonPreferenceStore::keepAside(const QString &reason) {
    // The millisecond timestamp gives each kept-aside copy its own name.
    const QString aside = m_path + QStringLiteral(".corrupt-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (QFile::rename(m_path, aside)) {
        m_keptAsidePath = aside;
        Log::w(QStringLiteral("The preference file ") + reason + QStringLiteral("; it was kept as ") +
                   QFileInfo(aside).fileName() + QStringLiteral(" and the preferences start empty"),
               kJsonPreferenceStoreTag);
        return;
    }
    // Never overwrite what could not be read: keep values in memory for this run only.
    m_persistBlocked = true;
    Log::e(QStringLiteral("The preference file ") + reason +
               QStringLiteral(" and could not be moved aside; changes are kept in memory for this run only"),
           kJsonPreferenceStoreTag);
}

const nlohmann::json *JsonPreferenceStore::find(const QString &key) const {
    const auto it = m_values.find(keyOf(key));
    return it == m_values.end() ? nullptr : &*it;
}

bool JsonPreferenceStore::contains(const QString &key) const { return find(key) != nullptr; }

QStringList JsonPreferenceStore::keys() const {
    QStringList result;
    // nlohmann::json keeps object keys sorted, so the list comes out in key order.
    for (auto it = m_values.begin(); it != m_values.end(); ++it) result.append(QString::fromStdString(it.key()));
    return result;
}

std::optional<QString> JsonPreferenceStore::getString(const QString &key) const {
    const auto *v = find(key);
    if (!v || !v->is_string()) return std::nullopt;
    return QString::fromStdString(v->get<std::string>());
}

std::optional<qint64> JsonPreferenceStore::getInt(const QString &key) const {
    const auto *v = find(key);
    // Signed and unsigned JSON integers both pass; a float such as 1.0 does not.
    if (!v || !v->is_number_integer()) return std::nullopt;
    return v->get<qint64>();
}

std::optional<bool> JsonPreferenceStore::getBool(const QString &key) const {
    const auto *v = find(key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<QStringList> JsonPreferenceStore::getStringList(const QString &key) const {
    const auto *v = find(key);
    if (!v || !v->is_array()) return std::nullopt;
    QStringList list;
    for (const auto &item : *v) {
        // One item that is not text makes the whole list absent rather than shortened.
        if (!item.is_string()) return std::nullopt;
        list.append(QString::fromStdString(item.get<std::string>()));
    }
    return list;
}

void JsonPreferenceStore::put(const QString &key, nlohmann::json value) {
    m_values[keyOf(key)] = std::move(value);
    // Bumped even when the value is unchanged, so the next commit writes again.
    ++m_generation;
}

void JsonPreferenceStore::putString(const QString &key, const QString &value) { put(key, value.toStdString()); }

void JsonPreferenceStore::putStringList(const QString &key, const QStringList &value) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto &item : value) list.push_back(item.toStdString());
    put(key, std::move(list));
}

void JsonPreferenceStore::erase(const QString &key) {
    // Erasing an absent key bumps nothing, so a following commit finds everything durable and
    // yields true at once.
    if (m_values.erase(keyOf(key)) > 0) ++m_generation;
}

QCoro::Task<bool> JsonPreferenceStore::setString(QString key, QString value) {
    putString(key, value);
    return commit();
}

QCoro::Task<bool> JsonPreferenceStore::setInt(QString key, qint64 value) {
    put(key, value);
    return commit();
}

QCoro::Task<bool> JsonPreferenceStore::setBool(QString key, bool value) {
    put(key, value);
    return commit();
}

QCoro::Task<bool> JsonPreferenceStore::setStringList(QString key, QStringList value) {
    putStringList(key, value);
    return commit();
}

QCoro::Task<bool> JsonPreferenceStore::remove(QString key) {
    erase(key);
    return commit();
}

QCoro::Task<bool> JsonPreferenceStore::commit() {
    // Captured before waiting: the write may also carry later changes, but only this generation
    // decides the result.
    const quint64 wanted = m_generation;
    if (m_path.isEmpty() || m_durableGeneration >= wanted) co_return true;
    // Not an owner while it waits: when the event loop ends before the next
    // turn (a change made just before the program quits), the store still
    // closes, and its destructor writes the change.
    const std::weak_ptr<JsonPreferenceStore> store = weak_from_this();
    // Let every change of this event-loop turn join the same file write.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    const auto self = store.lock();
    // Closed meanwhile: its destructor made the write, silently; not confirmed here.
    if (!self) co_return false;
    // With generation 5 and durable 3, two commits of one turn want 4 and 5; the first writes
    // everything and sets durable to 5, and the second yields true without writing.
    co_return self->persistUpTo(wanted);
}

bool JsonPreferenceStore::persistUpTo(quint64 generation) {
    if (m_path.isEmpty() || m_durableGeneration >= generation) return true;
    // Each commit covered by a failed write reports false without trying again; the next change
    // raises m_generation past the attempt and allows a new write.
    if (m_attemptedGeneration >= generation) return false;  // the write that covered it failed
    // Records the current generation, not the wanted one, because the file receives every change
    // made so far.
    m_attemptedGeneration = m_generation;
    if (!writeFile()) return false;
    m_durableGeneration = m_attemptedGeneration;
    return true;
}

bool JsonPreferenceStore::writeFile(bool logFailures) {
    // Set when an unreadable file could not be moved aside, so that file is never overwritten.
    if (m_persistBlocked) return false;
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath())) {
        if (logFailures)
            Log::w(QStringLiteral("Preferences were not saved: cannot create ") + info.absolutePath(),
                   kJsonPreferenceStoreTag);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file intact.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (logFailures)
            Log::w(QStringLiteral("Preferences were not saved: ") + file.errorString(), kJsonPreferenceStoreTag);
        return false;
    }
    // Readable and writable by the owner only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Indented by two spaces per level; the whole object is rewritten each time.
    const std::string text = m_values.dump(2);
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
        !file.commit()) {
        if (logFailures)
            Log::w(QStringLiteral("Preferences were not saved: ") + file.errorString(), kJsonPreferenceStoreTag);
        return false;
    }
    return true;
}
