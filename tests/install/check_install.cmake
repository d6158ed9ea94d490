# Installs the build to a scratch prefix and proves the package from outside: the layout, a small
# program of its own built with find_package(Vornakon) that runs a map headless, and the installed
# vkncli, each finding the engine and language libraries in the prefix's lib/vornakon.
# Run as: cmake -DBUILD_DIR= -DSOURCE_DIR= -DWORK_DIR= -DGENERATOR= -DCXX= -DDATA= -DBINDIR=
#   -DLIBDIR= -DDATADIR= -DINCLUDEDIR= -P <this file> (the last four as GNUInstallDirs gives them).
function(run_checked what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(OUT "${out}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run_checked("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

foreach(file
    ${BINDIR}/vkncli
    ${BINDIR}/vknprevw10
    ${LIBDIR}/libvkncore.so
    ${LIBDIR}/libvknui.so
    ${LIBDIR}/libvknplatform.so
    ${LIBDIR}/vornakon/vkneng.so
    ${LIBDIR}/vornakon/vknlg1033.so
    ${DATADIR}/vornakon/1033/start.html
    ${INCLUDEDIR}/vornakon/control/session.h
    ${INCLUDEDIR}/vornakon/engine/vkneng.h
    ${INCLUDEDIR}/vornakon/ui/embed/vknmap_widget.h
    ${LIBDIR}/cmake/Vornakon/VornakonConfig.cmake)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

run_checked("configuring the example" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/headless_run
  -B ${WORK_DIR}/example -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
  -DCMAKE_PREFIX_PATH=${prefix})
run_checked("building the example" ${CMAKE_COMMAND} --build ${WORK_DIR}/example)
run_checked("the example" ${WORK_DIR}/example/headless_run ${DATA}/tools/run_duel.vkm
  ${DATA}/tools/run_rules.vkf 100)
message(STATUS "headless_run:\n${OUT}")
# 100 ticks of 100 ms; neither unit of the duel is lost that early.
if(NOT OUT MATCHES "^run: limit, map time 10000, units 2\n")
  message(FATAL_ERROR "the example printed no summary:\n${OUT}")
endif()

run_checked("the installed vkncli" ${prefix}/${BINDIR}/vkncli info
  ${DATA}/tools/small.vkm)
message(STATUS "vkncli info:\n${OUT}")
file(REMOVE_RECURSE ${WORK_DIR})
