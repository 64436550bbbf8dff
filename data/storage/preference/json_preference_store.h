#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <utility>

// The plain key-value preference store: typed values (boolean, integer, text,
// list of texts) under text keys, kept in one JSON file.
//
// The file is read once when the store is opened. Reads are synchronous from
// memory; a change updates memory at once and is persisted on the next turn of
// the event loop, so the changes made within one turn share one atomic file
// write (QSaveFile). A write yields true once the file holding it is on disk.
//
// A file that cannot be parsed is kept aside under another name and the store
// starts empty; a file that cannot even be read or moved is never overwritten
// (every later write yields false, values live in memory for this run).
//
// A store opened with an empty path lives in memory only; its writes yield true.
class JsonPreferenceStore : public std::enable_shared_from_this<JsonPreferenceStore> {
public:
    static std::shared_ptr<JsonPreferenceStore> open(const QString &path);
    static std::shared_ptr<JsonPreferenceStore> inMemory() { return open(QString()); }

    // "<application data directory>/preferences.json".
    static QString defaultPath();
    // The process-wide store at defaultPath(), opened on the first call.
    static QCoro::Task<std::shared_ptr<JsonPreferenceStore>> instance();

    ~JsonPreferenceStore();
    JsonPreferenceStore(const JsonPreferenceStore &) = delete;
    JsonPreferenceStore &operator=(const JsonPreferenceStore &) = delete;

    const QString &path() const { return m_path; }
    // Name of the copy of an unreadable file, when one was kept aside at open.
    const QString &keptAsidePath() const { return m_keptAsidePath; }

    bool contains(const QString &key) const;
    QStringList keys() const;
    // Typed reads: none when the key is absent or holds another type.
    std::optional<QString> getString(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<QStringList> getStringList(const QString &key) const;

    QCoro::Task<bool> setString(QString key, QString value);
    QCoro::Task<bool> setInt(QString key, qint64 value);
    QCoro::Task<bool> setBool(QString key, bool value);
    QCoro::Task<bool> setStringList(QString key, QStringList value);
    // The same, chosen by the value type (bool, qint64, QString, QStringList).
    template <typename T>
    std::optional<T> get(const QString &key) const;
    template <typename T>
    QCoro::Task<bool> set(QString key, T value);
    // Removing an absent key changes nothing and yields true.
    QCoro::Task<bool> remove(QString key);

    // Building blocks for a caller that changes several keys as one step:
    // memory changes now, then one commit() persists all of them together.
    void putString(const QString &key, const QString &value);
    void putStringList(const QString &key, const QStringList &value);
    void erase(const QString &key);
    QCoro::Task<bool> commit();

private:
    explicit JsonPreferenceStore(QString path);
    void load();
    void keepAside(const QString &reason);
    void put(const QString &key, nlohmann::json value);
    const nlohmann::json *find(const QString &key) const;
    bool persistUpTo(quint64 generation);
    bool writeFile(bool logFailures = true);

    QString m_path;
    QString m_keptAsidePath;
    nlohmann::json m_values = nlohmann::json::object();
    bool m_persistBlocked = false;
    quint64 m_generation = 0;           // bumped by every change in memory
    quint64 m_attemptedGeneration = 0;  // changes covered by the last write attempt
    quint64 m_durableGeneration = 0;    // changes covered by the last successful write
};

template <typename T>
std::optional<T> JsonPreferenceStore::get(const QString &key) const {
    if constexpr (std::is_same_v<T, bool>)
        return getBool(key);
    else if constexpr (std::is_same_v<T, qint64>)
        return getInt(key);
    else if constexpr (std::is_same_v<T, QString>)
        return getString(key);
    else if constexpr (std::is_same_v<T, QStringList>)
        return getStringList(key);
    else
        static_assert(sizeof(T) == 0, "no such preference type");
}

template <typename T>
QCoro::Task<bool> JsonPreferenceStore::set(QString key, T value) {
    if constexpr (std::is_same_v<T, bool>)
        return setBool(std::move(key), value);
    else if constexpr (std::is_same_v<T, qint64>)
        return setInt(std::move(key), value);
    else if constexpr (std::is_same_v<T, QString>)
        return setString(std::move(key), std::move(value));
    else if constexpr (std::is_same_v<T, QStringList>)
        return setStringList(std::move(key), std::move(value));
    else
        static_assert(sizeof(T) == 0, "no such preference type");
}
