# Debian libraries the platform layers stand on (scripts/install-deps installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
# The server's second store, shared by several server processes.
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

# codec and web
find_package(nlohmann_json 3.11 REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(LIBCURL REQUIRED IMPORTED_TARGET libcurl>=7.87)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(durvant_stb INTERFACE)
target_include_directories(durvant_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
# The HTTP server that the web tests start on 127.0.0.1.
pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# audio: OpenAL Soft for output; Ogg Vorbis through stb_vorbis (in the stb headers above)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
# physics (Bullet, single precision) and physics2d (Box2D 2.4)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(box2d 2.4 REQUIRED CONFIG)
# render: SDL2 window with an OpenGL 3.3 core context; fonts baked with stb_truetype.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
find_program(XVFB_RUN xvfb-run)
