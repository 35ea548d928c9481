// A move-only callable stored inside a fixed buffer, so tween records can
// hold getters, setters and callbacks without touching the heap. A capture
// that does not fit is a compile error, never a hidden allocation.
#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, size_t Capacity = 48>
class InplaceFunction;

template <typename R, typename... Args, size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    static constexpr size_t kCapacity = Capacity;

    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}  // NOLINT: like std::function

    template <typename F,
              typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, InplaceFunction> &&
                                          std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction(F&& f) {  // NOLINT: implicit, like std::function
        static_assert(sizeof(D) <= Capacity,
                      "callable too large for an inplace slot: capture a pointer instead");
        static_assert(alignof(D) <= alignof(std::max_align_t), "over-aligned callable");
        static_assert(std::is_nothrow_move_constructible_v<D>, "callable must move without throwing");
        // An empty std::function or a null function pointer stays empty here,
        // so calling it later is a checked no-op rather than a throw.
        if constexpr (std::is_constructible_v<bool, const D&>) {
            if (!static_cast<bool>(f)) return;
        }
        ::new (static_cast<void*>(m_buf)) D(std::forward<F>(f));
        m_ops = &kOps<D>;
    }

    InplaceFunction(InplaceFunction&& o) noexcept { MoveFrom(o); }
    InplaceFunction& operator=(InplaceFunction&& o) noexcept {
        if (this != &o) {
            reset();
            MoveFrom(o);
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { reset(); }

    explicit operator bool() const noexcept { return m_ops != nullptr; }

    // Calling an empty function returns a default R.
    R operator()(Args... args) const {
        if (!m_ops) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return m_ops->invoke(const_cast<unsigned char*>(m_buf), std::forward<Args>(args)...);
    }

    void reset() noexcept {
        if (m_ops) {
            const Ops* ops = m_ops;
            m_ops = nullptr;
            ops->destroy(m_buf);
        }
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* dst, void* src) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <typename D>
    static R Invoke(void* p, Args&&... args) {
        return (*static_cast<D*>(p))(std::forward<Args>(args)...);
    }
    template <typename D>
    static void Move(void* dst, void* src) noexcept {
        ::new (dst) D(std::move(*static_cast<D*>(src)));
        static_cast<D*>(src)->~D();
    }
    template <typename D>
    static void Destroy(void* p) noexcept {
        static_cast<D*>(p)->~D();
    }
    template <typename D>
    static constexpr Ops kOps{&Invoke<D>, &Move<D>, &Destroy<D>};

    void MoveFrom(InplaceFunction& o) noexcept {
        if (o.m_ops) {
            o.m_ops->move(m_buf, o.m_buf);
            m_ops = o.m_ops;
            o.m_ops = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char m_buf[Capacity];
    const Ops* m_ops = nullptr;
};

}  // namespace engine
