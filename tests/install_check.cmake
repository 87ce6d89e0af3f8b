# Installs the build into a scratch DESTDIR and checks that program, data, launcher,
# icons and software-centre description land in the standard places, and that the
# installed program starts.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... [-DAPPSTREAMCLI=...] [-DDESKTOP_FILE_VALIDATE=...] -P install_check.cmake
set(dest ${WORK_DIR}/destdir)
file(REMOVE_RECURSE ${dest})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${dest} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

set(expected
  usr/bin/orlavo
  usr/share/orlavo/Languages/english.lng
  usr/share/orlavo/Languages/german.lng
  usr/share/orlavo/Styles
  usr/share/orlavo/urls.olf
  usr/share/orlavo/orlavo.svg
  usr/share/orlavo/Help/Help.qch
  usr/share/orlavo/Licences/licences.ini
  usr/share/orlavo/Licences/Qt.txt
  usr/share/applications/orlavo.desktop
  usr/share/metainfo/com.fenwold.orlavo.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/orlavo.svg)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/orlavo.png)
endforeach()
set(missing)
foreach(f ${expected})
  if(NOT EXISTS ${dest}/${f})
    list(APPEND missing ${f})
  endif()
endforeach()
# The modules the program loads on first use, in its own folder of the library folder.
foreach(module orlavo_audio_device orlavo_network orlavo_help_engine)
  file(GLOB_RECURSE found ${dest}/usr/lib/${module}.so)
  list(FILTER found INCLUDE REGEX "/orlavo/${module}\\.so$")
  if(NOT found)
    list(APPEND missing "${module}.so")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "Not installed: ${missing}")
endif()

# Each PNG has the size its folder names (the PNG header holds width and height).
foreach(size 16 22 24 32 48 64 128 256)
  file(READ ${dest}/usr/share/icons/hicolor/${size}x${size}/apps/orlavo.png header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 8 width)
  math(EXPR got "0x${width}")
  if(NOT got EQUAL size)
    message(FATAL_ERROR "The ${size}x${size} icon is ${got} pixels wide")
  endif()
endforeach()

execute_process(COMMAND ${dest}/usr/bin/orlavo --version RESULT_VARIABLE rc OUTPUT_VARIABLE version ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT version MATCHES "^Orlavo [0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "The installed program does not start: ${rc} ${version} ${err}")
endif()

if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${dest}/usr/share/metainfo/com.fenwold.orlavo.metainfo.xml
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The installed metainfo does not validate:\n${out}${err}")
  endif()
endif()
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${dest}/usr/share/applications/orlavo.desktop
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "The installed launcher does not validate:\n${out}${err}")
  endif()
endif()
file(REMOVE_RECURSE ${dest})
message(STATUS "Installed layout checked: ${version}")
