# Fails when a source file includes a header of a layer above its own, as CONTRIBUTING.md
# describes the layers. Run by CTest: cmake -DSOURCE_DIR=<repo>/Source -P layering.cmake
#
#   base/            only base/
#   widgets/         base/ and widgets/
#   <sub>/           (logic) base/, other subsystems' logic, platform interfaces
#   platform/        base/, platform/, subsystems' logic
#   <sub>/ui/        the above, widgets/, its own ui/, and another subsystem's ui/ only
#                    through that subsystem's interface headers (named *Api.h)
#   app/             anything
# Outside platform/, only platform's interface headers (below) may be included, and the
# speech and spelling libraries' own headers not at all.
# Tests (TESTS_DIR): only the main window's own tests (tests/app/) include app/; the
# tests of a subsystem use its classes, not the window built around them.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not set")
endif()

# The headers through which the rest of the program reaches the platform layer.
set(PLATFORM_INTERFACES
  platform/FliteSpeech.h
  platform/HttpClient.h
  platform/ModuleLibrary.h
  platform/SpFileStream.h
  platform/SpVoice.h
  platform/SpellEngine.h
)
set(PLATFORM_LIBRARY_HEADERS espeak-ng/ flite/ hunspell/ pulse/ cst_ flite.h)

# The top folder of a path below Source/, and whether the path lies in its ui/ folder.
function(layer_of path out_layer out_ui)
  string(REPLACE "/" ";" parts "${path}")
  list(GET parts 0 top)
  list(LENGTH parts depth)
  set(in_ui_folder FALSE)
  if(depth GREATER 2)
    list(GET parts 1 second)
    if(second STREQUAL "ui")
      set(in_ui_folder TRUE)
    endif()
  endif()
  set(${out_layer} ${top} PARENT_SCOPE)
  set(${out_ui} ${in_ui_folder} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(violations "")
foreach(file ${files})
  layer_of("${file}" layer in_ui)
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" inc "${line}")
    # Third-party headers of the platform's libraries.
    if(NOT layer STREQUAL "platform")
      foreach(lib ${PLATFORM_LIBRARY_HEADERS})
        string(FIND "${inc}" "${lib}" at)
        if(at EQUAL 0)
          list(APPEND violations "${file}: ${inc} (a library only platform/ may use)")
        endif()
      endforeach()
    endif()
    if(NOT line MATCHES "\"")
      continue()
    endif()
    layer_of("${inc}" ilayer inc_ui)
    if(NOT EXISTS ${SOURCE_DIR}/${inc})
      continue() # generated (base/Version.h) or a moc file
    endif()
    set(bad "")
    if(layer STREQUAL "app")
      # the top: may include anything
    elseif(ilayer STREQUAL "app")
      set(bad "nothing outside app/ includes app/")
    elseif(layer STREQUAL "base" AND NOT ilayer STREQUAL "base")
      set(bad "base/ includes only base/")
    elseif(layer STREQUAL "widgets" AND NOT ilayer MATCHES "^(base|widgets)$")
      set(bad "widgets/ includes only base/ and widgets/")
    elseif(NOT layer MATCHES "^(base|widgets)$" AND NOT in_ui AND (inc_ui OR ilayer STREQUAL "widgets"))
      set(bad "logic includes no window or widget")
    elseif(in_ui AND inc_ui AND NOT ilayer STREQUAL layer AND NOT inc MATCHES "Api\\.h$")
      set(bad "one subsystem's windows reach another's only through its *Api.h interface")
    elseif(ilayer STREQUAL "platform" AND NOT layer STREQUAL "platform")
      list(FIND PLATFORM_INTERFACES "${inc}" known)
      if(known EQUAL -1)
        set(bad "platform internals are reached only through the platform's interfaces")
      endif()
    endif()
    if(bad)
      list(APPEND violations "${file}: ${inc} (${bad})")
    endif()
  endforeach()
endforeach()

if(TESTS_DIR)
  file(GLOB_RECURSE test_files RELATIVE ${TESTS_DIR} ${TESTS_DIR}/*.h ${TESTS_DIR}/*.cpp)
  foreach(file ${test_files})
    if(file MATCHES "^app/")
      continue()
    endif()
    file(STRINGS ${TESTS_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"app/")
    foreach(line ${lines})
      list(APPEND violations "tests/${file}: ${line} (only tests/app/ tests the main window)")
    endforeach()
  endforeach()
endif()

if(violations)
  list(LENGTH violations count)
  string(REPLACE ";" "\n  " text "${violations}")
  message(FATAL_ERROR "${count} include(s) against the layering:\n  ${text}")
endif()
message(STATUS "Layering: ${CMAKE_CURRENT_LIST_FILE} found no include against the layers")
