# Runs hc_assetgen with ARGS in a fresh, empty folder and checks whether it succeeded, what it
# printed, and that it wrote nothing there: a mistyped option must never turn into an output folder.
# cmake -DTOOL=... -DSCRATCH=... -DARGS=a;b -DEXPECT_SUCCESS=ON|OFF -DEXPECT_OUTPUT=regex -P cli_test.cmake
list(JOIN ARGS " " shown)
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(
  COMMAND "${TOOL}" ${ARGS}
  WORKING_DIRECTORY "${SCRATCH}"
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
)
if(EXPECT_SUCCESS AND NOT code EQUAL 0)
  message(FATAL_ERROR "hc_assetgen ${shown}: exit code ${code}, expected success\n${out}${err}")
elseif(NOT EXPECT_SUCCESS AND code EQUAL 0)
  message(FATAL_ERROR "hc_assetgen ${shown}: succeeded, expected a usage error\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "hc_assetgen ${shown}: output does not match '${EXPECT_OUTPUT}':\n${out}${err}")
endif()
file(GLOB left RELATIVE "${SCRATCH}" "${SCRATCH}/*")
if(left)
  message(FATAL_ERROR "hc_assetgen ${shown}: wrote ${left} into the current folder")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
