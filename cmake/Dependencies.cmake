# Third-party libraries, all from Debian packages (tools/setup.sh installs them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
find_package(SQLite3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(PNG REQUIRED)
find_package(Threads REQUIRED)

# Emscripten's CMake platform does not hand these imported targets' headers
# to the compiler as system headers, so our strict warnings would fire on
# the macros of SDL's and SQLite's own headers in the web build. Naming the
# same folders as system include folders keeps the warnings to our code.
if(EMSCRIPTEN)
  foreach(dependency PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF PkgConfig::SDL2_MIXER
                     PkgConfig::LIBDEFLATE SQLite::SQLite3 pugixml::pugixml PNG::PNG)
    get_target_property(folders ${dependency} INTERFACE_INCLUDE_DIRECTORIES)
    if(folders)
      set_property(TARGET ${dependency} APPEND PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${folders})
    endif()
  endforeach()
endif()
