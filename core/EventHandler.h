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

class EventHandler {
public:
    template <class T>
    static EventHandler bind(T& owner, void (T::*method)(const Sender&)) {
        static_assert(std::is_base_of_v<engine::Behaviour, T>, "handlers belong to behaviours");
        static_assert(sizeof(method) == sizeof(MethodBytes), "method pointers have one size");
        EventHandler handler;
        handler.owner = static_cast<engine::Behaviour*>(&owner);
        handler.call = &callMethod<T>;
        std::memcpy(handler.method.data(), &method, sizeof(method));
        return handler;
    }

    // Calls the method unless its behaviour has been destroyed.
    void operator()(const Sender& sender) const {
        if (engine::Behaviour* target = owner.get()) call(*target, method, sender);
    }
    bool alive() const { return owner.get() != nullptr; }
    // Same method of the same living behaviour.
    bool sameAs(const EventHandler& other) const {
        return owner.get() == other.owner.get() && call == other.call && method == other.method;
    }

private:
    using MethodBytes = std::array<unsigned char, sizeof(void (engine::Behaviour::*)(const Sender&))>;
    using Call = void (*)(engine::Behaviour&, const MethodBytes&, const Sender&);

    template <class T>
    static void callMethod(engine::Behaviour& target, const MethodBytes& bytes, const Sender& sender) {
        void (T::*method)(const Sender&) = nullptr;
        std::memcpy(&method, bytes.data(), sizeof(method));
        (static_cast<T&>(target).*method)(sender);
    }

    engine::Ref<engine::Behaviour> owner;
    Call call = nullptr;
    MethodBytes method{};
};
