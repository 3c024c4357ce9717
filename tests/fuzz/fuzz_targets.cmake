# Fuzz targets: each tests/fuzz/fuzz_<name>.cpp becomes the executable fuzz_<name>, with its seed
# corpus in tests/fuzz/corpus/<name>/. With libFuzzer (asan preset) it is a fuzzer; elsewhere
# our replay main runs it over the files it is given. Every build replays the seeds
# (fuzz_<name>_corpus); the libFuzzer build also fuzzes each target for a few seconds
# (fuzz_<name>_run), keeping what it finds under build-asan/fuzz/<name>/.

# Seconds of fuzzing per target in the fuzz_<name>_run tests: a bound in time, not in runs, so
# CI takes as long on a slow machine as on a fast one. The long campaigns are scripts/fuzz.
set(BOWRIDER_FUZZ_SECONDS 6 CACHE STRING "Seconds of libFuzzer per target in the fuzz_*_run tests")
# Stored values are a few KiB at most; 16 KiB leaves room for records far larger than a player's.
set(BOWRIDER_FUZZ_MAX_LEN 16384 CACHE STRING "Longest input the fuzz_*_run tests try")

set(FUZZ_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz)

if(NOT BOWRIDER_LIBFUZZER)
  add_library(bowrider_fuzz_replay STATIC ${FUZZ_DIR}/replay_main.cpp)
endif()

file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${FUZZ_DIR}/fuzz_*.cpp)
foreach(source ${FUZZ_SOURCES})
  get_filename_component(target ${source} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" name ${target})
  file(GLOB seeds CONFIGURE_DEPENDS ${FUZZ_DIR}/corpus/${name}/*)
  if(NOT seeds)
    message(FATAL_ERROR "${source} has no seed corpus: add a few good values to ${FUZZ_DIR}/corpus/${name}/")
  endif()

  add_executable(${target} ${source})
  # The app library holds the command-line inputs (scripts) and brings the game with it.
  target_link_libraries(${target} PRIVATE bowrider_app)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  if(BOWRIDER_LIBFUZZER)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${target} PRIVATE bowrider_fuzz_replay)
  endif()

  # Given files, libFuzzer runs each once, as the replay main does.
  add_test(NAME ${target}_corpus COMMAND ${target} ${seeds})

  if(BOWRIDER_LIBFUZZER)
    set(work ${CMAKE_BINARY_DIR}/fuzz/${name})
    # New inputs go to the first corpus folder, in the build; the seed folder is only read.
    # A fixed seed makes a failure here repeat; fuzz by hand with other seeds for more.
    add_test(NAME ${target}_run
      COMMAND ${target} -max_total_time=${BOWRIDER_FUZZ_SECONDS}
              -max_len=${BOWRIDER_FUZZ_MAX_LEN} -seed=1 -timeout=10 -create_missing_dirs=1 -artifact_prefix=${work}/
              ${work}/corpus ${FUZZ_DIR}/corpus/${name})
    set_tests_properties(${target}_run PROPERTIES TIMEOUT 600)
  endif()
endforeach()
