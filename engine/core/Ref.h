#pragma once
// Weak reference to a scene object or component: reads empty once its target has
// been destroyed, never dangles. Cheap to copy (a pointer and two integers).

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

const HandleTable& handleTableOf(const Object& object);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit, like a pointer
        if (target != nullptr) {
            table = &handleTableOf(*target);
            // Through Object, so a component with a member of the same name still works.
            handle = static_cast<const Object*>(target)->handle();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (table == nullptr) return nullptr;
        return static_cast<T*>(table->get(handle));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { table = nullptr; }

private:
    const HandleTable* table = nullptr;
    HandleTable::Handle handle;
};

}  // namespace engine
