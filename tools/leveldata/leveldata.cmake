# The level-data generator. It takes the wave compositions, prices and drops from the game
# library, writes the campaign tables into the build whenever it or those tables change, and a
# test holds the committed data/MapData copies to its output. `leveldata_update` writes them.
file(GLOB LEVELDATA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/leveldata/*.cpp)
add_executable(bowrider_leveldata ${LEVELDATA_SOURCES})
target_link_libraries(bowrider_leveldata PRIVATE bowrider_balance)

set(LEVELDATA_OUT ${CMAKE_BINARY_DIR}/leveldata)
set(LEVELDATA_FILES ${LEVELDATA_OUT}/MapData/Mapdata.json ${LEVELDATA_OUT}/MapData/EnemyDataLevel.json)
add_custom_command(OUTPUT ${LEVELDATA_FILES}
  COMMAND bowrider_leveldata ${LEVELDATA_OUT}
  DEPENDS bowrider_leveldata
  COMMENT "Making the campaign's level data"
  VERBATIM)
add_custom_target(leveldata ALL DEPENDS ${LEVELDATA_FILES})
add_custom_target(leveldata_update
  COMMAND bowrider_leveldata ${CMAKE_SOURCE_DIR}/data
  DEPENDS bowrider_leveldata
  COMMENT "Writing the campaign's level data into data/MapData"
  VERBATIM)

if(BOWRIDER_TESTS)
  add_test(NAME leveldata_committed COMMAND bowrider_leveldata --check ${CMAKE_SOURCE_DIR}/data)
endif()
