# VELMORA_SANITIZE names only sanitizers that exist and can share a program:
# each bad choice stops the configure with a message naming it.
#   cmake -DSOURCE_DIR=DIR -DWORK_DIR=DIR -DGENERATOR=NAME -P RefuseBadSanitizers.cmake
foreach(choice "address,thread" "memory" "address;leak")
  file(REMOVE_RECURSE ${WORK_DIR})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR} -DBUILD_TESTING=OFF
            "-DVELMORA_SANITIZE=${choice}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE ${WORK_DIR})
  if(code EQUAL 0)
    message(FATAL_ERROR "VELMORA_SANITIZE=${choice} was accepted")
  endif()
  if(NOT err MATCHES "VELMORA_SANITIZE")
    message(FATAL_ERROR "VELMORA_SANITIZE=${choice} failed without saying why:\n${err}")
  endif()
endforeach()
message(STATUS "bad sanitizer choices refused")
