# The test build runs everything under ASan and UBSan; a fault aborts the test.
if(SIDESTUNT_SANITIZE)
  set(SIDESTUNT_SANITIZER_FLAGS
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${SIDESTUNT_SANITIZER_FLAGS})
  add_link_options(${SIDESTUNT_SANITIZER_FLAGS})
endif()

# The fuzz build (scripts/fuzz.sh, clang only): every library carries libFuzzer's
# coverage hooks, so the fuzzer is guided by the game's code, not the entry's alone.
# UBSan's function check is left out: with the coverage hooks clang 14 cannot
# assemble some of the game's files ("difference across sections").
option(SIDESTUNT_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(SIDESTUNT_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(SIDESTUNT_FUZZ_FLAGS
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_compile_options(${SIDESTUNT_FUZZ_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()

# Environment every test process runs with. The suppressions cover reports that
# come from inside system libraries only (see the file for each entry's reason).
set(SIDESTUNT_TEST_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "SDL_VIDEODRIVER=offscreen"
  "SDL_AUDIODRIVER=dummy"
  "ALSOFT_DRIVERS=null"
  "LP_NUM_THREADS=2"
  "SIDESTUNT_ASSETS=${CMAKE_SOURCE_DIR}/assets")
