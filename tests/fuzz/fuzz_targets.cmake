# Fuzz targets: each tests/fuzz/fuzz_<name>.cpp becomes the executable fuzz_<name>, with its seed
# corpus in tests/fuzz/corpus/<name>/. With libFuzzer (asan preset) it is a fuzzer; elsewhere
# our replay main runs it over the files it is given. Every build replays the seeds
# (fuzz_<name>_corpus); the libFuzzer build also fuzzes for a bounded number of runs
# (fuzz_<name>_run), keeping what it finds under build-asan/fuzz/<name>/.

# Runs per target for fuzz_<name>_run; a target may set FUZZ_RUNS_<name> to differ.
set(BOWRIDER_FUZZ_RUNS 20000 CACHE STRING "libFuzzer runs per target in the fuzz_*_run tests")
# Stored values are a few KiB at most; 16 KiB leaves room for records far larger than a player's.
# A gem-bag input trades up to eight stacks with a hero, each saving bag and roster: several
# times slower an input than the others.
set(FUZZ_RUNS_gem_bag 5000)
# A roster input saves the whole roster for every hero it touches; like the gem bag, a few
# times slower an input, and the bounded run should not hold up a 2-core machine.
set(FUZZ_RUNS_hero_roster 8000)
# A mission input presses every claim of 26 kinds, each press a few store writes.
set(FUZZ_RUNS_mission_store 5000)
# An ads configuration input applies two configurations (a few store writes each) and makes
# four requests through the facade.
set(FUZZ_RUNS_ads_config 8000)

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
  if(BOWRIDER_LIBFUZZER)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${target} PRIVATE bowrider_fuzz_replay)
  endif()

  # Given files, libFuzzer runs each once, as the replay main does.
  add_test(NAME ${target}_corpus COMMAND ${target} ${seeds})

  if(BOWRIDER_LIBFUZZER)
    set(runs ${BOWRIDER_FUZZ_RUNS})
    if(DEFINED FUZZ_RUNS_${name})
      set(runs ${FUZZ_RUNS_${name}})
    endif()
    set(work ${CMAKE_BINARY_DIR}/fuzz/${name})
    # New inputs go to the first corpus folder, in the build; the seed folder is only read.
    # A fixed seed makes a failure here repeat; fuzz by hand with other seeds for more.
    add_test(NAME ${target}_run
      COMMAND ${target} -runs=${runs} -max_len=${BOWRIDER_FUZZ_MAX_LEN} -seed=1 -timeout=10
              -create_missing_dirs=1 -artifact_prefix=${work}/
              ${work}/corpus ${FUZZ_DIR}/corpus/${name})
    set_tests_properties(${target}_run PROPERTIES TIMEOUT 600)
  endif()
endforeach()
