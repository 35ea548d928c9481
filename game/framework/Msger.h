// The process-wide message bus: named broadcasts with or without one value.
// A handler is an object plus a function; two handlers are equal when both
// are, so a freshly built equal handler removes a registered one. Lists are
// copy-on-write: a broadcast calls the list it started with, whatever its
// handlers add or remove meanwhile, and allocates nothing.
#pragma once
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class MsgHandlerKey {
public:
    MsgHandlerKey() = default;
    template <typename F>
    static MsgHandlerKey Of(const void* target, F fn) {
        static_assert(sizeof(F) <= 16, "handler function too large to compare");
        MsgHandlerKey k;
        k.m_target = target;
        std::memcpy(k.m_fn.data(), &fn, sizeof(F));
        return k;
    }
    bool operator==(const MsgHandlerKey& o) const { return m_target == o.m_target && m_fn == o.m_fn; }

private:
    const void* m_target = nullptr;
    std::array<unsigned char, 16> m_fn{};
};

class Msger {
public:
    using Action = std::function<void()>;
    using ValueAction = std::function<void(const std::any&)>;

    // Parameterless handlers.
    static void AddListener(std::string_view eventType, void (*fn)()) {
        AddNull(eventType, MsgHandlerKey::Of(nullptr, fn), fn);
    }
    template <typename T>
    static void AddListener(std::string_view eventType, T* obj, void (T::*fn)()) {
        AddNull(eventType, MsgHandlerKey::Of(obj, fn), [obj, fn] { (obj->*fn)(); });
    }
    static void RemoveListener(std::string_view eventType, void (*fn)()) {
        RemoveNull(eventType, MsgHandlerKey::Of(nullptr, fn));
    }
    template <typename T>
    static void RemoveListener(std::string_view eventType, T* obj, void (T::*fn)()) {
        RemoveNull(eventType, MsgHandlerKey::Of(obj, fn));
    }

    // One-argument handlers.
    static void AddListener(std::string_view eventType, void (*fn)(const std::any&)) {
        AddValue(eventType, MsgHandlerKey::Of(nullptr, fn), fn);
    }
    template <typename T>
    static void AddListener(std::string_view eventType, T* obj, void (T::*fn)(const std::any&)) {
        AddValue(eventType, MsgHandlerKey::Of(obj, fn), [obj, fn](const std::any& v) { (obj->*fn)(v); });
    }
    static void RemoveListener(std::string_view eventType, void (*fn)(const std::any&)) {
        RemoveValue(eventType, MsgHandlerKey::Of(nullptr, fn));
    }
    template <typename T>
    static void RemoveListener(std::string_view eventType, T* obj, void (T::*fn)(const std::any&)) {
        RemoveValue(eventType, MsgHandlerKey::Of(obj, fn));
    }

    // Without a value: parameterless handlers only. With one (also a boxed
    // 0 or false): one-argument handlers only. Unknown names are ignored.
    static void Broadcast(std::string_view eventType);
    static void Broadcast(std::string_view eventType, const std::any& value);

    static bool HasListeners(std::string_view eventType);
    static size_t ListenerCount(std::string_view eventType);  // both kinds
    static void Clear();

    // Raw registration with an explicit equality key.
    static void AddNull(std::string_view eventType, MsgHandlerKey key, Action fn);
    static void RemoveNull(std::string_view eventType, MsgHandlerKey key);
    static void AddValue(std::string_view eventType, MsgHandlerKey key, ValueAction fn);
    static void RemoveValue(std::string_view eventType, MsgHandlerKey key);

private:
    template <typename Fn>
    struct Entry {
        MsgHandlerKey key;
        Fn fn;
    };
    template <typename Fn>
    using List = std::shared_ptr<const std::vector<Entry<Fn>>>;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <typename Fn>
    using Table = std::unordered_map<std::string, List<Fn>, Hash, std::equal_to<>>;

    template <typename Fn>
    static void Add(Table<Fn>& table, std::string_view name, MsgHandlerKey key, Fn fn);
    template <typename Fn>
    static void Remove(Table<Fn>& table, std::string_view name, MsgHandlerKey key);

    static Table<Action> s_eventnullTable;
    static Table<ValueAction> s_eventTable;
    static std::mutex s_lock;
};

// Reads a broadcast value of an expected type; `fallback` when it is another.
template <typename T>
T MsgValue(const std::any& v, T fallback = T{}) {
    if (const T* p = std::any_cast<T>(&v)) return *p;
    return fallback;
}
