# The browser's builds of the libraries the game is built on: static libraries that
# tools/web-build made with emcc from Debian's source packages (HOLDLINE_WEB_DEPS), under the same
# target names as the desktop's (the root CMakeLists.txt). WebGL comes with emcc, and a page has
# one thread, so lib_gl and lib_threads are empty.
set(HOLDLINE_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "libraries built by tools/web-build")
set(deps ${HOLDLINE_WEB_DEPS})

# jni.h only gives the types the bridge is written in; there is never a VM in a page, so every
# look-up says "not found", as on the desktop.
file(GLOB JDK_INCLUDE_HINTS /usr/lib/jvm/*/include)
find_path(JNI_INCLUDE_DIR jni.h HINTS $ENV{JAVA_HOME}/include ${JDK_INCLUDE_HINTS} NO_CMAKE_FIND_ROOT_PATH REQUIRED)

add_library(lib_sdl2 INTERFACE)
target_include_directories(lib_sdl2 INTERFACE ${deps}/include ${deps}/include/SDL2)
# SDL2_ttf draws with FreeType: each static library comes before the ones it calls.
target_link_libraries(lib_sdl2 INTERFACE ${deps}/lib/libSDL2_ttf.a ${deps}/lib/libfreetype.a
                      ${deps}/lib/libSDL2_mixer.a ${deps}/lib/libSDL2_image.a ${deps}/lib/libSDL2.a)
target_compile_definitions(lib_sdl2 INTERFACE SDL_MAIN_HANDLED)
add_library(lib_gl INTERFACE)
add_library(lib_threads INTERFACE)
add_library(lib_sqlite3 INTERFACE)
target_include_directories(lib_sqlite3 INTERFACE ${deps}/include)
target_link_libraries(lib_sqlite3 INTERFACE ${deps}/lib/libsqlite3.a)
add_library(lib_pugixml INTERFACE)
target_include_directories(lib_pugixml INTERFACE ${deps}/include)
target_link_libraries(lib_pugixml INTERFACE ${deps}/lib/libpugixml.a)
add_library(lib_box2d INTERFACE)
target_include_directories(lib_box2d INTERFACE ${deps}/include)
target_link_libraries(lib_box2d INTERFACE ${deps}/lib/libbox2d.a)
add_library(lib_jni INTERFACE)
target_include_directories(lib_jni INTERFACE ${JNI_INCLUDE_DIR} ${JNI_INCLUDE_DIR}/linux)
