# Plays one scenario on a fresh store: cmake -DDRIVER=... -DSCRIPT=... -DASSETS=... -DSETTINGS=...
# -DWORK=... [-DOVERLAY=...] -P this. The work folder holds the store and the event log beside it; it
# is emptied first so that no run sees what an earlier one saved. A scenario that plays on damaged
# files brings them in OVERLAY (tests/scenarios/<name>.assets/), laid over a copy of the assets.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(OVERLAY AND IS_DIRECTORY ${OVERLAY})
  file(COPY ${ASSETS}/ DESTINATION ${WORK}/assets)
  # file(COPY) skips a file whose copy has the same time stamp, and a fresh checkout can give the
  # damaged file and the sound one the same second: the sound one goes first.
  file(GLOB_RECURSE overlaid RELATIVE ${OVERLAY} ${OVERLAY}/*)
  foreach(file IN LISTS overlaid)
    file(REMOVE ${WORK}/assets/${file})
  endforeach()
  file(COPY ${OVERLAY}/ DESTINATION ${WORK}/assets)
  set(ASSETS ${WORK}/assets)
endif()
execute_process(
  COMMAND ${DRIVER} --store ${WORK}/profile.db --assets ${ASSETS} --settings ${SETTINGS} --script ${SCRIPT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} failed (exit code ${result})")
endif()
