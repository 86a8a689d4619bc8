# The browser build (included by the top-level CMakeLists.txt under emscripten):
# the same engine, services, game and app sources, linked with SDL2 and its libraries
# built for WebAssembly by web/deps.sh (PURRLOX_WEB_PREFIX), into purrlox.js/.wasm/.data.
if(NOT PURRLOX_WEB_PREFIX)
  message(FATAL_ERROR "set PURRLOX_WEB_PREFIX to the prefix web/deps.sh printed")
endif()
set(WEB_PREFIX "${PURRLOX_WEB_PREFIX}")

# Exceptions are caught (the JSON reader reports bad files by throwing); routines hand
# over to each other by tail calls (coroutines need them on WebAssembly); the older C++
# library of Debian's emscripten gets the two headers it lacks from web/compat.
set(WEB_FLAGS -fexceptions -mtail-call)
add_compile_options(${WEB_FLAGS} -Wall -Wextra -Wno-deprecated-experimental-coroutine
                    -include ${CMAKE_SOURCE_DIR}/web/compat/charconv_fp.h)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat ${WEB_PREFIX}/include ${WEB_PREFIX}/include/SDL2)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
add_library(purrlox_engine STATIC ${ENGINE_SOURCES})
target_include_directories(purrlox_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(purrlox_engine PUBLIC PURRLOX_CONTENT_DIR="/content")

file(GLOB_RECURSE SERVICES_SOURCES CONFIGURE_DEPENDS services/*.cpp)
# The page has no threads and no blocking network: the *_web.cpp files stand in.
list(FILTER SERVICES_SOURCES EXCLUDE REGEX "services/(http|worker_thread)\\.cpp$")
add_library(purrlox_services STATIC ${SERVICES_SOURCES})
target_link_libraries(purrlox_services PUBLIC purrlox_engine)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(purrlox_game STATIC ${GAME_SOURCES})
target_link_libraries(purrlox_game PUBLIC purrlox_engine purrlox_services)

file(GLOB_RECURSE APP_LIB_SOURCES CONFIGURE_DEPENDS app/*.cpp)
list(FILTER APP_LIB_SOURCES EXCLUDE REGEX "app/main\\.cpp$")
add_library(purrlox_app STATIC ${APP_LIB_SOURCES})
target_link_libraries(purrlox_app PUBLIC purrlox_game)
target_compile_definitions(purrlox_app PUBLIC PURRLOX_HAVE_SDL=1)

add_executable(purrlox web/main.cpp)
target_link_libraries(purrlox PRIVATE purrlox_app
  ${WEB_PREFIX}/lib/libSDL2_mixer.a ${WEB_PREFIX}/lib/libSDL2_image.a ${WEB_PREFIX}/lib/libSDL2_ttf.a
  ${WEB_PREFIX}/lib/libfreetype.a ${WEB_PREFIX}/lib/libSDL2.a ${WEB_PREFIX}/lib/libz.a)
set(WEB_STAGE "${CMAKE_BINARY_DIR}/stage")
target_link_options(purrlox PRIVATE ${WEB_FLAGS}
  -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SDL's sound and timers call these from JavaScript, out of the linker's sight.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall']" -sMINIFY_HTML=0
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${WEB_STAGE}/content@/content" "SHELL:--preload-file ${WEB_STAGE}/fonts@/fonts")
set_target_properties(purrlox PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/dist SUFFIX ".js"
                      LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
