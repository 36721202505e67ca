# One test executable per area: every .cpp in tests/<area>/ goes into <area>_tests.
# The executable's main (tests/common/test_main.cpp) starts a QGuiApplication on the
# offscreen platform, so any test may use the event loop.
function(korvel_add_test_area area)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target ${area}_tests)
  add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/tests/common/test_main.cpp)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock Qt6::Test korvel_test_support ${ARG_LIBS})
  # Batched like the libraries (KORVEL_UNITY): helpers shared by several files live in
  # tests/common or the area's headers, file-local names stay unique within the area.
  set_target_properties(${target} PROPERTIES BUILD_RPATH "${CMAKE_BINARY_DIR}/lib")
  target_precompile_headers(${target} REUSE_FROM korvel_test_support)
  korvel_add_gtest_suites(${target} "${area}."
    "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;KORVEL_SAMPLE_DATA=${PROJECT_SOURCE_DIR}/devserver/data")
endfunction()

# One CTest test per suite of a GoogleTest executable, named <prefix><Suite>; the suites are
# read from the built executable when CTest runs (cmake/KorvelGTestSuites.cmake).
function(korvel_add_gtest_suites target prefix environment)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(EXECUTABLE [==[$<TARGET_FILE:${target}>]==])
set(PREFIX [==[${prefix}]==])
set(LIST_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt]==])
set(ENVIRONMENT [==[${environment}]==])
set(WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/KorvelGTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
