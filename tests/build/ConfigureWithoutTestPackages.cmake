# A fresh machine without GoogleTest and Google Benchmark: configuring with
# BUILD_TESTING=OFF must not look for them, and still sets up the libraries
# and the host.
#   cmake -DSOURCE_DIR=DIR -DWORK_DIR=DIR -DGENERATOR=NAME -P ConfigureWithoutTestPackages.cmake
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR} -DBUILD_TESTING=OFF
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "configure failed:\n${out}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR} --target help
                RESULT_VARIABLE code OUTPUT_VARIABLE targets ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK_DIR})
foreach(wanted engine velmora velmora_tool)
  if(NOT targets MATCHES "(^|\n)${wanted}:")
    message(FATAL_ERROR "no target ${wanted} without the test packages:\n${targets}")
  endif()
endforeach()
if(targets MATCHES "(^|\n)(test_support|test_[a-z_]+|[a-z_]+_bench):")
  message(FATAL_ERROR "a test or benchmark target without BUILD_TESTING: ${CMAKE_MATCH_2}")
endif()
message(STATUS "configured without GoogleTest and Google Benchmark")
