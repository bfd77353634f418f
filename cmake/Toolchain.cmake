if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Build with Clang 19 or later (cmake --preset dev). GCC 12 destroys a lambda or aggregate "
                        "temporary inside a co_await expression twice.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

set(CORVANE_GAME_OPTIMIZATION -O0 CACHE STRING "Optimization of the game and the tests")
set(CORVANE_ENGINE_OPTIMIZATION -O2 CACHE STRING "Optimization of the engine and the platform layer")
set(CORVANE_SANITIZERS "" CACHE STRING "Value of -fsanitize, such as address,undefined or thread")
option(CORVANE_ASSERTIONS "Check assertions, the standard library's included" ON)
option(CORVANE_SHARED_CORE "Link the programs of the game to one shared library of its layers, which keeps a build with
       many tests small" ON)

# Contraction is off so that seeded tracks come out the same on every processor.
set(CORVANE_FLAGS -gline-tables-only -ffp-contract=off -DGLM_FORCE_CTOR_INIT)
if(CORVANE_SHARED_CORE)
    list(APPEND CORVANE_FLAGS -fPIC)
else()
    list(APPEND CORVANE_FLAGS -fPIE)
endif()
if(CORVANE_ASSERTIONS)
    list(APPEND CORVANE_FLAGS -D_GLIBCXX_ASSERTIONS)
else()
    list(APPEND CORVANE_FLAGS -DNDEBUG)
endif()
if(CORVANE_SANITIZERS)
    list(APPEND CORVANE_FLAGS -fsanitize=${CORVANE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${CORVANE_SANITIZERS})
endif()
add_compile_options(${CORVANE_FLAGS} -fdebug-compilation-dir=. -Wall -Wextra -Werror -Wno-missing-field-initializers)
add_link_options(-fuse-ld=mold -Wl,--as-needed)

# With these settings the cache keys hold no absolute path, so every checkout shares one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
