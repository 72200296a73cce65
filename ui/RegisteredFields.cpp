/*
 * Sets an integer field by its registered name, handing the value to the field's own reader as
 * JSON. A missing field returns false silently, so callers can probe for it.
 */
#include "ui/RegisteredFields.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

bool setRegisteredInteger(engine::Component& target, std::string_view field, int32_t value) {
    const engine::TypeInfo* type = target.type();
    const engine::FieldInfo* info = type != nullptr && type->instanceOf != nullptr ? type->findField(field) : nullptr;
    if (info == nullptr) return false;
    engine::ReadContext context(target.world().registry());
    // A false result here means the field exists but refused the value, which is logged with the
    // reader's reason.
    if (info->read(type->instanceOf(&target), nlohmann::json(value), context)) return true;
    spdlog::error("cannot set '{}' of '{}' to {}: {}", field, type->name, value, context.error);
    return false;
}
