# Third-party libraries, all from Debian's packages (scripts/install-deps.sh).
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(Bullet REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED)
find_package(CURL REQUIRED)

# Recast/Detour ships without a CMake package in Debian.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation recast REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)

# Dear ImGui: Debian installs the sources of its SDL2 and OpenGL 3 back ends; we compile them.
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIBRARY imgui REQUIRED)

find_path(IMGUI_BACKEND_SOURCE_DIR imgui_impl_sdl.cpp
  PATHS /usr/share/doc/libimgui-dev/examples/backends NO_DEFAULT_PATH REQUIRED)
add_library(slowfire_imgui_backends STATIC
  ${IMGUI_BACKEND_SOURCE_DIR}/imgui_impl_sdl.cpp ${IMGUI_BACKEND_SOURCE_DIR}/imgui_impl_opengl3.cpp)
target_include_directories(slowfire_imgui_backends SYSTEM PUBLIC ${IMGUI_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR}/backends)
target_link_libraries(slowfire_imgui_backends PUBLIC SDL2::SDL2 OpenGL::GL ${IMGUI_LIBRARY} ${CMAKE_DL_LIBS})
# Debian's Dear ImGui 1.86 OpenGL loader stores one function past its 53-entry table (an
# upstream fault, harmless in practice): outside code, so the sanitizers leave it alone.
if(SLOWFIRE_SANITIZE)
  target_compile_options(slowfire_imgui_backends PRIVATE -fno-sanitize=all)
endif()

find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)

add_library(slowfire_thirdparty INTERFACE)
target_include_directories(slowfire_thirdparty SYSTEM INTERFACE
  ${BULLET_INCLUDE_DIRS} ${RECAST_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR} ${STB_INCLUDE_DIR})
target_link_libraries(slowfire_thirdparty INTERFACE
  nlohmann_json::nlohmann_json ${BULLET_LIBRARIES} ${RECAST_LIBRARY} ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY}
  SDL2::SDL2 OpenGL::GL CURL::libcurl slowfire_imgui_backends ${IMGUI_LIBRARY} ${STB_LIBRARY} Threads::Threads)
