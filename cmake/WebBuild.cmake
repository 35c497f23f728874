# The browser build (emscripten's toolchain file, see tools/web.sh): the libraries come from
# the prefix tools/web-deps.sh installs them in, never from the host's.
set(ZARVELLO_WEB_DEPS "" CACHE PATH "Where tools/web-deps.sh installed the browser's libraries")
if(NOT EXISTS "${ZARVELLO_WEB_DEPS}/lib/cmake/SDL2/SDL2Config.cmake")
    message(FATAL_ERROR "ZARVELLO_WEB_DEPS (\"${ZARVELLO_WEB_DEPS}\") holds no SDL2 built for "
                        "the browser: run tools/web-deps.sh and pass the folder it prints")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${ZARVELLO_WEB_DEPS})
set(SDL2_DIR ${ZARVELLO_WEB_DEPS}/lib/cmake/SDL2)
set(SDL2_ttf_DIR ${ZARVELLO_WEB_DEPS}/lib/cmake/SDL2_ttf)
set(SDL2_image_DIR ${ZARVELLO_WEB_DEPS}/lib/cmake/SDL2_image)
set(FREETYPE_INCLUDE_DIRS ${ZARVELLO_WEB_DEPS}/include/freetype2)
set(FREETYPE_LIBRARY ${ZARVELLO_WEB_DEPS}/lib/libfreetype.a)
# Header-only, so the host's copy serves, seen through a folder of its own: the host's
# /usr/include must stay out of the browser's include path.
set(nlohmann_json_DIR /usr/share/cmake/nlohmann_json)
set(web_json_include ${CMAKE_BINARY_DIR}/web_include)
file(MAKE_DIRECTORY ${web_json_include})
file(CREATE_LINK /usr/include/nlohmann ${web_json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_json_include})

# The static builds name their targets -static; the desktop's names point at them.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_image reads PNG files with its bundled stb_image and writes them with its bundled miniz,
# but its CMake file asks for libpng all the same.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
foreach(library SDL2_ttf SDL2_image)
    if(NOT TARGET ${library}::${library})
        add_library(${library}::${library} INTERFACE IMPORTED GLOBAL)
        target_link_libraries(${library}::${library} INTERFACE ${library}::${library}-static)
    endif()
endforeach()

# Its libc++ has coroutines only as <experimental/coroutine> (see platform/coroutine.h), which
# clang 14 marks as going away.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The game throws and catches; emscripten leaves catching out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
