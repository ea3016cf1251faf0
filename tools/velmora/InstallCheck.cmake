# Installs the build into a fresh temporary prefix outside the source tree and
# runs the installed host from there: both modes must find the installed
# assets, a missing assets folder must fail the run, and --assets must reach a
# moved one.
#   cmake -DBUILD_DIR=DIR -DINSTALLED_ASSETS=DIR -P InstallCheck.cmake
unset(ENV{VELMORA_ASSETS_DIR})
execute_process(COMMAND mktemp -d /tmp/velmora-install-XXXXXX OUTPUT_VARIABLE prefix
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT IS_DIRECTORY "${prefix}")
  message(FATAL_ERROR "no temporary folder for the install")
endif()

function(run_installed wanted_code pattern)
  execute_process(COMMAND ${prefix}/bin/velmora ${ARGN} WORKING_DIRECTORY ${prefix}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL "${wanted_code}" OR NOT "${out}${err}" MATCHES "${pattern}")
    file(REMOVE_RECURSE ${prefix})
    message(FATAL_ERROR "velmora ${ARGN}: exit code ${code} (wanted ${wanted_code}), "
                        "output not matching \"${pattern}\"\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  file(REMOVE_RECURSE ${prefix})
  message(FATAL_ERROR "cmake --install failed:\n${out}\n${err}")
endif()

run_installed(0 "scene: fade -> demo-2" --demo --seconds 2)
run_installed(0 "level +kind.*Output written to" --simulate 24 --plays 1 --out ${prefix})

file(RENAME ${prefix}/share/velmora/assets ${prefix}/share/velmora/moved)
# A copy installed at the configured prefix would be found instead.
if(NOT IS_DIRECTORY "${INSTALLED_ASSETS}")
  run_installed(1 "no assets folder found" --simulate 24 --plays 1 --out ${prefix})
endif()
run_installed(0 "level +kind" --assets ${prefix}/share/velmora/moved --simulate 24 --plays 1 --out ${prefix})

file(REMOVE_RECURSE ${prefix})
message(STATUS "installed velmora ran from ${prefix}")
