/*
 * Issues and retires the handles behind weak references. Freed slots are reused, last freed first,
 * and the generation tells the old user from the new.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"

namespace engine {

HandleTable::Handle HandleTable::add(Object* object) {
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void HandleTable::remove(Handle handle) {
    // A stale handle stops here, so a slot is never put on the free list twice.
    if (get(handle) == nullptr) return;
    Slot& slot = slots[handle.index];
    // Example: freeing {3, 1} moves slot 3 to generation 2, so the old handle reads null even
    // after reuse.
    slot.object = nullptr;
    // Generation 0 is reserved for "no object"; skip it when wrapping.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots.push_back(handle.index);
}

const HandleTable& handleTableOf(const Object& object) { return object.world().handles(); }

}  // namespace engine
