# Precompiled headers: the outside headers nearly every file includes (the standard library's
# commonest, the maths library and, for the tests, the testing framework) are parsed once per
# build instead of once per file. They change only with a Debian upgrade, so an edit of the
# game's own files never rebuilds them. Two headers are built, one for the game's libraries and
# one for the tests, and every target reuses one of them; GCC and clang.
#
# Off by default: GCC 12 loses, through a precompiled header, that the standard library's code is
# a system header's, and then reports its known false -Warray-bounds hits on std::string inlined
# into our files, which -Werror makes errors. The sanitizer build of scripts/test (clang at -O1)
# turns them on; the plain build keeps every warning without them.
option(PARKING_PCH "Precompile the outside headers every file includes" OFF)

set(_parking_pch_headers
  <string> <vector> <cmath> <algorithm> <memory> <functional> <cstdint> <optional> <map>
  <utility> <filesystem> <string_view> <stdexcept> <set> <limits> <fstream> <sstream> <array>
  <chrono> <glm/glm.hpp>)

# parking_precompile(): gives every C++ target declared so far the precompiled header of its
# kind; call it once, after the last target.
function(parking_precompile)
  if(NOT PARKING_PCH)
    return()
  endif()
  set(empty ${PROJECT_BINARY_DIR}/pch/empty.cpp)
  file(WRITE ${empty} "")
  add_library(parking_pch_game OBJECT ${empty})
  target_link_libraries(parking_pch_game PRIVATE glm::glm)
  target_precompile_headers(parking_pch_game PRIVATE ${_parking_pch_headers})
  if(PARKING_TESTS)
    add_library(parking_pch_tests OBJECT ${empty})
    target_link_libraries(parking_pch_tests PRIVATE glm::glm GTest::gtest)
    target_precompile_headers(parking_pch_tests PRIVATE <gtest/gtest.h> ${_parking_pch_headers})
  endif()

  _parking_targets_under(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       OR target MATCHES "^parking_pch_")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    # What links the testing framework (the tests and their support folder) reuses the tests'
    # header, everything else the game's.
    get_target_property(links ${target} LINK_LIBRARIES)
    if(links MATCHES "GTest::gtest" OR target MATCHES "^test_")
      target_precompile_headers(${target} REUSE_FROM parking_pch_tests)
    else()
      target_precompile_headers(${target} REUSE_FROM parking_pch_game)
    endif()
  endforeach()
endfunction()

function(_parking_targets_under dir out)
  get_property(result DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _parking_targets_under(${sub} more)
    list(APPEND result ${more})
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()
