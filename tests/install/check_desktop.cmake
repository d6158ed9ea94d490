# Installs the desktop component to a scratch prefix and checks that a file manager can open maps
# with the program: the launcher entry runs vknprevw10 on the file and names the map type, and
# the type's definition gives that type to every *.vkm file.
# Run as: cmake -DBUILD_DIR= -DWORK_DIR= -DDATADIR= -P <this file> (DATADIR as GNUInstallDirs
# gives it).
cmake_minimum_required(VERSION 3.25)
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                        --component desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install --component desktop failed (${rc}):\n${out}\n${err}")
endif()

set(entry_file ${prefix}/${DATADIR}/applications/vornakon.desktop)
set(type_file ${prefix}/${DATADIR}/mime/packages/vornakon-map.xml)
set(icon_file ${prefix}/${DATADIR}/icons/hicolor/scalable/apps/vornakon.svg)
foreach(file ${entry_file} ${type_file} ${icon_file})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

file(STRINGS ${entry_file} entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=vknprevw10 %f" "Icon=vornakon"
        "MimeType=application/x-vornakon-map;")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the launcher entry lacks \"${line}\":\n${entry}")
  endif()
endforeach()

file(READ ${type_file} type)
if(NOT type MATCHES "<mime-type type=\"application/x-vornakon-map\">" OR
   NOT type MATCHES "<glob pattern=\"\\*\\.vkm\"/>")
  message(FATAL_ERROR "the map type is not defined for *.vkm:\n${type}")
endif()

# Where the desktop's own checker is installed, it has the last word on the entry.
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${entry_file} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate refuses the entry:\n${out}\n${err}")
  endif()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
