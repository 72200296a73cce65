#pragma once
// Base of everything a scene holds (objects and components): a slot in the world's
// handle table, so that weak references can tell whether it still exists.

#include <cstdint>
#include <vector>

namespace engine {

class World;
class Object;

// Slot map with generations: a handle names a slot and the generation it was
// issued for; freeing a slot bumps its generation, so old handles read empty.
class HandleTable {
public:
    struct Handle {
        uint32_t index = 0;
        uint32_t generation = 0;  // 0 never names a live object
    };

    Handle add(Object* object);
    void remove(Handle handle);
    Object* get(Handle handle) const {
        if (handle.index >= slots.size()) return nullptr;
        const Slot& slot = slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    World& world() const { return *owner; }
    HandleTable::Handle handle() const { return id; }

private:
    friend class World;
    World* owner = nullptr;
    HandleTable::Handle id;
};

}  // namespace engine
