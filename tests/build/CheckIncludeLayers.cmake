# Which folder may include which: the folders below the screens (services,
# game/core, game/model) include no screen (game/layers, game/scenes,
# game/social), and the engine includes nothing of the game. Each include
# that breaks this is named, with its file and line.
#   cmake -DSOURCE_DIR=DIR -P CheckIncludeLayers.cmake
set(screens "game/(layers|scenes|social)/")
set(folders Classes/services Classes/game/core Classes/game/model engine)
set(forbidden_in ${screens} ${screens} ${screens} "(game|services)/")
set(broken "")
foreach(folder forbidden IN ZIP_LISTS folders forbidden_in)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${forbidden})")
    foreach(line ${lines})
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
      string(APPEND broken "\n  ${shown}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(broken)
  message(FATAL_ERROR "includes across the layering:${broken}")
endif()
message(STATUS "no include crosses the layering")
