# Shared compile settings and helpers for every kerfstudio target.

set(KERF_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
if(KERF_WERROR)
  list(APPEND KERF_WARNINGS -Werror)
endif()
add_compile_options(${KERF_WARNINGS})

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

# kerf_fuzzer(name SOURCES ... DEPS ... CORPUS dir): a libFuzzer target plus a short
# smoke run in ctest; built only when KERF_FUZZ is on.
function(kerf_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  if(NOT KERF_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set(work ${PROJECT_BINARY_DIR}/fuzz-work/${name})
  file(MAKE_DIRECTORY ${work})
  add_test(NAME ${name}_smoke
    COMMAND ${name} -max_total_time=20 -rss_limit_mb=2048 -timeout=10 ${work} ${ARG_CORPUS})
  set_tests_properties(${name}_smoke PROPERTIES TIMEOUT 120 LABELS fuzz)
endfunction()
