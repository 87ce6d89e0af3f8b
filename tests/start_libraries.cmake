# Fails when the program loads, at its start, a library that only a module should load:
# Qt Network (and Kerberos behind it), Qt Help and Qt Sql are loaded when a feature first
# needs them (Source/platform/ModuleLibrary.h); eSpeak NG, and the sound server's client and
# codecs behind it, on the speech engine's own thread (Source/platform/EspeakLibrary.h).
# Checks the program's own NEEDED entries and, through the dynamic loader, every library
# they pull in.
#   cmake -DPROGRAM=<bin/orlavo> -DREADELF=<readelf> [-DLDD=<ldd>] -P start_libraries.cmake
if(NOT PROGRAM OR NOT READELF)
  message(FATAL_ERROR "PROGRAM and READELF must be set")
endif()
set(forbidden "libQt6Network|libQt6Help|libQt6Sql|libgssapi_krb5|libkrb5|libespeak-ng|libpulse|libsndfile")

execute_process(COMMAND ${READELF} -d ${PROGRAM} RESULT_VARIABLE rc OUTPUT_VARIABLE dynamic ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${READELF} -d ${PROGRAM} failed (${rc}): ${err}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
if(NOT needed)
  message(FATAL_ERROR "${PROGRAM} lists no NEEDED entry: not a dynamically linked program?")
endif()
set(found)
foreach(entry ${needed})
  if(entry MATCHES "(${forbidden})")
    list(APPEND found "${entry}")
  endif()
endforeach()
if(found)
  string(REPLACE ";" "\n  " text "${found}")
  message(FATAL_ERROR "The program links what only a module may load:\n  ${text}")
endif()

if(LDD)
  execute_process(COMMAND ${LDD} ${PROGRAM} RESULT_VARIABLE rc OUTPUT_VARIABLE closure ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${LDD} ${PROGRAM} failed (${rc}): ${err}")
  endif()
  string(REGEX MATCHALL "[^\n]*(${forbidden})[^\n]*" found "${closure}")
  if(found)
    string(REPLACE ";" "\n  " text "${found}")
    message(FATAL_ERROR "A library the program links pulls in what only a module may load:\n  ${text}")
  endif()
endif()
list(LENGTH needed count)
message(STATUS "Start-up libraries: ${count} NEEDED entries, none of them a module's")
