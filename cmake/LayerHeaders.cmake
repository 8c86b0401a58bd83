# Layers whose arrows run one way, kept so by the build. The repository root
# is on no target's include path: each target reaches its own headers, and
# those of the targets it links, through an include root of its own in the
# build tree that holds links to its folders and nothing else. An include
# that runs back up ("menus/..." in shell, "engine/app/..." in the widgets)
# then names no file the compiler can see, and does not build.

# gem_layer_headers(TARGET FOLDER...): the FOLDERs (paths from the
# repository root) are what TARGET and whoever links it may include, spelled
# from the repository root as everywhere else ("engine/core/node.hpp").
function(gem_layer_headers target)
  set(root ${CMAKE_BINARY_DIR}/layer_headers/${target})
  foreach(folder ${ARGN})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(REMOVE ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
