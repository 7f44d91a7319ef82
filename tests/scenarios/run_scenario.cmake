# Plays one scenario on a fresh store: cmake -DDRIVER=... -DSCRIPT=... -DASSETS=... -DWORK=... -P this.
# The work folder holds the store and the event log beside it; it is emptied first so that no run
# sees what an earlier one saved.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${DRIVER} --store ${WORK}/profile.db --assets ${ASSETS} --script ${SCRIPT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit code ${result})")
endif()
