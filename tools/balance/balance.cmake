# The balance tools: the economy model (a library the tests check) and its CSV printer, which
# tools/balance/balance uses to give each battle the hero a player would have.
add_library(bowrider_balance STATIC ${CMAKE_SOURCE_DIR}/tools/balance/economy.cpp)
target_link_libraries(bowrider_balance PUBLIC bowrider_screens)
target_include_directories(bowrider_balance PUBLIC ${CMAKE_SOURCE_DIR})
add_executable(bowrider_economy ${CMAKE_SOURCE_DIR}/tools/balance/main.cpp)
target_link_libraries(bowrider_economy PRIVATE bowrider_balance)
set_target_properties(bowrider_economy PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
if(BOWRIDER_TESTS)
  target_link_libraries(bowrider_tests PRIVATE bowrider_balance)
  # Two levels, one seed: the runner prepares saves, plays and writes its CSV.
  add_test(NAME balance_runner
    COMMAND ${CMAKE_SOURCE_DIR}/tools/balance/balance --build ${CMAKE_BINARY_DIR}
            --levels 2-3 --seeds 1 --jobs 1 --seconds 200 --check
            --out ${CMAKE_BINARY_DIR}/balance-test)
endif()
