#pragma once
// One registration on an event: a behaviour's method bound to that behaviour. The
// behaviour is held weakly, so a handler whose behaviour is gone is never called.
// Two handlers are the same when they name the same method of the same behaviour.

#include <array>
#include <cstring>
#include <type_traits>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace event_detail {
template <class Method>
struct MethodOwner;
template <class T>
struct MethodOwner<void (T::*)(const Sender&)> {
    using type = T;
};
}  // namespace event_detail

// The behaviour class whose handler method `Method` is.
template <auto Method>
using HandlerOwner = typename event_detail::MethodOwner<decltype(Method)>::type;

class EventHandler {
public:
    // The method is a template argument, so each call is one direct call after
    // the liveness check: EventHandler::bind<&Gamecontroller::GameEnd>(*this).
    template <auto Method>
    static EventHandler bind(HandlerOwner<Method>& owner) {
        using T = HandlerOwner<Method>;
        static_assert(std::is_base_of_v<engine::Behaviour, T>, "handlers belong to behaviours");
        static_assert(sizeof(Method) == sizeof(MethodBytes), "method pointers have one size");
        EventHandler handler;
        handler.owner = static_cast<engine::Behaviour*>(&owner);
        handler.call = &callMethod<T, Method>;
        // Identity is kept apart from the call, so handlers stay distinct even if the
        // compiler folds identical call stubs into one.
        constexpr auto method = Method;
        std::memcpy(handler.method.data(), &method, sizeof(method));
        return handler;
    }

    // Calls the method unless its behaviour has been destroyed.
    void operator()(const Sender& sender) const {
        if (engine::Behaviour* target = owner.get()) call(*target, sender);
    }
    bool alive() const { return owner.get() != nullptr; }
    // Same method of the same living behaviour.
    bool sameAs(const EventHandler& other) const {
        return owner.get() == other.owner.get() && method == other.method;
    }

private:
    using MethodBytes =
        std::array<unsigned char, sizeof(void (engine::Behaviour::*)(const Sender&))>;
    using Call = void (*)(engine::Behaviour&, const Sender&);

    template <class T, auto Method>
    static void callMethod(engine::Behaviour& target, const Sender& sender) {
        (static_cast<T&>(target).*Method)(sender);
    }

    engine::Ref<engine::Behaviour> owner;
    Call call = nullptr;
    MethodBytes method{};
};
