# Plays every sample level through the host, for its CTest case:
#   cmake -DPROGRAM=velmora -DLEVELS=N -P PlayEveryLevel.cmake
# Runs `PROGRAM --play L` for L = 1 .. N and fails, naming the level and
# showing its output, unless each one exits 0.
foreach(level RANGE 1 ${LEVELS})
  execute_process(COMMAND ${PROGRAM} --play ${level} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL "0")
    message(FATAL_ERROR "velmora --play ${level}: exit code ${code}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endforeach()
message(STATUS "velmora --play 1 .. ${LEVELS}: every level exits 0")
