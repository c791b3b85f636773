# Generates the same few days twice, checks the first shop's rules and compares the
# two content digests.
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
  execute_process(COMMAND ${SHOPGEN} --days 4 --seed 7 --out ${WORK}/${run}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "shopgen failed: ${out}${err}")
  endif()
endforeach()
execute_process(COMMAND ${SHOPGEN} --check ${WORK}/a RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generated shop breaks a rule")
endif()
foreach(run a b)
  execute_process(COMMAND ${SHOPGEN} --digest ${WORK}/${run} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE digest_${run})
endforeach()
if(NOT digest_a STREQUAL digest_b)
  message(FATAL_ERROR "two runs with one seed differ:\n${digest_a}\n${digest_b}")
endif()
file(REMOVE_RECURSE ${WORK})
