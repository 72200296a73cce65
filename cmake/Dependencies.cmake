# Every library comes from Debian's packages; nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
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
