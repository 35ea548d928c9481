// Plain records to JSON text and back. A record lists its members with
// LS_JSON_FIELDS (JsonFields.h); they are written in that order. Numbers stay
// numbers, absent objects (optional, unique_ptr) are null, dates are
// "MM/dd/yyyy HH:mm:ss", maps are objects with string keys. Reading keeps a
// member's default when it is missing, null or unreadable (the reason goes to
// ReadResult::problems) and ignores members it does not know.
// No exception leaves these functions.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/DateTime.h"
#include "engine/json/JsonFields.h"

namespace engine::json {

using Tree = nlohmann::ordered_json;

struct ReadResult {
    bool ok = false;                    // text parsed and had the right shape
    std::string error;                  // why not, when !ok
    std::vector<std::string> problems;  // members left at their default, with the reason
    explicit operator bool() const { return ok; }
};

// A generic tree; absent (with the reason in *error) for empty or broken text.
std::optional<Tree> ParseTree(std::string_view text, std::string* error = nullptr);
std::optional<nlohmann::json> ParseUnorderedTree(std::string_view text, std::string* error = nullptr);
// Compact by default; raw UTF-8 out, invalid UTF-8 replaced rather than thrown.
std::string Dump(const Tree& tree, int indent = -1);

// The float's shortest text read back as a double, so 0.8f is written 0.8.
double FloatAsWritten(float v);

// ---------------------------------------------------------------- details
namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class V, class C, class A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class V, class H, class E, class A>
struct IsStringMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsUniquePtr : std::false_type {};
template <class T, class D> struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

struct ProbeVisitor {
    template <class F> void operator()(const char*, F&) const {}
};
template <class T>
concept Record = requires(T& t) { LsJsonVisit(t, ProbeVisitor{}); };

template <class T> inline constexpr bool kAlwaysFalse = false;

// Where a reader is, for messages like "PlayerWeapon.WeaponIdList[2]: ...".
class ReadContext {
public:
    std::vector<std::string> problems;
    void Problem(std::string_view what) {
        problems.push_back(m_path.empty() ? std::string(what) : m_path + ": " + std::string(what));
    }
    struct Scope {
        ReadContext& cx;
        size_t saved;
        ~Scope() { cx.m_path.resize(saved); }
    };
    Scope Member(const char* name) {
        size_t saved = m_path.size();
        if (!m_path.empty()) m_path += '.';
        m_path += name;
        return Scope{*this, saved};
    }
    Scope Index(size_t i) {
        size_t saved = m_path.size();
        m_path += '[' + std::to_string(i) + ']';
        return Scope{*this, saved};
    }
    Scope Key(const std::string& key) {
        size_t saved = m_path.size();
        m_path += "[\"" + key + "\"]";
        return Scope{*this, saved};
    }

private:
    std::string m_path;
};

const char* KindName(const Tree& t);
const char* KindName(const nlohmann::json& t);

// A bad value as a problem line shows it: short text and numbers as they are,
// anything else by its kind, so a huge or deep value is never printed whole.
template <class J> std::string Shown(const J& v) {
    if (v.is_number() || v.is_boolean()) return v.dump();
    if (v.is_string()) {
        const auto& s = v.template get_ref<const std::string&>();
        // Cut text may end inside a UTF-8 sequence: replaced, never thrown.
        const J cut(s.size() <= 40 ? s : s.substr(0, 40));
        return cut.dump(-1, ' ', false, J::error_handler_t::replace) + (s.size() <= 40 ? "" : "...");
    }
    return KindName(v);
}

template <class T> Tree ToTreeImpl(const T& v);

template <class T> Tree ToTreeImpl(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return Tree(v);
    } else if constexpr (std::is_enum_v<T>) {
        return Tree(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T>) {
        return Tree(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return std::isfinite(v) ? Tree(FloatAsWritten(v)) : Tree(nullptr);
    } else if constexpr (std::is_floating_point_v<T>) {
        return std::isfinite(v) ? Tree(double(v)) : Tree(nullptr);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Tree(v);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return Tree(v.Format());
    } else if constexpr (IsOptional<T>::value || IsUniquePtr<T>::value) {
        return v ? ToTreeImpl(*v) : Tree(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Tree out = Tree::array();
        for (const auto& item : v) {
            if constexpr (std::is_same_v<T, std::vector<bool>>) out.push_back(Tree(bool(item)));
            else out.push_back(ToTreeImpl(item));
        }
        return out;
    } else if constexpr (IsStringMap<T>::value) {
        Tree out = Tree::object();
        for (const auto& [key, item] : v) out[key] = ToTreeImpl(item);
        return out;
    } else if constexpr (Record<T>) {
        Tree out = Tree::object();
        LsJsonVisit(v, [&out](const char* name, const auto& field) {
            out[name] = ToTreeImpl(field);
        });
        return out;
    } else {
        static_assert(kAlwaysFalse<T>, "type has no JSON form; add LS_JSON_FIELDS");
    }
}

template <class T, class J> bool ReadInteger(const J& in, T& out, ReadContext& cx) {
    if (in.is_number_unsigned()) {
        auto u = in.template get<uint64_t>();
        if (std::in_range<T>(u)) { out = T(u); return true; }
    } else if (in.is_number_integer()) {
        auto s = in.template get<int64_t>();
        if (std::in_range<T>(s)) { out = T(s); return true; }
    } else if (in.is_number_float()) {
        double d = in.template get<double>();
        const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double low = std::is_signed_v<T> ? -limit : 0.0;
        if (std::isfinite(d) && std::trunc(d) == d && d >= low && d < limit) {
            out = T(d);
            return true;
        }
        if (std::isfinite(d) && std::trunc(d) != d) {
            cx.Problem("expected a whole number, got " + in.dump());
            return false;
        }
    } else {
        cx.Problem(std::string("expected a number, got ") + KindName(in));
        return false;
    }
    cx.Problem("number out of range: " + in.dump());
    return false;
}

// Returns true when `out` was assigned (null keeps the default and counts).
template <class T, class J> bool ReadValue(const J& in, T& out, ReadContext& cx) {
    if (in.is_null()) {
        if constexpr (IsOptional<T>::value || IsUniquePtr<T>::value) out.reset();
        return true;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) {
            cx.Problem(std::string("expected true or false, got ") + KindName(in));
            return false;
        }
        out = in.template get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(in, raw, cx)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(in, out, cx);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) {
            cx.Problem(std::string("expected a number, got ") + KindName(in));
            return false;
        }
        // A double beyond a float's range would not convert to it.
        const double d = in.template get<double>();
        if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<T>::max())) {
            cx.Problem("number out of range: " + in.dump());
            return false;
        }
        out = T(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) {
            cx.Problem(std::string("expected text, got ") + KindName(in));
            return false;
        }
        out = in.template get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        if (in.is_string()) {
            if (auto d = DateTime::Parse(in.template get<std::string>())) {
                out = *d;
                return true;
            }
        }
        cx.Problem("expected a date \"MM/dd/yyyy HH:mm:ss\", got " + Shown(in));
        return false;
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type value{};
        if (!ReadValue(in, value, cx)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsUniquePtr<T>::value) {
        auto value = std::make_unique<typename T::element_type>();
        if (!ReadValue(in, *value, cx)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) {
            cx.Problem(std::string("expected a list, got ") + KindName(in));
            return false;
        }
        T items;
        items.reserve(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            auto scope = cx.Index(i);
            typename T::value_type item{};
            // An unreadable item is left out rather than invented.
            if (ReadValue(in[i], item, cx)) items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!in.is_object()) {
            cx.Problem(std::string("expected an object, got ") + KindName(in));
            return false;
        }
        T items;
        for (auto it = in.begin(); it != in.end(); ++it) {
            auto scope = cx.Key(it.key());
            typename T::mapped_type item{};
            if (ReadValue(it.value(), item, cx)) items[it.key()] = std::move(item);
        }
        out = std::move(items);
        return true;
    } else if constexpr (Record<T>) {
        if (!in.is_object()) {
            cx.Problem(std::string("expected an object, got ") + KindName(in));
            return false;
        }
        LsJsonVisit(out, [&in, &cx](const char* name, auto& field) {
            auto it = in.find(name);
            if (it == in.end()) return;
            auto scope = cx.Member(name);
            ReadValue(*it, field, cx);
        });
        return true;
    } else {
        static_assert(kAlwaysFalse<T>, "type has no JSON form; add LS_JSON_FIELDS");
    }
}

