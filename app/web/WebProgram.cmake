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
  -sEXPORTED_FUNCTIONS=_main,_gem_web_tree,_gem_web_store,_gem_web_back,_gem_web_resources_fetched
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  # SHELL: keeps each option with its value (CMake drops repeated options).
  "SHELL:--pre-js ${web_page}/storage.js"
  "SHELL:--pre-js ${web_page}/resources.js")
set_property(TARGET gem-atelier APPEND PROPERTY LINK_DEPENDS ${web_page}/storage.js ${web_page}/resources.js)

# The first package, at /res: the resources the game reads less those
# fetched later (later_files.txt). The contact sheets are the generator's
# pictures for people, and the reduced copies stand in only for missing
# thumbnails: neither is read in a browser. The browser's set of pictures
# (web/) takes the place of the desktop's (tools/web.sh); its table of
# pictures stored smaller comes in the first package.
set(web_first_package "SHELL:--preload-file ${GEM_RESOURCE_DIR}@/res"
    "SHELL:--preload-file ${GEM_RESOURCE_DIR}/web/picture_scales.txt@/res/picture_scales.txt")
file(STRINGS ${web_page}/later_files.txt later_files REGEX "^[^#]")
file(STRINGS ${web_page}/page_files.txt page_files REGEX "^[^#]")
foreach(pattern IN ITEMS contact reduced web LISTS later_files page_files)
  list(APPEND web_first_package "SHELL:--exclude-file '${GEM_RESOURCE_DIR}/${pattern}'")
endforeach()
target_link_options(gem-atelier PRIVATE ${web_first_package})
set_property(TARGET gem-atelier APPEND PROPERTY LINK_DEPENDS ${web_page}/later_files.txt ${web_page}/page_files.txt)
