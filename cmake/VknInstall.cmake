# What `cmake --install` puts where (GNU folders under the prefix):
#   bin/                      vknprevw10, vkncli
#   lib/                      libvknplatform.so, libvkncore.so, libvknui.so (the map-control widget)
#   lib/vornakon/             vkneng.so and the language libraries vknlg<id>.so, loaded by name
#   share/vornakon/<id>/      the help start page of each language
#   include/vornakon/         the public headers, included as "control/session.h" and so on
#   lib/cmake/Vornakon/       the package: find_package(Vornakon) gives Vornakon::platform,
#                             Vornakon::core and Vornakon::widget
# The programs find the plug-ins beside themselves (the build folder) or in lib/vornakon.
set(VKN_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/vornakon)
set(VKN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/vornakon)
set(VKN_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/vornakon)
set(VKN_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vornakon)
file(RELATIVE_PATH VKN_LIB_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})

# --- Libraries and their headers ---------------------------------------------------------------
set(VKN_PUBLIC_LIBRARIES vknplatform vkncore)
set(VKN_HEADER_FOLDERS platform base model document simulation editing control)
if(TARGET vknui)
  list(APPEND VKN_PUBLIC_LIBRARIES vknui)
  list(APPEND VKN_HEADER_FOLDERS ui)
endif()
install(TARGETS ${VKN_PUBLIC_LIBRARIES} EXPORT VornakonTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${VKN_INSTALL_INCLUDEDIR})
foreach(folder ${VKN_HEADER_FOLDERS})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}/ DESTINATION ${VKN_INSTALL_INCLUDEDIR}/${folder}
    FILES_MATCHING PATTERN "*.h")
endforeach()
# The shared records and the language libraries' interface, which the core's headers include.
install(FILES ${PROJECT_SOURCE_DIR}/engine/vkneng.h DESTINATION ${VKN_INSTALL_INCLUDEDIR}/engine)
install(FILES ${PROJECT_SOURCE_DIR}/lang/vknlg_abi.h DESTINATION ${VKN_INSTALL_INCLUDEDIR}/lang)

# --- Plug-ins, help pages, programs --------------------------------------------------------------
get_property(VKN_LANGUAGE_LIBRARIES GLOBAL PROPERTY VKN_LANGUAGE_LIBRARIES)
install(TARGETS vkneng ${VKN_LANGUAGE_LIBRARIES} LIBRARY DESTINATION ${VKN_INSTALL_PLUGINDIR})
if(TARGET vknui)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/ui/help/ DESTINATION ${VKN_INSTALL_DATADIR}
    FILES_MATCHING PATTERN "*.html")
endif()
foreach(program vkncli vknprevw10)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/${VKN_LIB_FROM_BIN}")
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# --- The package ---------------------------------------------------------------------------------
include(CMakePackageConfigHelpers)
if(TARGET vknui)
  set(VKN_PACKAGE_HAS_WIDGET ON)
else()
  set(VKN_PACKAGE_HAS_WIDGET OFF)
endif()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VornakonConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/VornakonConfig.cmake
  INSTALL_DESTINATION ${VKN_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/VornakonConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(EXPORT VornakonTargets NAMESPACE Vornakon:: DESTINATION ${VKN_INSTALL_CMAKEDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VornakonConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/VornakonConfigVersion.cmake DESTINATION ${VKN_INSTALL_CMAKEDIR})
