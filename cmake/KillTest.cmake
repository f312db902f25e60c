# Headless games killed at random moments (scripts/kill-test.sh): after every kill the progress
# file must load as the save the run started from or a whole new one. `make kill-test KILLS=N`
# runs more of them.
add_test(NAME kill_test_saves_survive_sigkill
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/kill-test.sh $<TARGET_FILE:timber-isles> 30)
set_tests_properties(kill_test_saves_survive_sigkill PROPERTIES TIMEOUT 300
    ENVIRONMENT "KILL_TEST_KEEP=${CMAKE_BINARY_DIR}/kill-test-failures")
