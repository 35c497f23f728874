# zarvello_library(<folder> SOURCES ... [DEPENDS targets...])
#
# Builds src/<folder> as the library zarvello_<folder>. Each library gets an include root that
# holds only its own folder, so "<folder>/header.h" resolves only in targets that link it:
# an include against the allowed direction fails to build.
function(zarvello_include_root folder out_var)
    set(root ${CMAKE_BINARY_DIR}/include_roots/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    set(${out_var} ${root} PARENT_SCOPE)
endfunction()

function(zarvello_library folder)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(zarvello_${folder} ${ARG_SOURCES})
    zarvello_include_root(${folder} root)
    target_include_directories(zarvello_${folder} PUBLIC ${root})
    target_link_libraries(zarvello_${folder} PUBLIC ${ARG_DEPENDS})
endfunction()

# zarvello_test(<name> SOURCES ... DEPENDS ...): one GoogleTest executable registered with ctest,
# whose main (tests/support/test_main.cpp) keeps the process away from the player's real files.
function(zarvello_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    # Fixtures shared by several suites live in tests/support.
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} zarvello_test_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
