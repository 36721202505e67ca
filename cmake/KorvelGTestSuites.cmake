# Registers one CTest test per GoogleTest suite of a test executable (not one per case), so the
# number of processes CTest starts grows with the suites, not with every case. The suites are
# listed when CTest runs, after the executable was built, and listed again only when it changed.
#
# Included by CTest with: EXECUTABLE, PREFIX, LIST_FILE, ENVIRONMENT, WORKING_DIR.
if(NOT EXISTS "${EXECUTABLE}")
  add_test("${PREFIX}NOT_BUILT" "${EXECUTABLE}")
  return()
endif()
if(NOT EXISTS "${LIST_FILE}" OR "${EXECUTABLE}" IS_NEWER_THAN "${LIST_FILE}")
  execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${WORKING_DIR}"
    OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
  if(NOT status EQUAL 0)
    add_test("${PREFIX}LISTING_FAILED" "${EXECUTABLE}" --gtest_list_tests)
    return()
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  foreach(line IN LISTS lines)
    # Suite lines start at column 0 and end with "." (a typed suite adds "  # TypeParam = ...").
    if(line MATCHES "^([^ #][^ ]*)\\.")
      list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  file(WRITE "${LIST_FILE}" "${suites}")
endif()
file(READ "${LIST_FILE}" suites)
foreach(suite IN LISTS suites)
  add_test("${PREFIX}${suite}" "${EXECUTABLE}" "--gtest_filter=${suite}.*")
  set_tests_properties("${PREFIX}${suite}" PROPERTIES ENVIRONMENT "${ENVIRONMENT}" WORKING_DIRECTORY "${WORKING_DIR}")
endforeach()
