# kv_add_gtest(NAME src...): a GoogleTest program on the logic library, run by ctest.
function(kv_add_gtest name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE kvcore kvtestsupport GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# kv_add_qttest(NAME src...): a Qt Test program for windows, run offscreen by ctest.
function(kv_add_qttest name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE kvgui kvguitestsupport Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# kv_add_bench(NAME src...): a Google Benchmark program; it reports and never fails a build.
function(kv_add_bench name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE kvcore benchmark::benchmark benchmark::benchmark_main)
endfunction()

# kv_warnings(target...): the warnings every target of the program builds with;
# KV_WERROR makes them errors. GCC 12's -Wrestrict misfires inside
# std::string (a known false positive), so it stays a warning; clang (the
# fuzz build) has no such warning and would complain of the option.
function(kv_warnings)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict>)
    if(KV_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endforeach()
endfunction()

# Applies kv_warnings to every target defined in the source tree.
function(kv_warnings_everywhere dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type MATCHES "EXECUTABLE|LIBRARY" AND NOT type STREQUAL "INTERFACE_LIBRARY")
      kv_warnings(${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    kv_warnings_everywhere(${sub})
  endforeach()
endfunction()
