# The boot password build setting: 16 hexadecimal digits, the 8 bytes that
# the target's boot mode expects, first to last.
#
# Run as a script (cmake -DTAVRINLOAD_BOOT_PASSWORD=... -P boot_password.cmake)
# it only checks the value, which is how the tests exercise the check.

# Sets out_var to the bytes as a C++ initializer list ("0x7A, 0x41, ...").
# Stops the configuration on a malformed value. The message leaves the value
# out: it is meant to be a secret.
function(tavrin_boot_password_bytes hex out_var)
  string(LENGTH "${hex}" length)
  if(NOT hex MATCHES "^[0-9A-Fa-f]+$" OR NOT length EQUAL 16)
    message(FATAL_ERROR
      "TAVRINLOAD_BOOT_PASSWORD must be exactly 16 hexadecimal digits (0-9, A-F), "
      "the 8 password bytes first to last; the value given has ${length} characters "
      "and is not of that form.")
  endif()
  set(bytes "")
  foreach(offset RANGE 0 14 2)
    string(SUBSTRING "${hex}" ${offset} 2 digits)
    string(TOUPPER "${digits}" digits)
    list(APPEND bytes "0x${digits}")
  endforeach()
  list(JOIN bytes ", " joined)
  set(${out_var} "${joined}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  tavrin_boot_password_bytes("${TAVRINLOAD_BOOT_PASSWORD}" bytes)
endif()
