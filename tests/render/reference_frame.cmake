# Renders one reference case with benthorix-shot and compares it with its reference frame.
# Called with -DSHOT=<program> -DCOMPARE=<frame_compare> -DREFERENCE=<png> -DOUT=<png>
# -DARGS=<benthorix-shot arguments, ;-separated> -DTOLERANCE=<0..255> -DSHARE=<0..1>.
execute_process(COMMAND ${SHOT} ${ARGS} --out ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "benthorix-shot failed with status ${status}")
endif()
execute_process(COMMAND ${COMPARE} ${REFERENCE} ${OUT} ${TOLERANCE} ${SHARE}
                RESULT_VARIABLE status OUTPUT_VARIABLE report)
message("${report}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the frame is not the reference frame ${REFERENCE} (see ${OUT})")
endif()
