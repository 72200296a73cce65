# Every library comes from Debian's packages; nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(OpenAL REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)

# SQLite is linked into the program: as a shared library it cost every start its
# loading and about 1,600 symbol lookups, before the settings were even opened.
find_library(SIDESTUNT_SQLITE_ARCHIVE NAMES libsqlite3.a REQUIRED)
add_library(sidestunt_sqlite INTERFACE)
target_include_directories(sidestunt_sqlite SYSTEM INTERFACE ${SQLite3_INCLUDE_DIRS})
target_link_libraries(sidestunt_sqlite INTERFACE ${SIDESTUNT_SQLITE_ARCHIVE} m
  Threads::Threads ${CMAKE_DL_LIBS})

# spdlog and fmt are compiled into the program from Debian's headers
# (engine/core/LogLibrary.cpp): as shared libraries they cost every start their loading
# and about 1,300 symbol lookups. `spdlog::spdlog` stands for that build, so the
# modules link it by its usual name.
find_path(SIDESTUNT_SPDLOG_INCLUDE_DIR spdlog/spdlog.h REQUIRED)
find_path(SIDESTUNT_FMT_INCLUDE_DIR fmt/format-inl.h REQUIRED)
add_library(sidestunt_log STATIC ${PROJECT_SOURCE_DIR}/engine/core/LogLibrary.cpp)
target_compile_definitions(sidestunt_log PUBLIC SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL)
target_include_directories(sidestunt_log SYSTEM PUBLIC ${SIDESTUNT_SPDLOG_INCLUDE_DIR}
  ${SIDESTUNT_FMT_INCLUDE_DIR})
target_link_libraries(sidestunt_log PUBLIC Threads::Threads PRIVATE sidestunt_warnings)
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_link_libraries(spdlog::spdlog INTERFACE sidestunt_log)

# Bullet ships variables, not targets, and relative include paths.
find_package(Bullet REQUIRED)
add_library(sidestunt_bullet INTERFACE)
target_include_directories(sidestunt_bullet SYSTEM INTERFACE /usr/include/bullet)
target_link_libraries(sidestunt_bullet INTERFACE BulletDynamics BulletCollision LinearMath)

if(SIDESTUNT_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SIDESTUNT_BENCH)
  find_package(benchmark REQUIRED)
endif()