// Copies the members of `stored` that `written` lacks, and does the same one
// record down; lists and maps are the game's own and are left as written.
template <class T> void KeepUnknownImpl(const Tree& stored, Tree& written) {
    if constexpr (IsOptional<T>::value) {
        KeepUnknownImpl<typename T::value_type>(stored, written);
    } else if constexpr (IsUniquePtr<T>::value) {
        KeepUnknownImpl<typename T::element_type>(stored, written);
    } else if constexpr (Record<T>) {
        if (!stored.is_object() || !written.is_object()) return;
        T probe{};
        LsJsonVisit(probe, [&](const char* name, auto& field) {
            auto s = stored.find(name);
            auto w = written.find(name);
            if (s != stored.end() && w != written.end())
                KeepUnknownImpl<std::decay_t<decltype(field)>>(*s, *w);
        });
        for (auto it = stored.begin(); it != stored.end(); ++it)
            if (!written.contains(it.key())) written[it.key()] = it.value();
    }
}

}  // namespace detail

// ---------------------------------------------------------------- writing
template <class T> Tree ToTree(const T& value) { return detail::ToTreeImpl(value); }
template <class T> std::string ToJsonText(const T& value, int indent = -1) {
    return Dump(ToTree(value), indent);
}

// Members a newer game wrote, which T does not know, are put back into the
// tree about to be written, so a save by this game never drops them.
template <class T> void KeepUnknownMembers(const Tree& stored, Tree& written) {
    detail::KeepUnknownImpl<T>(stored, written);
}

// ---------------------------------------------------------------- reading
// Fills `out` from the tree; members the tree lacks keep what `out` holds.
template <class T, class J> ReadResult FromTree(const J& tree, T& out) {
    ReadResult result;
    detail::ReadContext cx;
    constexpr bool kNullable = detail::IsOptional<T>::value || detail::IsUniquePtr<T>::value;
    if (tree.is_null() && !kNullable) {
        result.error = "no value (null)";
        return result;
    }
    T value = std::move(out);
    if (!detail::ReadValue(tree, value, cx)) {
        out = std::move(value);
        result.error = cx.problems.empty() ? "unreadable value" : cx.problems.front();
        return result;
    }
    out = std::move(value);
    result.ok = true;
    result.problems = std::move(cx.problems);
    return result;
}

template <class T> ReadResult FromJsonText(std::string_view text, T& out) {
    std::string error;
    auto tree = ParseTree(text, &error);
    if (!tree) {
        ReadResult result;
        result.error = error;
        return result;
    }
    return FromTree(*tree, out);
}

// A new T from text; absent when the text does not parse or has the wrong shape.
template <class T> std::optional<T> ToObject(std::string_view text, ReadResult* report = nullptr) {
    T value{};
    ReadResult r = FromJsonText(text, value);
    bool ok = r.ok;
    if (report) *report = std::move(r);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace engine::json
