# vrx2_add_fuzz(NAME SOURCES a.cpp ... LIBS lib ... CORPUS <dir>)
#
# A fuzz target defines LLVMFuzzerTestOneInput. In the normal build it is
# linked with replay_main.cpp and a CTest test "fuzz_<NAME>" runs every file
# of the corpus directory through it once. Configured with clang and
# -DVRX2_LIBFUZZER=ON it becomes a real libFuzzer binary (with AddressSanitizer);
# the libraries it names are instrumented for coverage, and the same test
# replays the corpus with -runs=0. Run it longer by hand, for example:
#   fuzz-build/fuzz/fuzz_device -max_total_time=120 fuzz/device/corpus
option(VRX2_LIBFUZZER "Build fuzz targets as libFuzzer binaries (clang only)" OFF)

if(VRX2_LIBFUZZER AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "VRX2_LIBFUZZER needs clang (-DCMAKE_CXX_COMPILER=clang++)")
endif()

function(vrx2_add_fuzz name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_CORPUS)
    message(FATAL_ERROR "vrx2_add_fuzz(${name}): CORPUS is required")
  endif()
  get_filename_component(corpus "${F_CORPUS}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(target fuzz_${name})
  if(VRX2_LIBFUZZER)
    add_executable(${target} ${F_SOURCES})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address)
    foreach(lib IN LISTS F_LIBS)
      get_target_property(type ${lib} TYPE)
      get_target_property(done ${lib} VRX2_FUZZ_INSTRUMENTED)
      if(type STREQUAL "STATIC_LIBRARY" AND NOT done)
        target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
        set_target_properties(${lib} PROPERTIES VRX2_FUZZ_INSTRUMENTED ON)
      endif()
    endforeach()
    add_test(NAME ${target} COMMAND ${target} -runs=0 ${corpus})
  else()
    add_executable(${target} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    add_test(NAME ${target} COMMAND ${target} ${corpus})
  endif()
  target_link_libraries(${target} PRIVATE ${F_LIBS})
  set_tests_properties(${target} PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
