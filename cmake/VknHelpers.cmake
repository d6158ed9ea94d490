# vkn_add_test(NAME name SOURCES ... LIBS ...): one GoogleTest executable whose cases ctest lists one by one.
function(vkn_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE VKN_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${VKN_BIN_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_odr_violation=0:detect_leaks=1")
endfunction()

# vkn_public_library(target EXPORT_NAME name): a shared library installed for other programs as
# Vornakon::<name>, its headers found from the project's root in the build and from
# include/vornakon once installed. A program linking a library built with the sanitizers links
# their runtime too.
function(vkn_public_library target)
  cmake_parse_arguments(L "" "EXPORT_NAME" "" ${ARGN})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/vornakon>)
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${L_EXPORT_NAME}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    INSTALL_RPATH "$ORIGIN")
  # Calls inside the library need not go through its symbol table.
  target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  if(VKN_SANITIZE)
    target_link_options(${target} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()
