# Runs benthorix-shot as a user would: the same arguments twice give the same picture, and a bad
# argument fails with status 2. Called with -DSHOT=<program> -DOUT=<scratch folder>.
file(MAKE_DIRECTORY ${OUT})
set(args --seed 9 --ticks 900 --size 160x90 --set MaxWezy=10 --set DymCoKtory=10)
foreach(n 1 2)
  execute_process(COMMAND ${SHOT} ${args} --out ${OUT}/shot${n}.png RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "benthorix-shot failed with status ${status}")
  endif()
endforeach()
file(SHA256 ${OUT}/shot1.png first)
file(SHA256 ${OUT}/shot2.png second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the same seed gave two different pictures")
endif()

execute_process(COMMAND ${SHOT} --size 12 --out ${OUT}/bad.png RESULT_VARIABLE status
                ERROR_VARIABLE message)
if(NOT status EQUAL 2 OR NOT message MATCHES "--size")
  message(FATAL_ERROR "a bad --size gave status ${status} and '${message}'")
endif()
