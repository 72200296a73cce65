#include "engine/core/Routine.h"

#include <spdlog/spdlog.h>

#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the game goes on.
    try {
        throw;
    } catch (const std::exception& error) {
        spdlog::error("routine ended by an exception: {}", error.what());
    } catch (...) {
        spdlog::error("routine ended by an unknown exception");
    }
}

}  // namespace engine
