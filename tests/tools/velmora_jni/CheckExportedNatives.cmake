# Compares the Java natives a shared library exports with a list file.
# cmake -DNM=<nm> -DLIBRARY=<lib.so> -DLIST=<natives.txt> -P CheckExportedNatives.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot read the symbols of ${LIBRARY}")
endif()
string(REGEX MATCHALL "Java_com_quorvex_swirlet_[A-Za-z0-9_]+" exported "${symbols}")
list(SORT exported)
list(REMOVE_DUPLICATES exported)

file(STRINGS ${LIST} lines)
set(listed)
foreach(line ${lines})
  string(STRIP "${line}" line)
  if(line AND NOT line MATCHES "^#")
    list(APPEND listed ${line})
  endif()
endforeach()
list(SORT listed)

set(missing ${listed})
list(REMOVE_ITEM missing ${exported})
set(extra ${exported})
list(REMOVE_ITEM extra ${listed})
if(missing OR extra)
  message(FATAL_ERROR "exported natives differ from ${LIST}\n"
                      "  listed but not exported: ${missing}\n"
                      "  exported but not listed: ${extra}")
endif()
list(LENGTH exported count)
message(STATUS "exported natives match the list: ${count}")
