# sidestunt_module(name SOURCES ... DEPS ...): a static library of one folder.
function(sidestunt_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE sidestunt_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# sidestunt_test(name SOURCES ... DEPS ...): one GoogleTest program, registered with
# CTest (each test case its own CTest entry, so they run in parallel).
function(sidestunt_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gtest_main GTest::gmock
    sidestunt_warnings)
  target_compile_definitions(${name} PRIVATE SIDESTUNT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  include(GoogleTest)
  # gtest_discover_tests flattens PROPERTIES into name/value pairs, which keeps only
  # the first variable of an ENVIRONMENT list; so each test (and the discovery run)
  # is started through `cmake -E env` with the whole environment instead.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env ${SIDESTUNT_TEST_ENV})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()
