# Shared compile settings and helpers for every kerfstudio target.

set(KERF_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
if(KERF_WERROR)
  list(APPEND KERF_WARNINGS -Werror)
endif()
add_compile_options(${KERF_WARNINGS})

# The libraries the fuzz targets link are instrumented for coverage; the tests that link them
# too find the coverage hooks in the sanitizer runtime, so fuzzing comes with it.
if(KERF_FUZZ AND NOT KERF_SANITIZE)
  message(FATAL_ERROR "KERF_FUZZ=ON needs KERF_SANITIZE=ON (and clang)")
endif()

if(KERF_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# kerf_library(name SOURCES ... DEPS ...): a static library whose headers are
# included as "<folder>/<file>.h" from the source root, never through a flat path.
function(kerf_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# kerf_test(name SOURCES ... DEPS ... [ENV ...]): one GoogleTest program, one ctest entry.
function(kerf_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENV;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kerf_testing GTest::gtest GTest::gtest_main
    GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    KERF_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KERF_TEST_TMP="${PROJECT_BINARY_DIR}/test-tmp")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "${ARG_ENV}" LABELS "${ARG_LABELS}")
endfunction()

# Coverage instrumentation for every library of ours that `target` links, directly or
# through other libraries: libFuzzer is guided by the edges it sees, and without this it
# sees only the fuzz target's own file and mutates blindly.
function(kerf_instrument_for_fuzzing target)
  get_target_property(deps ${target} LINK_LIBRARIES)
  foreach(dep IN LISTS deps)
    if(NOT TARGET ${dep})
      continue()
    endif()
    get_target_property(imported ${dep} IMPORTED)
    get_target_property(type ${dep} TYPE)
    if(imported OR NOT type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    get_target_property(done ${dep} KERF_FUZZ_INSTRUMENTED)
    if(NOT done)
      set_target_properties(${dep} PROPERTIES KERF_FUZZ_INSTRUMENTED ON)
      target_compile_options(${dep} PRIVATE -fsanitize=fuzzer-no-link)
      kerf_instrument_for_fuzzing(${dep})
    endif()
  endforeach()
endfunction()

# Seconds of each fuzz target's smoke run in ctest; the long campaigns are scripts/fuzz.sh.
set(KERF_FUZZ_SMOKE_SECONDS 12 CACHE STRING "Seconds of each fuzz target's ctest smoke run")

# kerf_fuzzer(name SOURCES ... DEPS ... CORPUS dir): a libFuzzer target plus a short
# smoke run in ctest; built only when KERF_FUZZ is on. The corpus in the repository is
# read, never written: new inputs go to the build's fuzz-work folder.
function(kerf_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  if(NOT KERF_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  kerf_instrument_for_fuzzing(${name})
  set(work ${PROJECT_BINARY_DIR}/fuzz-work/${name})
  file(MAKE_DIRECTORY ${work})
  add_test(NAME ${name}_smoke
    COMMAND ${name} -max_total_time=${KERF_FUZZ_SMOKE_SECONDS} -rss_limit_mb=2048 -timeout=10
      ${work} ${ARG_CORPUS})
  set_tests_properties(${name}_smoke PROPERTIES TIMEOUT 120 LABELS fuzz)
endfunction()
