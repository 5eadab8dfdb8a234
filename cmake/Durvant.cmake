# Shared compile settings and the helpers every folder uses.

add_library(durvant_options INTERFACE)
target_compile_options(durvant_options INTERFACE -Wall -Wextra)
if(DURVANT_WERROR)
  target_compile_options(durvant_options INTERFACE -Werror)
endif()
if(DURVANT_SANITIZE)
  target_compile_options(durvant_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(durvant_options INTERFACE -fsanitize=address,undefined)
endif()

# Each library sees only its own headers and those of the libraries it links: a library's
# public include folder holds a link named after its path below src/, pointing at its folder,
# so "platform/engine/Engine.h" resolves only for libraries that link the engine.
function(durvant_expose_headers target)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${relative} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${relative} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# durvant_library(<target> [DEPS <public libs>...] [PRIVATE_DEPS <libs>...])
# Builds every .cpp below the current folder into one static library.
function(durvant_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  durvant_expose_headers(${target})
  target_link_libraries(${target} PUBLIC durvant_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# durvant_header_library(<target> [DEPS <libs>...]): headers only.
function(durvant_header_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(${target} INTERFACE)
  durvant_expose_headers(${target})
  target_link_libraries(${target} INTERFACE ${ARG_DEPS})
endfunction()

# durvant_test(<target> [WHOLE <shards>] [DEPS <libs>...])
# One GoogleTest program from every .cpp in the current folder, registered with CTest one test
# per process. WHOLE also runs the program's tests together in <shards> processes (each shard's
# tests one after another in one process), so that state one test leaves behind shows in the next.
function(durvant_test target)
  cmake_parse_arguments(ARG "" "WHOLE" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE durvant_test_support ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "DURVANT_ASSETS=${PROJECT_SOURCE_DIR}/assets")
  if(ARG_WHOLE)
    math(EXPR last "${ARG_WHOLE} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${target}_whole_${shard} COMMAND ${target})
      set_tests_properties(${target}_whole_${shard} PROPERTIES TIMEOUT 1500
        ENVIRONMENT "DURVANT_ASSETS=${PROJECT_SOURCE_DIR}/assets;GTEST_TOTAL_SHARDS=${ARG_WHOLE};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  endif()
endfunction()

# durvant_bench(<target> [DEPS <libs>...])
function(durvant_bench target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
endfunction()
