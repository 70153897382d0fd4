# Helpers that give every Brisko target the same compiler settings.
#
#   brisko_library(NAME SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
#   brisko_test(NAME SOURCES ... DEPS ...)      GoogleTest executable registered with CTest
#   brisko_add_subdirectories(DIR)              adds every folder below DIR with a CMakeLists.txt

function(brisko_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
endfunction()

function(brisko_common target)
  brisko_warnings(${target})
  if(BRISKO_DEV_BUILD)
    target_compile_definitions(${target} PUBLIC BRISKO_DEV_BUILD=1)
  endif()
  if(BRISKO_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

function(brisko_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  brisko_common(${name})
endfunction()

function(brisko_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE BRISKO_CONTENT_DIR="${BRISKO_CONTENT_DIR}"
                                             BRISKO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  brisko_common(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Adds every folder below DIR that has a CMakeLists.txt, at any depth, parents before their
# children and siblings in name order. A folder's CMakeLists.txt builds that folder only; it never
# adds its sub-folders, which are targets of their own (game/toolkit and game/toolkit/pool).
function(brisko_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    set(path ${dir}/${child})
    if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${path})
      continue()
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${path}/CMakeLists.txt)
      add_subdirectory(${path})
    endif()
    brisko_add_subdirectories(${path})
  endforeach()
endfunction()
