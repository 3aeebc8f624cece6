# Linux: the portable core with its GoogleTest suite, benchmarks and fuzzers.
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

file(GLOB NATIVE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*_test.cpp)
add_executable(native_tests ${NATIVE_TESTS})
target_include_directories(native_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(native_tests PRIVATE vowlark_core GTest::gtest GTest::gtest_main Threads::Threads)
target_compile_definitions(native_tests PRIVATE VOWLARK_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
                                                VOWLARK_DATA="${CMAKE_SOURCE_DIR}/data")
add_test(NAME native_tests COMMAND native_tests)

if(VOWLARK_BENCH)
  find_package(benchmark QUIET)
  file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/bench/*.cpp)
  if(benchmark_FOUND AND BENCH_SOURCES)
    add_executable(vowlark_bench ${BENCH_SOURCES})
    target_include_directories(vowlark_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(vowlark_bench PRIVATE vowlark_core benchmark::benchmark Threads::Threads)
  endif()
endif()

# Fuzz targets: one per reader. Built with libFuzzer under clang; without it
# each target still builds as a corpus replayer that the test suite runs.
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
if(VOWLARK_FUZZ)
  # The fuzzers are guided by coverage of the readers they drive, which live
  # in the core library: instrument it too.
  target_compile_options(vowlark_core PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  target_link_options(vowlark_core INTERFACE -fsanitize=address,undefined)
endif()
foreach(src ${FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  if(VOWLARK_FUZZ)
    add_executable(${name} ${src})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  else()
    add_executable(${name} ${src} ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE vowlark_core)
  if(NOT VOWLARK_FUZZ)
    add_test(NAME ${name}_corpus COMMAND ${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
  endif()
endforeach()
