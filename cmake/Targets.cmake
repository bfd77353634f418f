# Lists the .cpp files below the given folders. Adding a file needs no edit of a build file.
function(corvane_sources result)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Precompiles cmake/precompiled.h. CMake's own support puts the checkout's path into the result, which would defeat
# the shared cache; here ccache reads a checksum of what the result was made from instead.
function(corvane_precompile name optimization)
    set(header ${PROJECT_SOURCE_DIR}/cmake/precompiled.h)
    set(output ${PROJECT_BINARY_DIR}/${name}.pch)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    file(SHA256 ${header} digest)
    file(CONFIGURE OUTPUT ${output}.sum CONTENT "${digest} ${optimization} ${CORVANE_FLAGS}")
    add_custom_command(OUTPUT ${output} DEPENDS ${header} DEPFILE ${output}.d
        COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 ${CORVANE_FLAGS} ${optimization} -fpch-instantiate-templates
                -Xclang -fno-pch-timestamp -MD -MF ${output}.d -x c++-header ${header} -o ${output})
    add_custom_target(${name} DEPENDS ${output})
endfunction()
corvane_precompile(engine_headers ${CORVANE_ENGINE_OPTIMIZATION})
corvane_precompile(game_headers ${CORVANE_GAME_OPTIMIZATION})

function(corvane_configure target)
    if("OPTIMIZED" IN_LIST ARGN)
        set(headers engine_headers)
        set(optimization ${CORVANE_ENGINE_OPTIMIZATION})
    else()
        set(headers game_headers)
        set(optimization ${CORVANE_GAME_OPTIMIZATION})
    endif()
    add_dependencies(${target} ${headers})
    target_compile_options(${target} PRIVATE ${optimization} -include-pch ${PROJECT_BINARY_DIR}/${headers}.pch)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
endfunction()

# Compiles these sources of a target as the engine is, for code that goes over every byte of a large input and would
# keep a user of the build with assertions waiting. The engine's precompiled header, named last, takes the place of
# the target's.
function(corvane_optimize target)
    add_dependencies(${target} engine_headers)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS
                                "${CORVANE_ENGINE_OPTIMIZATION};-include-pch;${PROJECT_BINARY_DIR}/engine_headers.pch")
endfunction()

function(corvane_program name)
    cmake_parse_arguments(PROGRAM "" "" "SOURCES;OBJECTS;LIBRARIES" ${ARGN})
    if(CORVANE_SHARED_CORE AND "game" IN_LIST PROGRAM_OBJECTS)
        list(REMOVE_ITEM PROGRAM_OBJECTS engine game drive)
        list(APPEND PROGRAM_LIBRARIES corvane_core)
    endif()
    list(TRANSFORM PROGRAM_OBJECTS REPLACE "(.+)" "$<TARGET_OBJECTS:\\1>" OUTPUT_VARIABLE objects)
    add_executable(${name} ${PROGRAM_SOURCES} ${objects})
    if("game" IN_LIST PROGRAM_OBJECTS OR "corvane_core" IN_LIST PROGRAM_LIBRARIES)
        add_dependencies(${name} builtin_content)
    endif()
    corvane_configure(${name})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
    target_link_libraries(${name} PRIVATE system_libraries ${PROGRAM_LIBRARIES})
endfunction()
