#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

// A small typed service locator.
//  - registerFactory:       every get() builds a new instance
//  - registerLazySingleton: built on the first get(), then shared; an optional
//                           dispose callback runs when the instance is dropped
//                           (resetLazySingleton, unregister, reset)
//  - registerSingleton:     the given instance is shared
// Each registration may carry an instance name ("remote", "mock"). Registering
// the same type and name twice, or asking for something never registered,
// throws std::logic_error. Instances are handed out as shared_ptr.
class ServiceLocator {
public:
    // Told about every instance get() builds (factories and lazy singletons),
    // after it was built: which services exist, and in which order.
    using CreationObserver = std::function<void(std::type_index type, const std::string &name)>;

    static ServiceLocator &instance();

    ServiceLocator() = default;
    ServiceLocator(const ServiceLocator &) = delete;
    ServiceLocator &operator=(const ServiceLocator &) = delete;
    ~ServiceLocator() { reset(); }

    template <typename T>
    void registerFactory(std::function<std::shared_ptr<T>()> factory, const std::string &name = {}) {
        add<T>(name, Entry{Kind::factory, erase(std::move(factory)), {}, {}});
    }

    template <typename T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> factory, const std::string &name = {},
                               std::function<void(T &)> dispose = {}) {
        std::function<void(void *)> erasedDispose;
        if (dispose) erasedDispose = [d = std::move(dispose)](void *instance) { d(*static_cast<T *>(instance)); };
        add<T>(name, Entry{Kind::lazySingleton, erase(std::move(factory)), std::move(erasedDispose), {}});
    }

    template <typename T>
    void registerSingleton(std::shared_ptr<T> instance, const std::string &name = {}) {
        add<T>(name, Entry{Kind::singleton, {}, {}, std::static_pointer_cast<void>(std::move(instance))});
    }

    // The common entry in one line: T built as `Built` from the unnamed
    // entries of Dependencies, looked up when it is built. The locator must
    // outlive the entry's use.
    template <typename T, typename Built, typename... Dependencies>
    void registerLazySingletonOf(const std::string &name = {}) {
        registerLazySingleton<T>([this] { return std::make_shared<Built>(get<Dependencies>()...); }, name);
    }

    template <typename T>
    std::shared_ptr<T> get(const std::string &name = {}) {
        Entry &e = find<T>(name);
        switch (e.kind) {
            case Kind::factory:
                return std::static_pointer_cast<T>(create<T>(e, name));
            case Kind::lazySingleton:
                if (!e.instance) e.instance = create<T>(e, name);
                return std::static_pointer_cast<T>(e.instance);
            case Kind::singleton:
                return std::static_pointer_cast<T>(e.instance);
        }
        return nullptr;
    }

    template <typename T>
    bool isRegistered(const std::string &name = {}) const {
        return m_entries.count(Key{std::type_index(typeid(T)), name}) != 0;
    }

    // Disposes the lazy singleton built so far and forgets it; the next get()
    // builds a new one. Nothing happens when it was not built yet.
    template <typename T>
    void resetLazySingleton(const std::string &name = {}) {
        Entry &e = find<T>(name);
        if (e.kind != Kind::lazySingleton)
            throw std::logic_error(std::string("ServiceLocator: not a lazy singleton: ") + typeid(T).name());
        dispose(e);
    }

    template <typename T>
    void unregister(const std::string &name = {}) {
        auto it = m_entries.find(Key{std::type_index(typeid(T)), name});
        if (it == m_entries.end()) return;
        dispose(it->second);
        m_entries.erase(it);
    }

    // Drops every registration; built lazy singletons are disposed first.
    void reset() {
        for (auto &[key, entry] : m_entries) dispose(entry);
        m_entries.clear();
    }

    void setCreationObserver(CreationObserver observer) { m_creationObserver = std::move(observer); }

private:
    enum class Kind { factory, lazySingleton, singleton };
    struct Entry {
        Kind kind;
        std::function<std::shared_ptr<void>()> create;
        std::function<void(void *)> dispose;
        std::shared_ptr<void> instance;
    };
    using Key = std::pair<std::type_index, std::string>;

    template <typename T>
    static std::function<std::shared_ptr<void>()> erase(std::function<std::shared_ptr<T>()> factory) {
        return [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); };
    }

    template <typename T>
    Entry &find(const std::string &name) {
        auto it = m_entries.find(Key{std::type_index(typeid(T)), name});
        if (it == m_entries.end())
            throw std::logic_error(std::string("ServiceLocator: nothing registered for ") + typeid(T).name() +
                                   (name.empty() ? std::string() : " named " + name));
        return it->second;
    }

    template <typename T>
    std::shared_ptr<void> create(Entry &e, const std::string &name) {
        auto instance = e.create();
        if (m_creationObserver) m_creationObserver(std::type_index(typeid(T)), name);
        return instance;
    }

    static void dispose(Entry &e) {
        if (e.kind != Kind::lazySingleton || !e.instance) return;
        auto instance = std::move(e.instance);
        e.instance.reset();
        if (e.dispose) e.dispose(instance.get());
    }

    template <typename T>
    void add(const std::string &name, Entry entry) {
        Key key{std::type_index(typeid(T)), name};
        if (m_entries.count(key))
            throw std::logic_error(std::string("ServiceLocator: already registered: ") + typeid(T).name() +
                                   (name.empty() ? std::string() : " named " + name));
        m_entries.emplace(std::move(key), std::move(entry));
    }

    std::map<Key, Entry> m_entries;
    CreationObserver m_creationObserver;
};

inline ServiceLocator &serviceLocator() { return ServiceLocator::instance(); }
