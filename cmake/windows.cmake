# Windows: Vowlark.exe, statically linked, and the Windows tests that run under Wine.
enable_language(RC)

set(VOWLARK_STATIC -static -static-libgcc -static-libstdc++)

file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp ${CMAKE_SOURCE_DIR}/src/app/*.rc)
add_executable(Vowlark WIN32 ${APP_SOURCES})
target_link_libraries(Vowlark PRIVATE ${VOWLARK_ALL_LAYERS})
# Without its symbol table: a third smaller, and nothing reads it.
target_link_options(Vowlark PRIVATE ${VOWLARK_STATIC} -s)
add_dependencies(Vowlark vowlark_data)

# The release: Vowlark-<version>-win64.zip, the version being the one the
# program and its version resource are built with.
set(VOWLARK_RELEASE_ZIP ${CMAKE_BINARY_DIR}/Vowlark-${PROJECT_VERSION}-win64.zip)
file(GLOB_RECURSE VOWLARK_DATA_FILES CONFIGURE_DEPENDS ${VOWLARK_DATA_DIR}/*)
add_custom_command(OUTPUT ${VOWLARK_RELEASE_ZIP}
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:Vowlark> -DDATA_DIR=${VOWLARK_DATA_DIR}
          -DSTAGE=${CMAKE_BINARY_DIR}/release -DZIP=${VOWLARK_RELEASE_ZIP} -P ${CMAKE_SOURCE_DIR}/cmake/release.cmake
  DEPENDS Vowlark ${VOWLARK_DATA_FILES} ${CMAKE_SOURCE_DIR}/cmake/release.cmake
  COMMENT "Packing Vowlark-${PROJECT_VERSION}-win64.zip")
add_custom_target(release ALL DEPENDS ${VOWLARK_RELEASE_ZIP})

# GoogleTest from Debian's sources, built for Windows.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Helper programs the tests start (the game-client stand-in and the like):
# one exe per tests/windows/tools/*.cpp.
file(GLOB TEST_TOOLS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/windows/tools/*.cpp)
foreach(src ${TEST_TOOLS})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} WIN32 ${src})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${VOWLARK_WIN_LIBS})
  target_link_options(${name} PRIVATE ${VOWLARK_STATIC})
  list(APPEND VOWLARK_TEST_TOOLS ${name})
endforeach()

# One test executable per folder tests/windows/<name>/, one ctest entry each
# (every Wine process start costs time).
file(GLOB WIN_TEST_DIRS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/windows/*)
foreach(dir ${WIN_TEST_DIRS})
  get_filename_component(name ${dir} NAME)
  if(NOT IS_DIRECTORY ${dir} OR name STREQUAL "tools" OR name STREQUAL "common")
    continue()
  endif()
  # A folder's .rc brings the resources its windows read (the wizard's texts and pictures).
  file(GLOB test_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.rc ${CMAKE_SOURCE_DIR}/tests/windows/common/*.cpp)
  if(NOT test_sources)
    continue()
  endif()
  set(exe win_${name})
  add_executable(${exe} ${test_sources})
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/windows)
  target_link_libraries(${exe} PRIVATE ${VOWLARK_ALL_LAYERS} gtest gtest_main)
  target_link_options(${exe} PRIVATE ${VOWLARK_STATIC})
  target_compile_definitions(${exe} PRIVATE VOWLARK_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
  add_dependencies(${exe} vowlark_data Vowlark ${VOWLARK_TEST_TOOLS})
  if(name STREQUAL "release")
    # It checks the unpacked zip: the check below unpacks it and runs it there.
    add_dependencies(${exe} release)
    add_test(NAME release_zip COMMAND ${dir}/check_zip.sh ${VOWLARK_RELEASE_ZIP} ${VOWLARK_DATA_DIR}
                                      $<TARGET_FILE:Vowlark> $<TARGET_FILE:${exe}>)
    set_tests_properties(release_zip PROPERTIES TIMEOUT 900 RESOURCE_LOCK wine_desktop)
    continue()
  endif()
  add_test(NAME ${exe} COMMAND ${exe})
  # All Wine processes share one desktop and one foreground window: the test
  # executables must take turns.
  set_tests_properties(${exe} PROPERTIES TIMEOUT 900 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
                                         RESOURCE_LOCK wine_desktop)
endforeach()
