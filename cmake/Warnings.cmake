# Warning flags for our own targets; third-party headers are included as SYSTEM.
add_library(sidestunt_warnings INTERFACE)
target_compile_options(sidestunt_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  -Wnull-dereference -Wimplicit-fallthrough)
if(SIDESTUNT_WERROR)
  target_compile_options(sidestunt_warnings INTERFACE -Werror)
endif()
