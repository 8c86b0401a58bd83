# Hand-authored resources (resources/) join the generated ones in the
# build's resource folder.
if(NOT GEM_PREBUILT_RESOURCES)
  file(GLOB_RECURSE hand_resources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*)
  set(copied_resources)
  foreach(source ${hand_resources})
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR}/resources ${source})
    set(target ${GEM_RESOURCE_DIR}/${name})
    add_custom_command(OUTPUT ${target}
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target}
                       DEPENDS ${source} VERBATIM)
    list(APPEND copied_resources ${target})
  endforeach()
  add_custom_target(gem_hand_resources ALL DEPENDS ${copied_resources})
endif()
