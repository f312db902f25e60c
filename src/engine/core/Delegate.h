#pragma once

#include <cassert>
#include <utility>

namespace engine {

template <typename Signature> class Delegate;

// A non-owning callable of two words: a receiver and a trampoline for one operation.
// Two delegates are equal when they call the same operation on the same receiver, which is
// what lets a listener unsubscribe the callback it subscribed. Copying and calling allocate nothing.
template <typename R, typename... Args> class Delegate<R(Args...)> {
public:
    Delegate() = default;

    // The member function `Method` called on `receiver`.
    template <auto Method, typename T> static Delegate Bind(T* receiver) {
        return Delegate(const_cast<void*>(static_cast<const void*>(receiver)),
                        [](void* r, Args... args) -> R {
                            return (static_cast<T*>(r)->*Method)(std::forward<Args>(args)...);
                        });
    }

    // The free function `Function`.
    template <auto Function> static Delegate Bind() {
        return Delegate(nullptr,
                        [](void*, Args... args) -> R { return Function(std::forward<Args>(args)...); });
    }

    // A callable object (for example a lambda kept as a member) that outlives the delegate.
    template <typename F> static Delegate FromCallable(F* callable) {
        return Delegate(static_cast<void*>(callable), [](void* c, Args... args) -> R {
            return (*static_cast<F*>(c))(std::forward<Args>(args)...);
        });
    }

    R operator()(Args... args) const {
        assert(_call != nullptr);
        return _call(_receiver, std::forward<Args>(args)...);
    }

    explicit operator bool() const { return _call != nullptr; }
    const void* Receiver() const { return _receiver; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a._receiver == b._receiver && a._call == b._call;
    }

private:
    using Trampoline = R (*)(void*, Args...);
    Delegate(void* receiver, Trampoline call) : _receiver(receiver), _call(call) {}

    void* _receiver = nullptr;
    Trampoline _call = nullptr;
};

} // namespace engine
