# The browser build: the desktop's sources, where a file foo_web.cpp stands in for foo.cpp,
# compiled by Debian's emscripten against the archives scripts/web-deps builds. Produces
# index.html, index.js, index.wasm, index.data (what the first scene needs, and the font),
# menus.data and play.data with their .json lists (the rest, fetched in the background), the app's
# manifest, icons and service worker, and a .gz and .br beside each file for servers to send.

set(CW_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web-deps/prefix" CACHE PATH
  "Where scripts/web-deps put the browser build's libraries")
set(CW_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH
  "The UI font bundled into the page at the path the game opens")
if(NOT EXISTS "${CW_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in ${CW_WEB_DEPS}: run scripts/web-deps first")
endif()

file(GLOB_RECURSE CW_WEB_SOURCES CONFIGURE_DEPENDS src/*.cpp)
# No FFmpeg in the page: video_decoder_web.cpp refuses every video.
list(FILTER CW_WEB_SOURCES EXCLUDE REGEX "/src/platform/media/ffmpeg/")
foreach(stand_in IN LISTS CW_WEB_SOURCES)
  if(stand_in MATCHES "^(.*)_web\\.cpp$")
    list(REMOVE_ITEM CW_WEB_SOURCES "${CMAKE_MATCH_1}.cpp")
  endif()
endforeach()
# A page cannot wait for an answer: the ad SDK's requests go through its asynchronous fetcher.
list(FILTER CW_WEB_SOURCES EXCLUDE REGEX "/platform/ads/blocking_fetch\\.cpp$")
# The page's HTTP goes through the browser's fetch: there is no libcurl to load.
list(FILTER CW_WEB_SOURCES EXCLUDE REGEX "/platform/services/curl_library\\.cpp$")

set(CW_WEB_OUT "${CMAKE_SOURCE_DIR}/build-web" CACHE PATH
  "Where the page and its files go: only what a web server needs to serve")
# The data folder split in three (web/pack_data.py): the start files are preloaded with the page,
# menus.data and play.data are fetched after it starts. Ninja sees the start stamp change only
# when a start file did, so editing a level's model does not relink the page.
file(GLOB_RECURSE CW_WEB_DATA_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*")
set(CW_WEB_STAGE "${CMAKE_BINARY_DIR}/web-data")
add_custom_command(
  OUTPUT "${CW_WEB_STAGE}/packed.stamp"
  BYPRODUCTS "${CW_WEB_STAGE}/start.stamp" "${CW_WEB_OUT}/menus.data" "${CW_WEB_OUT}/menus.json"
    "${CW_WEB_OUT}/play.data" "${CW_WEB_OUT}/play.json"
  COMMAND python3 "${CMAKE_SOURCE_DIR}/web/pack_data.py" "${CMAKE_SOURCE_DIR}/data"
    "${CW_WEB_STAGE}" "${CW_WEB_OUT}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${CW_WEB_STAGE}/packed.stamp"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/pack_data.py" ${CW_WEB_DATA_FILES}
  COMMENT "Splitting the data folder into the start, menus and play packages")
add_custom_target(cw_web_data DEPENDS "${CW_WEB_STAGE}/packed.stamp")

add_executable(cranework ${CW_WEB_SOURCES})
add_dependencies(cranework cw_web_data)
set_target_properties(cranework PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY "${CW_WEB_OUT}")
target_include_directories(cranework PRIVATE src "${CMAKE_SOURCE_DIR}/web/compat")
target_include_directories(cranework SYSTEM PRIVATE "${CW_WEB_DEPS}/include"
  "${CW_WEB_DEPS}/include/SDL2" "${CW_WEB_DEPS}/include/bullet" "${CW_WEB_DEPS}/include/host")
target_compile_definitions(cranework PRIVATE GLM_ENABLE_EXPERIMENTAL
  CW_VERSION="${PROJECT_VERSION}" CW_DEFAULT_DATA_DIR="/data"
  CW_DEFAULT_CATALOG_DIR="/data/locale")
add_dependencies(cranework cw_catalogs)
target_compile_options(cranework PRIVATE -fexceptions -Wall -Wextra -Wno-deprecated-experimental-coroutine
  -Wno-missing-field-initializers)
target_link_libraries(cranework PRIVATE
  "${CW_WEB_DEPS}/lib/libSDL2.a"
  "${CW_WEB_DEPS}/lib/libBulletDynamics.a" "${CW_WEB_DEPS}/lib/libBulletCollision.a"
  "${CW_WEB_DEPS}/lib/libLinearMath.a"
  "${CW_WEB_DEPS}/lib/libsqlite3.a" "${CW_WEB_DEPS}/lib/libpugixml.a"
  "${CW_WEB_DEPS}/lib/libtinygltf.a")
target_link_options(cranework PRIVATE
  -fexceptions -lopenal -lidbfs.js -sFETCH=1
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=8388608
  -sMINIFY_HTML=0
  "-sEXPORTED_RUNTIME_METHODS=[FS,ccall,UTF8ToString]"
  "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
  "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
  "--preload-file=${CW_WEB_STAGE}/start@/data"
  "--preload-file=${CW_CATALOG_DIR}@/data/locale"
  "--preload-file=${CW_WEB_FONT}@${CW_WEB_FONT}")
set_property(TARGET cranework APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/web/shell.html" "${CMAKE_SOURCE_DIR}/web/pre.js"
  "${CW_WEB_STAGE}/start.stamp" ${CW_MO_FILES})

# After every build: the manifest, icons and service worker (its cache named after the files it
# holds), and the compressed copies of what changed.
add_custom_target(cw_web_page ALL
  COMMAND python3 "${CMAKE_SOURCE_DIR}/web/finish_page.py" "${CMAKE_SOURCE_DIR}/web" "${CW_WEB_OUT}"
  DEPENDS cranework cw_web_data
  COMMENT "Finishing the page: manifest, service worker, compressed copies")
