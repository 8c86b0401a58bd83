# gem_enable_warnings(target): the warning set every target of ours builds with.
# Beyond -Wall -Wextra -Wpedantic it asks for what has bitten us before:
# locals that hide members, silent narrowing and sign changes, C casts that
# hide what a conversion does, and class hierarchies that slice or leak.
# Third-party headers come in as SYSTEM includes (imported targets), so only
# our own code is held to it.
#
# GEM_WERROR turns every warning into an error; tools/test.sh sets it for its
# trees so that a new warning fails the run instead of scrolling by.
option(GEM_WERROR "Treat compiler warnings in our own code as errors" OFF)

function(gem_enable_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
    $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast -Woverloaded-virtual>)
  if(GEM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
