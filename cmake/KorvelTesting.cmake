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
  set_target_properties(${target} PROPERTIES BUILD_RPATH "${CMAKE_BINARY_DIR}/lib")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;KORVEL_SAMPLE_DATA=${PROJECT_SOURCE_DIR}/devserver/data"
    DISCOVERY_TIMEOUT 60)
endfunction()
