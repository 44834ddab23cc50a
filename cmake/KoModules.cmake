# Each folder under ko-engine/src is one module, a static library ko_<name>
# built from the folder's *.cpp files. Modules name the modules they use, so
# the dependency graph is written down and a module builds (and is tested)
# without the rest of the engine.
#
#   ko_add_module(<name> [DEPS <module or library> ...] [PRIVATE_DEPS ...])
#
# A dependency that is another module is written by its short name (num, json);
# anything else (PkgConfig::GMP, fmt::fmt) is passed through as it stands.
function(ko_add_module name)
    cmake_parse_arguments(MOD "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(target ko_${name})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${KO_ENGINE_SOURCE_ROOT})
    foreach(kind DEPS PRIVATE_DEPS)
        set(scope PUBLIC)
        if(kind STREQUAL PRIVATE_DEPS)
            set(scope PRIVATE)
        endif()
        foreach(dep IN LISTS MOD_${kind})
            if(dep MATCHES "::")
                target_link_libraries(${target} ${scope} ${dep})
            else()
                target_link_libraries(${target} ${scope} ko_${dep})
            endif()
        endforeach()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY KO_ENGINE_MODULES ${target})
endfunction()
