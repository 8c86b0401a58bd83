# The browser's program (tools/web.sh): gem-atelier.js and .wasm with the
# page around them. Its threads come from a pool the page starts before the
# game (a worker cannot start while the frame thread waits for it), so the
# pool holds the most the game runs at once: the engine's worker pool (eight
# at most) and the reward's thread, with one to spare.
set(GEM_WEB_THREAD_POOL 10)
# Shared memory cannot grow without slowing every JavaScript access to it,
# so the program gets all it needs at start: the largest design's pictures
# decoded, with room to spare.
set(GEM_WEB_MEMORY 768MB)

add_executable(gem-atelier web_main.cpp web_program.cpp)
target_link_libraries(gem-atelier PRIVATE app_program host_web PkgConfig::SDL2)
gem_enable_warnings(gem-atelier)
set(web_page ${CMAKE_CURRENT_SOURCE_DIR}/web)
target_link_options(gem-atelier PRIVATE
  -sPTHREAD_POOL_SIZE=${GEM_WEB_THREAD_POOL}
  -sINITIAL_MEMORY=${GEM_WEB_MEMORY}
  -sENVIRONMENT=web,worker
  -sEXPORTED_FUNCTIONS=_main,_gem_web_tree,_gem_web_store,_gem_web_back
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  --pre-js ${web_page}/storage.js
  # The resources the game reads, at /res; the contact sheets are the
  # generator's pictures for people, never read by the game.
  --preload-file ${GEM_RESOURCE_DIR}@/res --exclude-file ${GEM_RESOURCE_DIR}/contact)
set_property(TARGET gem-atelier APPEND PROPERTY LINK_DEPENDS ${web_page}/storage.js)
