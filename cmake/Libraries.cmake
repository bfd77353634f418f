find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SYSTEM REQUIRED sdl2 glesv2 egl fmt bullet tinygltf stb freetype2 fontconfig icu-uc icu-i18n
                  openal vorbisfile yaml-0.1 libcurl openssl zlib)

add_library(system_libraries INTERFACE)
target_include_directories(system_libraries SYSTEM INTERFACE ${SYSTEM_INCLUDE_DIRS})
target_link_libraries(system_libraries INTERFACE ${SYSTEM_LINK_LIBRARIES} Threads::Threads)
