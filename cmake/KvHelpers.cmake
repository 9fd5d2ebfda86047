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
  target_link_libraries(${name} PRIVATE kvgui kvtestsupport Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# kv_add_bench(NAME src...): a Google Benchmark program; it reports and never fails a build.
function(kv_add_bench name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE kvcore benchmark::benchmark benchmark::benchmark_main)
endfunction()
