# One test program per folder under a component's tests/: every *.cpp in
# tests/<topic>/ goes into <component>_<topic>_tests, and CTest sees each
# GoogleTest case on its own. A topic that shares its name with an engine
# module (tests/json for src/json) links only that module, so it builds without
# the rest; other topics link the libraries given after tests_root.
# Test data lives in tests/<topic>/data, reachable as KO_TEST_DATA_DIR.
# tests/support is no test program: it holds helpers shared by the others, built
# by its own CMakeLists as <component>_test_support and linked into every one.
function(ko_add_test_folders component tests_root)
    file(GLOB topics LIST_DIRECTORIES true RELATIVE ${tests_root} ${tests_root}/*)
    foreach(topic IN LISTS topics)
        if(NOT IS_DIRECTORY ${tests_root}/${topic} OR topic STREQUAL "support")
            continue()
        endif()
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${tests_root}/${topic}/*.cpp)
        if(NOT sources)
            continue()
        endif()
        set(libraries ${ARGN})
        if(component STREQUAL "ko_engine" AND TARGET ko_${topic})
            set(libraries ko_${topic})
        endif()
        if(TARGET ${component}_test_support)
            list(APPEND libraries ${component}_test_support)
        endif()
        set(target ${component}_${topic}_tests)
        add_executable(${target} ${sources})
        target_link_libraries(${target} PRIVATE ${libraries} GTest::gtest GTest::gmock GTest::gtest_main)
        target_include_directories(${target} PRIVATE ${tests_root})
        target_compile_definitions(${target} PRIVATE KO_TEST_DATA_DIR="${tests_root}/${topic}/data")
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
    endforeach()
endfunction()
