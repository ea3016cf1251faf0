# VELMORA_SANITIZE: sanitizers for every target, a list of address, undefined
# and thread (commas or semicolons), e.g. -DVELMORA_SANITIZE=address,undefined.
# AddressSanitizer and ThreadSanitizer cannot share a program.
set(VELMORA_SANITIZE "" CACHE STRING "Sanitizers to build with: address, undefined, thread (combinable)")
set_property(CACHE VELMORA_SANITIZE PROPERTY STRINGS "" address undefined thread "address,undefined"
             "thread,undefined")

string(REPLACE "," ";" _velmora_sanitizers "${VELMORA_SANITIZE}")
list(REMOVE_DUPLICATES _velmora_sanitizers)
foreach(_s IN LISTS _velmora_sanitizers)
  if(NOT _s MATCHES "^(address|undefined|thread)$")
    message(FATAL_ERROR "VELMORA_SANITIZE: unknown sanitizer \"${_s}\" (address, undefined, thread)")
  endif()
endforeach()
if("address" IN_LIST _velmora_sanitizers AND "thread" IN_LIST _velmora_sanitizers)
  message(FATAL_ERROR "VELMORA_SANITIZE: address and thread cannot be combined")
endif()

if(_velmora_sanitizers)
  list(JOIN _velmora_sanitizers "," _velmora_flags)
  message(STATUS "Sanitizers: ${_velmora_flags}")
  add_compile_options(-fsanitize=${_velmora_flags} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${_velmora_flags})
  if("undefined" IN_LIST _velmora_sanitizers)
    # A report fails the run instead of scrolling past.
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()
