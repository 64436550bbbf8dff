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
//  - registerLazySingleton: built on the first get(), then shared
//  - registerSingleton:     the given instance is shared
// Each registration may carry an instance name ("remote", "mock"). Registering
// the same type and name twice, or asking for something never registered,
// throws std::logic_error. Instances are handed out as shared_ptr.
class ServiceLocator {
public:
    static ServiceLocator &instance();

    template <typename T>
    void registerFactory(std::function<std::shared_ptr<T>()> factory, const std::string &name = {}) {
        add<T>(name, Entry{Kind::factory, [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); }, {}});
    }

    template <typename T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> factory, const std::string &name = {}) {
        add<T>(name,
               Entry{Kind::lazySingleton, [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); }, {}});
    }

    template <typename T>
    void registerSingleton(std::shared_ptr<T> instance, const std::string &name = {}) {
        add<T>(name, Entry{Kind::singleton, {}, std::static_pointer_cast<void>(std::move(instance))});
    }

    template <typename T>
    std::shared_ptr<T> get(const std::string &name = {}) {
        auto it = m_entries.find(Key{std::type_index(typeid(T)), name});
        if (it == m_entries.end())
            throw std::logic_error(std::string("ServiceLocator: nothing registered for ") + typeid(T).name() +
                                   (name.empty() ? std::string() : " named " + name));
        Entry &e = it->second;
        switch (e.kind) {
            case Kind::factory:
                return std::static_pointer_cast<T>(e.create());
            case Kind::lazySingleton:
                if (!e.instance) e.instance = e.create();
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

    template <typename T>
    void unregister(const std::string &name = {}) {
        m_entries.erase(Key{std::type_index(typeid(T)), name});
    }

    // Drops every registration (and the singletons it holds).
    void reset() { m_entries.clear(); }

private:
    enum class Kind { factory, lazySingleton, singleton };
    struct Entry {
        Kind kind;
        std::function<std::shared_ptr<void>()> create;
        std::shared_ptr<void> instance;
    };
    using Key = std::pair<std::type_index, std::string>;

    template <typename T>
    void add(const std::string &name, Entry entry) {
        Key key{std::type_index(typeid(T)), name};
        if (m_entries.count(key))
            throw std::logic_error(std::string("ServiceLocator: already registered: ") + typeid(T).name() +
                                   (name.empty() ? std::string() : " named " + name));
        m_entries.emplace(std::move(key), std::move(entry));
    }

    std::map<Key, Entry> m_entries;
};

inline ServiceLocator &serviceLocator() { return ServiceLocator::instance(); }
