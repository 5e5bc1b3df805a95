# Settings shared by every target of the project: warnings as errors, UNICODE, static runtime on Windows.

if(CMAKE_CROSSCOMPILING AND WIN32)
  # Test programs run under Wine through a script made for this build tree (private prefix, quiet, no Mono/Gecko).
  configure_file(${PROJECT_SOURCE_DIR}/scripts/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()

if(WIN32)
  # The .exe and .dll files must start on a bare Windows without runtime DLLs beside them.
  add_link_options(-static -static-libgcc -static-libstdc++)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
endif()

if(LX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Project code compiles with warnings as errors; third-party code (GoogleTest) is left alone.
function(lx_project_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# A portable library: no windows.h; built natively (with sanitizers in CI) and for Windows.
function(lx_portable_library target)
  add_library(${target} STATIC ${ARGN})
  lx_project_target(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# A Win32 library: built only for Windows.
function(lx_win32_library target)
  add_library(${target} STATIC ${ARGN})
  lx_project_target(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# A GoogleTest program; under Wine it runs as one process for all its cases.
function(lx_test target)
  add_executable(${target} ${ARGN})
  lx_project_target(${target})
  target_link_libraries(${target} PRIVATE GTest::gtest_main)
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES TIMEOUT 600)
endfunction()

# A binary that ships (the program and the utilities library): release builds are linked without symbols and debug
# sections. The Windows loader maps an image and never touches those sections, but they are most of the file; Wine
# reads every section of an image whose file alignment is below a page into memory at load, so under Wine they
# cost each start time and working set.
function(lx_shipped_binary target)
  target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-s>)
endfunction()
