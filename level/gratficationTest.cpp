/*
 * Raises one named script call, provided some handler is subscribed.
 */
#include "level/gratficationTest.h"

#include "core/ZorEvents.h"

void gratficationTest::onFirstFrame() {
    if (ZorEvents::ZorActionCall.handlerCount() > 0) ZorEvents::ZorActionCall.raise("Deactivate");
}
