# The tests that drive ko-probe through the scripts of tools/ko-probe/tests
# are added there with add_test, as any test; once the folder is read,
# ko_limit_probe_tests gives each of them its one time limit. The limit is
# there to end a hang, never to time the program (the benchmarks do that):
# CTest ends the test at its TIMEOUT, and the script's probe_run.py, told the
# same number, stops a driver run still going near it and names the run.
# A test that runs several drivers at once says how many with its PROCESSORS
# property: CTest counts them, and probe_run.py runs that many.
# No script writes Python's bytecode cache beside the sources: the clone stays
# as it was.
# The limits stand far above any correct run: on eight cores loaded six times
# over, single runs of the sanitized driver took eight minutes, and the
# longest test, the notations, 25 minutes.
if(KO_SANITIZE)
    set(KO_PROBE_TEST_TIMEOUT 3600)
else()
    set(KO_PROBE_TEST_TIMEOUT 1200)
endif()

function(ko_limit_probe_tests)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} TIMEOUT limit)
        if(NOT limit)
            set(limit ${KO_PROBE_TEST_TIMEOUT})
            set_tests_properties(${test} PROPERTIES TIMEOUT ${limit})
        endif()
        get_test_property(${test} PROCESSORS drivers)
        if(NOT drivers)
            set(drivers 1)
        endif()
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
                     KO_PROBE_TEST_NAME=${test} KO_PROBE_TEST_TIMEOUT=${limit}
                     KO_PROBE_DRIVERS=${drivers} PYTHONDONTWRITEBYTECODE=1)
    endforeach()
endfunction()
