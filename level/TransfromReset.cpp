/*
 * Saves the local pose on enabling and writes it back on request. Each enabling or call of
 * storeValues overwrites the saved pose, so a reset returns to the latest one.
 */
#include "level/TransfromReset.h"

#include "engine/core/Transform.h"

void TransfromReset::onEnable() { storeValues(); }

void TransfromReset::storeValues() {
    Position = transform().localPosition();
    Rotation = transform().localRotation();
    Scale = transform().localScale();
}

void TransfromReset::ObjectResetPosition() {
    transform().setLocalPosition(Position);
    transform().setLocalRotation(Rotation);
    transform().setLocalScale(Scale);
}
